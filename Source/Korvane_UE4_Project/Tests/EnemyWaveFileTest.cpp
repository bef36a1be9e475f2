/*
 * Checks loading whole wave files: the same text in two encodings, files that break off, the calls
 * content makes by name, and the wave file in the game's Content folder. Each test goes from a
 * file on disk through the spawner to the wave actors and their mini waves. Loads append to a
 * spawner's list, so tests either count on that or make a new spawner for each file. All of them
 * share one world, where waves from earlier loads remain.
 */
#include "EnemyWaveTestFixture.h"

#include "UObject/ScriptCall.h"

namespace
{
// The two texts hold characters outside ASCII, so a reader that takes the wrong encoding or drops
// high bytes changes them and fails the comparison.
const std::u16string OneVariation =
	u"<?xml version=\"1.0\"?>\n"
	u"<!-- the short match -->\n"
	u"<Waves>\n"
	u"  <WaveVariation VariationKey=\"1\">\n"
	u"    <Wave DelayBeforeSpawningThisWave=\"3\" bSpawnNextWaveWhenAllEnemiesDead=\"True\">\n"
	u"      <MiniWave NumberOfGruntsToSpawn=\"2/4\" TargetPriority=\"J\u00E4ger\" SpawnLocation=\"Nord\u2191\"/>\n"
	u"    </Wave>\n"
	u"  </WaveVariation>\n"
	u"</Waves>\n";

// Writes the byte order mark FF FE and then each unit low byte first: the arrow, 0x2191, becomes
// 91 21.
std::string Utf16LittleEndian(const std::u16string& Text)
{
	std::string Bytes = "\xFF\xFE";
	for (char16_t Unit : Text)
	{
		Bytes += static_cast<char>(Unit & 0xFF);
		Bytes += static_cast<char>(Unit >> 8);
	}
	return Bytes;
}
}

using EnemyWaveFileTest = EnemyWaveTest;

TEST_F(EnemyWaveFileTest, Utf16FileLoadsLikeItsUtf8Twin)
{
	const std::pair<const char*, std::string> Files[] = {
		{"Utf8.xml", FString(OneVariation.c_str()).ToUtf8()},
		{"Utf16.xml", Utf16LittleEndian(OneVariation)},
	};
	Spawner->variationToLoad = 1;
	for (const auto& [Name, Bytes] : Files)
	{
		EXPECT_TRUE(Spawner->FindNumWaveVariationsInXML(WriteWaveFile(Name, Bytes))) << Name;
		EXPECT_EQ(Spawner->numVariations, 1) << Name;
		EXPECT_TRUE(Spawner->ParseXMLWaveData(WriteWaveFile(Name, Bytes))) << Name;
	}
	// Both loads went into the same spawner, so the list holds one wave from each encoding.
	const TArray<AEnemyWave*> Waves = Spawner->GetWavesArray();
	ASSERT_EQ(Waves.Num(), 2);
	for (AEnemyWave* Wave : Waves)
	{
		EXPECT_EQ(Wave->GetDelayBeforeSpawningTime(), 3.f);
		EXPECT_TRUE(Wave->GetWhetherNextWaveShouldSpawnImmediatelyOrNot());
		ASSERT_EQ(Wave->GetMiniWaveData().Num(), 1);
		const FEnemyMiniWave MiniWave = Wave->GetMiniWaveData()[0];
		// Only grunts have a count text: part 0 of "2/4" gives 2. The other three keep the
		// struct's defaults of 2 drones, 3 tanks and 0 mechs.
		EXPECT_EQ(Counts(MiniWave), (std::vector<int32>{2, 2, 3, 0}));
		EXPECT_TRUE(MiniWaveField<FString>(MiniWave, u"TargetPriority").Equals(FString(u"J\u00E4ger")));
		EXPECT_TRUE(MiniWaveField<FString>(MiniWave, u"SpawnLocation").Equals(FString(u"Nord\u2191")));
	}
}

TEST_F(EnemyWaveFileTest, BadFilesReturnFalseAndKeepWhatWasLoadedBeforeTheFault)
{
	struct FCase
	{
		const char* Label;
		std::string Bytes;
		std::vector<float> ListedDelays;
		int32 NumWaveActorsMade;
	};
	// A wave actor is made when its element opens but is listed only when it closes. In the first
	// case the wave with delay 4 closes and the one with 5 is still open at the fault, so two
	// actors exist and one is listed. A tag cut off inside an attribute makes no actor.
	const FCase Cases[] = {
		{"mismatched end tag",
			"<Waves><WaveVariation VariationKey=\"1\"><Wave DelayBeforeSpawningThisWave=\"4\"/>"
			"<Wave DelayBeforeSpawningThisWave=\"5\"><MiniWave></Wave></WaveVariation></Waves>",
			{4.f}, 2},
		{"unterminated text",
			"<Waves><WaveVariation VariationKey=\"1\"><Wave DelayBeforeSpawningThisWave=\"6\"></Wave>"
			"<Wave DelayBeforeSpawningThisWave=\"7\">the rest is cut",
			{6.f}, 2},
		{"unterminated attribute", "<Waves><WaveVariation VariationKey=\"1\"><Wave DelayBeforeSpawningThisWave=\"8", {}, 0},
		{"empty file", "", {}, 0},
	};
	for (const FCase& Case : Cases)
	{
		// A new spawner for each case keeps the waves listed by the case before out of the
		// comparison. Their actors are still in the world, so the actor count is taken as a
		// difference.
		AEnemyWaveSpawner* Reader = World->SpawnActor<AEnemyWaveSpawner>();
		const int32 WaveActorsBefore = NumWaveActors();
		EXPECT_FALSE(Reader->ParseXMLWaveData(WriteWaveFile("Bad.xml", Case.Bytes))) << Case.Label;
		std::vector<float> Delays;
		for (AEnemyWave* Wave : Reader->GetWavesArray()) { Delays.push_back(Wave->GetDelayBeforeSpawningTime()); }
		EXPECT_EQ(Delays, Case.ListedDelays) << Case.Label;
		EXPECT_EQ(NumWaveActors() - WaveActorsBefore, Case.NumWaveActorsMade) << Case.Label;
	}

	EXPECT_FALSE(Spawner->ParseXMLWaveData(FString::FromUtf8(GameFolder + "/Missing.xml")));
	EXPECT_FALSE(Spawner->ParseXMLWaveData(FString()));
	EXPECT_TRUE(Spawner->GetWavesArray().IsEmpty());
}

TEST_F(EnemyWaveFileTest, ContentLoadsAndReadsTheWavesByName)
{
	// Content refers to these classes by path and to their functions, parameters and properties by
	// name, so renaming one in native code breaks content even though everything still compiles.
	EXPECT_EQ(AEnemyWaveSpawner::StaticClass()->GetPathName(), FString(u"/Script/Korvane_UE4_Project.EnemyWaveSpawner"));
	EXPECT_TRUE(AEnemyWaveSpawner::StaticClass()->HasAnyClassFlags(CLASS_Config));
	EXPECT_EQ(AEnemyWave::StaticClass()->GetPathName(), FString(u"/Script/Korvane_UE4_Project.EnemyWave"));
	EXPECT_EQ(FEnemyMiniWave::StaticStruct()->GetName(), FString(u"EnemyMiniWave"));

	// Content's calls reach a world's actors once it has them in play.
	World->InitializeActorsForPlay();
	const FString Path = WriteWaveFile("Waves.xml", FString(OneVariation.c_str()).ToUtf8());
	UProperty* VariationToLoad = Spawner->GetClass()->FindPropertyByName(FName(u"variationToLoad"));
	ASSERT_NE(VariationToLoad, nullptr);
	EXPECT_EQ(*VariationToLoad->ContainerPtrToValuePtr<int32>(Spawner), 1);

	EXPECT_TRUE(FScriptCall(Spawner, FName(u"FindNumWaveVariationsInXML")).Set(u"filePath", Path).Invoke().Result<bool>());
	UProperty* NumVariations = Spawner->GetClass()->FindPropertyByName(FName(u"numVariations"));
	ASSERT_NE(NumVariations, nullptr);
	EXPECT_EQ(*NumVariations->ContainerPtrToValuePtr<int32>(Spawner), 1);
	EXPECT_TRUE(FScriptCall(Spawner, FName(u"ParseXMLWaveData")).Set(u"filePath", Path).Invoke().Result<bool>());
	// Loading left the single-player counts in place; this switches the listed waves to part 1 of
	// their texts, so "2/4" now reads 4 grunts.
	FScriptCall(Spawner, FName(u"SetGameForNumPlayers")).Set(u"isMultiplayer", true).Invoke();

	const TArray<AEnemyWave*> Waves = FScriptCall(Spawner, FName(u"GetWavesArray")).Invoke().Result<TArray<AEnemyWave*>>();
	ASSERT_EQ(Waves.Num(), 1);
	EXPECT_EQ(FScriptCall(Waves[0], FName(u"GetDelayBeforeSpawningTime")).Invoke().Result<float>(), 3.f);
	EXPECT_TRUE(FScriptCall(Waves[0], FName(u"GetWhetherNextWaveShouldSpawnImmediatelyOrNot")).Invoke().Result<bool>());
	const TArray<FEnemyMiniWave> MiniWaves =
		FScriptCall(Waves[0], FName(u"GetMiniWaveData")).Invoke().Result<TArray<FEnemyMiniWave>>();
	ASSERT_EQ(MiniWaves.Num(), 1);
	EXPECT_EQ(Counts(MiniWaves[0])[0], 4);
	EXPECT_EQ(FScriptCall(Spawner, FName(u"GetGameDirectory")).Invoke().Result<FString>(), FString::FromUtf8(GameFolder + "/"));
}

TEST_F(EnemyWaveFileTest, TheShippedWaveFileHoldsVariationsThatEachLoadWithTwoPartCounts)
{
	// Found from this source file's own folder, three levels up. If the compiler was given a
	// relative source path, the result depends on the working directory.
	const std::filesystem::path File = std::filesystem::path(__FILE__).parent_path() / "../../../Content/Waves/Default.xml";
	const FString Path(File.u16string().c_str());
	ASSERT_TRUE(Spawner->FindNumWaveVariationsInXML(Path));
	ASSERT_GE(Spawner->numVariations, 2);
	// The loop needs the file's keys to run from 1 to the number of variations without a gap; a
	// skipped key would load an empty list.
	for (int32 Key = 1; Key <= Spawner->numVariations; ++Key)
	{
		AEnemyWaveSpawner* Reader = World->SpawnActor<AEnemyWaveSpawner>();
		Reader->variationToLoad = Key;
		EXPECT_TRUE(Reader->ParseXMLWaveData(Path)) << "variation " << Key;
		const TArray<AEnemyWave*> Waves = Reader->GetWavesArray();
		EXPECT_GE(Waves.Num(), 2) << "variation " << Key;
		// Every count of the file gives both modes, so neither reads a
		// missing part, and several players never meet fewer enemies.
		for (AEnemyWave* Wave : Waves)
		{
			// GetMiniWaveData returns copies, so these counts stay as loaded while the spawner
			// switches the wave itself to the other mode and back.
			const TArray<FEnemyMiniWave> SinglePlayer = Wave->GetMiniWaveData();
			Reader->SetGameForNumPlayers(true);
			const TArray<FEnemyMiniWave> Multiplayer = Wave->GetMiniWaveData();
			Reader->SetGameForNumPlayers(false);
			ASSERT_FALSE(SinglePlayer.IsEmpty()) << "variation " << Key;
			for (int32 Index = 0; Index < SinglePlayer.Num(); ++Index)
			{
				const std::vector<int32> Fewest = Counts(SinglePlayer[Index]);
				const std::vector<int32> Most = Counts(Multiplayer[Index]);
				// Also finds a missing count text: without one, grunts would load as the default 5
				// but read 0 after the switch back.
				EXPECT_EQ(Counts(Wave->GetMiniWaveData()[Index]), Fewest) << "variation " << Key;
				// A text with only one part, such as "3", would read 0 for several players and
				// fail here, since 0 is less than 3.
				for (size_t Kind = 0; Kind < Fewest.size(); ++Kind) { EXPECT_GE(Most[Kind], Fewest[Kind]) << "variation " << Key; }
			}
		}
	}
}
