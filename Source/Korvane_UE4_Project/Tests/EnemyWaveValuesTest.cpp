/*
 * Checks how attribute texts in a wave file become flags, delays, counts and names. Each test
 * builds a small XML body, loads it as variation 1 and reads the values back through the wave
 * getters and, for mini waves, through reflected properties. Counts keep their original text, so
 * SetGameForNumPlayers can choose the single player or multiplayer part again after loading. Other
 * tests cover where an attribute or element may stand and show that the getters give out copies.
 */
#include "EnemyWaveTestFixture.h"

using EnemyWaveValuesTest = EnemyWaveTest;

TEST_F(EnemyWaveValuesTest, OnlyTrueInAnyCaseSetsTheSpawnNextFlag)
{
	struct FCase
	{
		const char* Value;
		bool bExpected;
	};
	// Letter case is ignored but nothing is trimmed, so " true" with its leading space counts as
	// false, as do "1" and the empty text.
	const FCase Cases[] = {
		{"true", true}, {"TRUE", true}, {"True", true}, {"tRuE", true},
		{"false", false}, {"FALSE", false}, {"yes", false}, {"1", false}, {"", false}, {" true", false},
	};
	std::string Body;
	for (const FCase& Case : Cases)
	{
		Body += std::string("<Wave bSpawnNextWaveWhenAllEnemiesDead=\"") + Case.Value + "\"/>\n";
	}
	const TArray<AEnemyWave*> Waves = LoadInVariationOne(Body);
	// Waves are matched to cases by position, which works because the list keeps file order. The
	// assertion stops the test before a missing wave could shift or overrun the indices.
	ASSERT_EQ(Waves.Num(), static_cast<int32>(std::size(Cases)));
	for (int32 Index = 0; Index < Waves.Num(); ++Index)
	{
		EXPECT_EQ(Waves[Index]->GetWhetherNextWaveShouldSpawnImmediatelyOrNot(), Cases[Index].bExpected)
			<< "value \"" << Cases[Index].Value << "\"";
	}
}

TEST_F(EnemyWaveValuesTest, WaveDelaysKeepTheirFractionAndMiniWaveDelaysAreWholeSeconds)
{
	struct FCase
	{
		const char* Value;
		float WaveDelay;
		float MiniWaveDelay;
	};
	// The same text goes to both delays. For a mini wave the fraction is cut towards zero, so 2.9
	// gives 2 and -1.5 gives -1, and values beyond int32 stop at its limits. As a float,
	// 2147483647 rounds to 2147483648, so the expected value has the same rounding as the result.
	// Text after a number is ignored, and text without one gives 0.
	const FCase Cases[] = {
		{"2.9", 2.9f, 2.f},
		{"-1.5", -1.5f, -1.f},
		{"0.99", 0.99f, 0.f},
		{"7s", 7.f, 7.f},
		{"soon", 0.f, 0.f},
		{"1e20", 1e20f, 2147483647.f},
		{"-1e20", -1e20f, -2147483648.f},
	};
	std::string Body;
	for (const FCase& Case : Cases)
	{
		Body += std::string("<Wave DelayBeforeSpawningThisWave=\"") + Case.Value + "\">"
			+ "<MiniWave DelayBeforeSpawningThisMiniWave=\"" + Case.Value + "\"/></Wave>\n";
	}
	const TArray<AEnemyWave*> Waves = LoadInVariationOne(Body);
	ASSERT_EQ(Waves.Num(), static_cast<int32>(std::size(Cases)));
	for (int32 Index = 0; Index < Waves.Num(); ++Index)
	{
		EXPECT_EQ(Waves[Index]->GetDelayBeforeSpawningTime(), Cases[Index].WaveDelay) << Cases[Index].Value;
		EXPECT_EQ(MiniWaveField<float>(Waves[Index]->GetMiniWaveData()[0], u"DelayBeforeSpawningThisMiniWave"),
			Cases[Index].MiniWaveDelay) << Cases[Index].Value;
	}
}

TEST_F(EnemyWaveValuesTest, CountTextsGiveTheSinglePlayerPartAndSwitchWithThePlayerMode)
{
	struct FCase
	{
		const char* Label;
		const char* Attributes;
		std::vector<int32> SinglePlayer;
		std::vector<int32> Multiplayer;
	};
	// The text is split at slashes and empty parts are dropped, so "//5//8" gives 5 for single
	// player and 8 for multiplayer. Each part is then read as a leading number: "5x" is 5, " 1" is
	// 1, "-4" stays negative and "two" is 0.
	const FCase Cases[] = {
		{"both parts", "NumberOfGruntsToSpawn=\"5/8\" NumberOfDronesToSpawn=\"1/2\" NumberOfTanksToSpawn=\"3/4\" NumberOfMechsToSpawn=\"0/1\"",
			{5, 1, 3, 0}, {8, 2, 4, 1}},
		{"empty parts dropped", "NumberOfGruntsToSpawn=\"//5//8\" NumberOfDronesToSpawn=\"/1/2/\" NumberOfTanksToSpawn=\"3//4\" NumberOfMechsToSpawn=\"0/1//\"",
			{5, 1, 3, 0}, {8, 2, 4, 1}},
		{"trailing text", "NumberOfGruntsToSpawn=\"5x/8x\" NumberOfDronesToSpawn=\" 1/ 2\" NumberOfTanksToSpawn=\"3/-4\" NumberOfMechsToSpawn=\"two/three\"",
			{5, 1, 3, 0}, {8, 2, -4, 0}},
		// A part the text lacks counts 0 in that mode.
		{"one part", "NumberOfGruntsToSpawn=\"7\" NumberOfDronesToSpawn=\"6\" NumberOfTanksToSpawn=\"5\" NumberOfMechsToSpawn=\"4\"",
			{7, 6, 5, 4}, {0, 0, 0, 0}},
		{"slashes only", "NumberOfGruntsToSpawn=\"///\" NumberOfDronesToSpawn=\"\" NumberOfTanksToSpawn=\"/\" NumberOfMechsToSpawn=\"//\"",
			{0, 0, 0, 0}, {0, 0, 0, 0}},
	};
	for (const FCase& Case : Cases)
	{
		const TArray<AEnemyWave*> Waves = LoadInVariationOne(std::string("<Wave><MiniWave ") + Case.Attributes + "/></Wave>\n");
		ASSERT_FALSE(Waves.IsEmpty());
		// The spawner's list grows with each case, so the wave just loaded is the last one, not
		// the first.
		AEnemyWave* Wave = Waves.Last();
		EXPECT_EQ(Counts(Wave->GetMiniWaveData()[0]), Case.SinglePlayer) << Case.Label << ", as loaded";
		Spawner->SetGameForNumPlayers(true);
		EXPECT_EQ(Counts(Wave->GetMiniWaveData()[0]), Case.Multiplayer) << Case.Label << ", multiplayer";
		Spawner->SetGameForNumPlayers(false);
		// Switching back must restore the first numbers, which works only if choosing a part
		// leaves the count text intact.
		EXPECT_EQ(Counts(Wave->GetMiniWaveData()[0]), Case.SinglePlayer) << Case.Label << ", single player again";
	}
}

TEST_F(EnemyWaveValuesTest, CountsTheFileLeavesOutKeepTheirDefaultsUntilAPlayerModeIsChosen)
{
	const FEnemyMiniWave MiniWave = LoadOneMiniWave("<Wave><MiniWave NumberOfTanksToSpawn=\"9/10\"/></Wave>\n");
	// Just the tanks are given, as 9 from "9/10"; grunts 5, drones 2 and mechs 0 are the defaults.
	EXPECT_EQ(Counts(MiniWave), (std::vector<int32>{5, 2, 9, 0}));
	EXPECT_EQ(MiniWaveField<float>(MiniWave, u"DelayBeforeSpawningThisMiniWave"), 1.f);
	EXPECT_TRUE(MiniWaveField<FString>(MiniWave, u"TargetPriority").IsEmpty());

	// With no count text there is no part to choose: 0 in either mode.
	Spawner->SetGameForNumPlayers(false);
	// The record is fetched again because MiniWave above is a copy that the switch does not reach.
	EXPECT_EQ(Counts(Spawner->GetWavesArray()[0]->GetMiniWaveData()[0]), (std::vector<int32>{0, 0, 9, 0}));
}

TEST_F(EnemyWaveValuesTest, AttributesActByNameWhicheverElementCarriesThem)
{
	const TArray<AEnemyWave*> Waves = LoadInVariationOne(
		// The Wave's TargetPriority goes to the working mini wave, which the
		// MiniWave element then resets.
		"<Wave TargetPriority=\"Lost\">\n"
		"  <MiniWave DelayBeforeSpawningThisWave=\"6.5\"/>\n"
		"  <MiniWave NumberOfGruntsToSpawn=\"1/2\"><Note targetpriority=\"Nested\" SPAWNLOCATION=\"Gate\"/></MiniWave>\n"
		"</Wave>\n"
		"<WAVE><miniwave numberofmechstospawn=\"3/4\"/></WAVE>\n");
	ASSERT_EQ(Waves.Num(), 2);
	// The delay was written on the MiniWave element, yet it lands on the wave that encloses it.
	EXPECT_EQ(Waves[0]->GetDelayBeforeSpawningTime(), 6.5f);
	const TArray<FEnemyMiniWave> MiniWaves = Waves[0]->GetMiniWaveData();
	ASSERT_EQ(MiniWaves.Num(), 2);
	EXPECT_TRUE(MiniWaveField<FString>(MiniWaves[0], u"TargetPriority").IsEmpty());
	// Both texts come from the Note element inside the second MiniWave, in other letter case, so
	// neither the element's name nor the attribute's case matters.
	EXPECT_EQ(MiniWaveField<FString>(MiniWaves[1], u"TargetPriority"), FString(u"Nested"));
	EXPECT_EQ(MiniWaveField<FString>(MiniWaves[1], u"SpawnLocation"), FString(u"Gate"));
	EXPECT_EQ(Counts(MiniWaves[1]), (std::vector<int32>{1, 2, 3, 0}));
	ASSERT_EQ(Waves[1]->GetMiniWaveData().Num(), 1);
	// Element names ignore case as well: the upper-case WAVE and lower-case miniwave load
	// normally, with mechs at the 3 of "3/4".
	EXPECT_EQ(Counts(Waves[1]->GetMiniWaveData()[0]), (std::vector<int32>{5, 2, 3, 3}));
}

TEST_F(EnemyWaveValuesTest, MiniWavesAndClosesWithoutAWaveAreDropped)
{
	const TArray<AEnemyWave*> Waves = LoadInVariationOne(
		"<MiniWave NumberOfGruntsToSpawn=\"9\"/>\n"
		"<Wave><MiniWave NumberOfGruntsToSpawn=\"1\"/></Wave>\n"
		"<MiniWave NumberOfGruntsToSpawn=\"8\"/>\n"
		"<Wave><Wave><MiniWave NumberOfGruntsToSpawn=\"2\"/></Wave><MiniWave NumberOfGruntsToSpawn=\"7\"/></Wave>\n");
	// The nested Wave replaced its parent as current; the parent's close
	// then found none.
	ASSERT_EQ(Waves.Num(), 2);
	// The mini waves with 9 and 8 grunts stand outside any wave, and the one with 7 follows the
	// nested wave's close, so all three are lost.
	ASSERT_EQ(Waves[0]->GetMiniWaveData().Num(), 1);
	EXPECT_EQ(Counts(Waves[0]->GetMiniWaveData()[0])[0], 1);
	ASSERT_EQ(Waves[1]->GetMiniWaveData().Num(), 1);
	EXPECT_EQ(Counts(Waves[1]->GetMiniWaveData()[0])[0], 2);
	// The outer wave was made as an actor although it is never listed, which gives three actors
	// for two listed waves.
	EXPECT_EQ(NumWaveActors(), 3);
}

TEST_F(EnemyWaveValuesTest, GettersHandOutCopies)
{
	const TArray<AEnemyWave*> Loaded = LoadInVariationOne(
		"<Wave><MiniWave NumberOfGruntsToSpawn=\"4/6\" TargetPriority=\"Base\"/></Wave>\n<Wave/>\n");
	ASSERT_EQ(Loaded.Num(), 2);

	TArray<AEnemyWave*> Waves = Spawner->GetWavesArray();
	Waves.RemoveAt(0);
	Waves.Add(nullptr);
	// Removing the first entry and adding a null changed just the caller's array.
	EXPECT_EQ(Spawner->GetWavesArray(), Loaded);

	TArray<FEnemyMiniWave> MiniWaves = Loaded[0]->GetMiniWaveData();
	// The count is written through its reflected property, the same route MiniWaveField reads by,
	// so the 99 would show up below if the array shared its records with the wave.
	UProperty* Grunts = FEnemyMiniWave::StaticStruct()->FindPropertyByName(FName(u"NumberOfGruntsToSpawn"));
	*Grunts->ContainerPtrToValuePtr<int32>(&MiniWaves[0]) = 99;
	MiniWaves.Add(FEnemyMiniWave());
	ASSERT_EQ(Loaded[0]->GetMiniWaveData().Num(), 1);
	EXPECT_EQ(Counts(Loaded[0]->GetMiniWaveData()[0])[0], 4);

	// The wave's own records still carry their count texts and switch.
	Spawner->SetGameForNumPlayers(true);
	EXPECT_EQ(Counts(Loaded[0]->GetMiniWaveData()[0])[0], 6);
	EXPECT_EQ(MiniWaveField<FString>(Loaded[0]->GetMiniWaveData()[0], u"TargetPriority"), FString(u"Base"));
}
