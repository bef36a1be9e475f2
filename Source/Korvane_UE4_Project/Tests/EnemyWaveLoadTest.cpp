/*
 * Loads wave files through a spawner and checks two results that can differ: the waves the spawner
 * lists and the wave actors that exist in the world. Parsing makes an actor even for a wave whose
 * variation is not selected, so the tests compare GetWavesArray with NumWaveActors. Whether waves
 * are being selected is remembered by the process, not by the spawner, so a test must either set
 * variationToLoad and load a keyed file or control which loads ran before it. Other tests destroy
 * a wave, the spawner or the world and check which waves go with it.
 */
#include "EnemyWaveTestFixture.h"

#include "UObject/GarbageCollection.h"

#include <cstdio>
#include <cstdlib>

namespace
{
// Two variations keyed 1 and 2, in that order, told apart by their delays:
// 1x for key 1, 2x for key 2.
const std::string TwoVariations =
	"<Waves>\n"
	"  <WaveVariation VariationKey=\"1\">\n"
	"    <Wave DelayBeforeSpawningThisWave=\"11\" bSpawnNextWaveWhenAllEnemiesDead=\"true\">\n"
	"      <MiniWave NumberOfGruntsToSpawn=\"1/2\" TargetPriority=\"Player\"/>\n"
	"    </Wave>\n"
	"    <Wave DelayBeforeSpawningThisWave=\"12\"/>\n"
	"  </WaveVariation>\n"
	"  <WaveVariation VariationKey=\"2\">\n"
	"    <Wave DelayBeforeSpawningThisWave=\"21\">\n"
	"      <MiniWave NumberOfTanksToSpawn=\"6\" SpawnLocation=\"North\"/>\n"
	"      <MiniWave NumberOfMechsToSpawn=\"4/5\"></MiniWave>\n"
	"    </Wave>\n"
	"    <Wave DelayBeforeSpawningThisWave=\"22\"/>\n"
	"    <Wave DelayBeforeSpawningThisWave=\"23\"/>\n"
	"  </WaveVariation>\n"
	"</Waves>\n";

// Delays stand in for the waves' identities and keep the list's order, so one comparison covers
// membership, order and repeats. Each pointer is dereferenced, so the array must hold no null.
std::vector<float> DelaysOf(const TArray<AEnemyWave*>& Waves)
{
	std::vector<float> Delays;
	for (AEnemyWave* Wave : Waves) { Delays.push_back(Wave->GetDelayBeforeSpawningTime()); }
	return Delays;
}

// GetEvenIfPendingKill is needed because a plain Get gives null for an object already marked for
// destruction. The result is true only while the object still exists and is marked; after it is
// freed the answer is false, as it is for a live wave.
bool IsBeingDestroyed(const TWeakObjectPtr<AEnemyWave>& Wave)
{
	return Wave.GetEvenIfPendingKill() && Wave.GetEvenIfPendingKill()->IsPendingKill();
}
}

using EnemyWaveLoadTest = EnemyWaveTest;

TEST_F(EnemyWaveLoadTest, SecondVariationListsItsWavesAndLeavesTheFirstsUnlistedInTheWorld)
{
	Spawner->variationToLoad = 2;
	EXPECT_TRUE(Spawner->ParseXMLWaveData(WriteWaveFile("Waves.xml", TwoVariations)));

	const TArray<AEnemyWave*> Waves = Spawner->GetWavesArray();
	EXPECT_EQ(DelaysOf(Waves), (std::vector<float>{21.f, 22.f, 23.f}));
	ASSERT_EQ(Waves.Num(), 3);
	EXPECT_FALSE(Waves[0]->GetWhetherNextWaveShouldSpawnImmediatelyOrNot());
	const TArray<FEnemyMiniWave> MiniWaves = Waves[0]->GetMiniWaveData();
	ASSERT_EQ(MiniWaves.Num(), 2);
	// Counts left out of the file keep the defaults 5, 2, 3 and 0. The first mini wave replaces
	// just the tanks with 6, the second just the mechs with the 4 of "4/5".
	EXPECT_EQ(Counts(MiniWaves[0]), (std::vector<int32>{5, 2, 6, 0}));
	EXPECT_EQ(MiniWaveField<FString>(MiniWaves[0], u"SpawnLocation"), FString(u"North"));
	EXPECT_EQ(Counts(MiniWaves[1]), (std::vector<int32>{5, 2, 3, 4}));
	EXPECT_TRUE(Waves[1]->GetMiniWaveData().IsEmpty());

	// Key 1's two waves were made as well; they stay, listed nowhere.
	EXPECT_EQ(NumWaveActors(), 5);

	// The last wave closed inside the selection, so none is left current and
	// the spawner's end destroys no wave.
	Spawner->Destroy();
	CollectGarbage();
	EXPECT_EQ(NumWaveActors(), 5);
}

TEST_F(EnemyWaveLoadTest, FirstVariationListsItsWavesAndTheLastUnlistedWaveGoesWithTheSpawner)
{
	Spawner->variationToLoad = 1;
	EXPECT_TRUE(Spawner->ParseXMLWaveData(WriteWaveFile("Waves.xml", TwoVariations)));

	const TArray<AEnemyWave*> Waves = Spawner->GetWavesArray();
	EXPECT_EQ(DelaysOf(Waves), (std::vector<float>{11.f, 12.f}));
	ASSERT_EQ(Waves.Num(), 2);
	EXPECT_TRUE(Waves[0]->GetWhetherNextWaveShouldSpawnImmediatelyOrNot());
	ASSERT_EQ(Waves[0]->GetMiniWaveData().Num(), 1);
	EXPECT_EQ(Counts(Waves[0]->GetMiniWaveData()[0]), (std::vector<int32>{1, 2, 3, 0}));
	EXPECT_EQ(MiniWaveField<FString>(Waves[0]->GetMiniWaveData()[0], u"TargetPriority"), FString(u"Player"));

	// Key 2's waves are made with their defaults, their attributes and
	// closes passed over; the last of them is still being read.
	TArray<AActor*> Unlisted;
	for (AActor* Actor : World->GetActorsOfClass(AEnemyWave::StaticClass()))
	{
		if (!Waves.Contains(static_cast<AEnemyWave*>(Actor))) { Unlisted.Add(Actor); }
	}
	ASSERT_EQ(Unlisted.Num(), 3);
	for (AActor* Actor : Unlisted)
	{
		AEnemyWave* Wave = static_cast<AEnemyWave*>(Actor);
		EXPECT_EQ(Wave->GetDelayBeforeSpawningTime(), 1.f);
		EXPECT_TRUE(Wave->GetMiniWaveData().IsEmpty());
	}
	// Taking the last actor as the one still being read relies on GetActorsOfClass returning waves
	// in the order they were made. The weak pointer can still be asked about the wave after the
	// collection below.
	const TWeakObjectPtr<AEnemyWave> Current = static_cast<AEnemyWave*>(Unlisted.Last());

	Spawner->Destroy();
	CollectGarbage();
	EXPECT_TRUE(IsBeingDestroyed(Current));
	// Of the five waves made, the spawner took one: the two listed ones and two of key 2 remain.
	EXPECT_EQ(NumWaveActors(), 4);
	for (AEnemyWave* Wave : Waves) { EXPECT_FALSE(Wave->IsPendingKill()); }
}

TEST_F(EnemyWaveLoadTest, FileWithoutKeysListsEveryWaveAsTheProcesssFirstLoad)
{
	// The selection starts set when the process starts: run the load in a
	// fresh process of this test alone.
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	const FString Path = WriteWaveFile("NoKeys.xml", "<Waves><Wave/><Wave><MiniWave/></Wave></Waves>");
	// The block runs in the child process, and _Exit ends it there without running the fixture's
	// teardown. Exit code 0 needs both results to be right, and the printed line shows which one
	// was wrong.
	EXPECT_EXIT(
		{
			const bool bLoaded = Spawner->ParseXMLWaveData(Path);
			const int32 NumListed = Spawner->GetWavesArray().Num();
			std::fprintf(stderr, "loaded %d, listed %d\n", bLoaded ? 1 : 0, NumListed);
			std::_Exit(bLoaded && NumListed == 2 ? 0 : 1);
		},
		::testing::ExitedWithCode(0), "loaded 1, listed 2");
}

TEST_F(EnemyWaveLoadTest, FileWithoutKeysListsNothingAfterALoadThatEndedOnAnotherKey)
{
	// The file ends with key 2, so loading key 1 leaves the selection off once the file has been
	// read.
	Spawner->variationToLoad = 1;
	EXPECT_TRUE(Spawner->ParseXMLWaveData(WriteWaveFile("Waves.xml", TwoVariations)));
	ASSERT_EQ(Spawner->GetWavesArray().Num(), 2);

	// The state is the process's: another spawner starts from it too.
	AEnemyWaveSpawner* Other = World->SpawnActor<AEnemyWaveSpawner>();
	EXPECT_TRUE(Other->ParseXMLWaveData(WriteWaveFile("NoKeys.xml", "<Waves><Wave/><Wave/></Waves>")));
	EXPECT_TRUE(Other->GetWavesArray().IsEmpty());
	// Five waves come from the first file and two unlisted ones from the second.
	EXPECT_EQ(NumWaveActors(), 7);
}

TEST_F(EnemyWaveLoadTest, LoadingTwiceListsEverySelectedWaveTwiceAsDistinctActors)
{
	Spawner->variationToLoad = 2;
	const FString Path = WriteWaveFile("Waves.xml", TwoVariations);
	EXPECT_TRUE(Spawner->ParseXMLWaveData(Path));
	// A second load appends to the list and makes new actors: 3 + 3 waves listed, 5 + 5 in the
	// world.
	EXPECT_TRUE(Spawner->ParseXMLWaveData(Path));

	const TArray<AEnemyWave*> Waves = Spawner->GetWavesArray();
	EXPECT_EQ(DelaysOf(Waves), (std::vector<float>{21.f, 22.f, 23.f, 21.f, 22.f, 23.f}));
	ASSERT_EQ(Waves.Num(), 6);
	for (int32 Index = 0; Index < 3; ++Index) { EXPECT_NE(Waves[Index], Waves[Index + 3]); }
	EXPECT_EQ(NumWaveActors(), 10);
}

TEST_F(EnemyWaveLoadTest, WavesDestroyedByContentDropOutOfTheList)
{
	const TArray<AEnemyWave*> Waves = LoadInVariationOne(
		"<Wave DelayBeforeSpawningThisWave=\"1\"><MiniWave NumberOfGruntsToSpawn=\"1/2\"/></Wave>\n"
		"<Wave DelayBeforeSpawningThisWave=\"2\"><MiniWave NumberOfGruntsToSpawn=\"3/4\"/></Wave>\n");
	ASSERT_EQ(Waves.Num(), 2);

	Waves[0]->Destroy();
	// The destroyed wave is already missing here, before a collection has run; the mode switch
	// after the collection must then reach just the wave that is left.
	EXPECT_EQ(DelaysOf(Spawner->GetWavesArray()), (std::vector<float>{2.f}));
	CollectGarbage();
	Spawner->SetGameForNumPlayers(true);
	const TArray<AEnemyWave*> Left = Spawner->GetWavesArray();
	ASSERT_EQ(Left.Num(), 1);
	EXPECT_EQ(Counts(Left[0]->GetMiniWaveData()[0])[0], 4);

	// The end of the world takes the rest (the spawner is freed by the
	// next collection, after these calls).
	World->DestroyWorld();
	// TearDown destroys the world whenever this pointer is set, so clearing it prevents a second
	// destruction.
	World = nullptr;
	EXPECT_TRUE(Spawner->GetWavesArray().IsEmpty());
	Spawner->SetGameForNumPlayers(false);
}

TEST_F(EnemyWaveLoadTest, ASpawnerOutsideAnyWorldMakesAndListsNoWave)
{
	AEnemyWaveSpawner* Loose = NewObject<AEnemyWaveSpawner>();
	Loose->variationToLoad = 1;
	// A true result speaks for the reading of the file, not for waves having been made.
	EXPECT_TRUE(Loose->ParseXMLWaveData(WriteWaveFile("Waves.xml", TwoVariations)));
	EXPECT_TRUE(Loose->GetWavesArray().IsEmpty());
	EXPECT_EQ(NumWaveActors(), 0);
}
