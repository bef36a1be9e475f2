/*
 * Checks the spawner's counting pass: each test writes a small file, counts its variations and
 * compares numVariations, the listed waves and the wave actors in the world. The number belongs to
 * the latest count, so a stale 7 is put in first where a failing call must still replace it.
 */
#include "EnemyWaveTestFixture.h"

using EnemyWaveCountTest = EnemyWaveTest;

TEST_F(EnemyWaveCountTest, CountsEveryVariationElementWithoutMakingWaves)
{
	// Three elements match: one directly under the root, one two levels deeper and one in lower
	// case. WaveVariations and Variation do not, because the whole name has to be equal.
	const FString Path = WriteWaveFile("Three.xml",
		"<?xml version=\"1.0\"?>\n"
		"<Waves>\n"
		"  <WaveVariation VariationKey=\"1\"><Wave><MiniWave/></Wave></WaveVariation>\n"
		"  <Group><Deeper><WaveVariation VariationKey=\"2\"><Wave/></WaveVariation></Deeper></Group>\n"
		"  <wavevariation VariationKey=\"3\"/>\n"
		"  <WaveVariations/><Variation/>\n"
		"</Waves>\n");

	EXPECT_TRUE(Spawner->FindNumWaveVariationsInXML(Path));
	EXPECT_EQ(Spawner->numVariations, 3);
	EXPECT_EQ(NumWaveActors(), 0);
	EXPECT_TRUE(Spawner->GetWavesArray().IsEmpty());

	// A second count starts again from 0.
	EXPECT_TRUE(Spawner->FindNumWaveVariationsInXML(Path));
	EXPECT_EQ(Spawner->numVariations, 3);
}

TEST_F(EnemyWaveCountTest, BadFilesReturnFalseWithTheVariationsCountedBeforeTheFault)
{
	struct FCase
	{
		const char* Label;
		std::string Bytes;
		int32 Expected;
	};
	// An element counts once it opens: in the second case two have opened before the end tag that
	// does not match, so 2 stays although the call fails.
	const FCase Cases[] = {
		{"empty file", "", 0},
		{"mismatched end tag", "<Waves><WaveVariation/><WaveVariation></Wave></Waves>", 2},
		{"unterminated", "<Waves><WaveVariation><Wave>", 1},
	};
	for (const FCase& Case : Cases)
	{
		Spawner->numVariations = 7;
		EXPECT_FALSE(Spawner->FindNumWaveVariationsInXML(WriteWaveFile("Bad.xml", Case.Bytes))) << Case.Label;
		EXPECT_EQ(Spawner->numVariations, Case.Expected) << Case.Label;
	}

	Spawner->numVariations = 7;
	EXPECT_FALSE(Spawner->FindNumWaveVariationsInXML(FString::FromUtf8(GameFolder + "/Missing.xml")));
	EXPECT_EQ(Spawner->numVariations, 0);
	EXPECT_FALSE(Spawner->FindNumWaveVariationsInXML(FString()));
	EXPECT_EQ(NumWaveActors(), 0);
}

TEST_F(EnemyWaveCountTest, CountingLeavesTheLoadedWavesAlone)
{
	const TArray<AEnemyWave*> Loaded = LoadInVariationOne("<Wave DelayBeforeSpawningThisWave=\"4\"><MiniWave/></Wave>\n");
	ASSERT_EQ(Loaded.Num(), 1);
	// If counting wrote to loaded waves, this file's delay of 9 would replace the 4 checked below.
	EXPECT_TRUE(Spawner->FindNumWaveVariationsInXML(WriteWaveFile("Other.xml",
		InVariationOne("<Wave DelayBeforeSpawningThisWave=\"9\"><MiniWave NumberOfGruntsToSpawn=\"1\"/></Wave>"))));
	EXPECT_EQ(Spawner->numVariations, 1);
	EXPECT_EQ(Spawner->GetWavesArray(), Loaded);
	EXPECT_EQ(Loaded[0]->GetDelayBeforeSpawningTime(), 4.f);
	EXPECT_EQ(Loaded[0]->GetMiniWaveData().Num(), 1);
	EXPECT_EQ(NumWaveActors(), 1);
}
