#pragma once

#include "GameFolderTest.h"
#include "Waves/EnemyMiniWave.h"
#include "Waves/EnemyWave.h"
#include "Waves/EnemyWaveSpawner.h"

#include "Engine/World.h"
#include "UObject/Class.h"
#include "UObject/UnrealType.h"

#include <fstream>
#include <string>
#include <vector>

// A mini wave's reflected member, read by name as content reads it.
template <typename T>
T MiniWaveField(const FEnemyMiniWave& MiniWave, const TCHAR* Name)
{
	UProperty* Property = FEnemyMiniWave::StaticStruct()->FindPropertyByName(FName(Name));
	EXPECT_NE(Property, nullptr) << FString(Name).ToUtf8();
	return Property ? *static_cast<const T*>(Property->ContainerPtrToValuePtr(&MiniWave)) : T{};
}

// Grunts, drones, tanks and mechs, in the counts' declaration order.
inline std::vector<int32> Counts(const FEnemyMiniWave& MiniWave)
{
	return {MiniWaveField<int32>(MiniWave, u"NumberOfGruntsToSpawn"), MiniWaveField<int32>(MiniWave, u"NumberOfDronesToSpawn"),
		MiniWaveField<int32>(MiniWave, u"NumberOfTanksToSpawn"), MiniWaveField<int32>(MiniWave, u"NumberOfMechsToSpawn")};
}

// The Wave elements of Body inside the one variation keyed 1, so that a
// load with variationToLoad 1 selects them whatever loads ran before.
inline std::string InVariationOne(const std::string& Body)
{
	return "<Waves>\n<WaveVariation VariationKey=\"1\">\n" + Body + "</WaveVariation>\n</Waves>\n";
}

// A spawner in a world of its own, in a game folder of its own where the
// test writes its wave files.
class EnemyWaveTest : public FGameFolderTest
{
protected:
	void SetUp() override
	{
		FGameFolderTest::SetUp();
		World = UWorld::CreateWorld(EWorldType::Game);
		Spawner = World->SpawnActor<AEnemyWaveSpawner>();
		ASSERT_NE(Spawner, nullptr);
	}

	void TearDown() override
	{
		if (World) { World->DestroyWorld(); }
		FGameFolderTest::TearDown();
	}

	FString WriteWaveFile(const std::string& Name, const std::string& Bytes) const
	{
		const std::string Path = GameFolder + "/" + Name;
		std::ofstream(Path, std::ios::binary) << Bytes;
		return FString::FromUtf8(Path);
	}

	// Loads Body as variation 1 and gives the listed waves.
	TArray<AEnemyWave*> LoadInVariationOne(const std::string& Body)
	{
		Spawner->variationToLoad = 1;
		EXPECT_TRUE(Spawner->ParseXMLWaveData(WriteWaveFile("Waves.xml", InVariationOne(Body))));
		return Spawner->GetWavesArray();
	}

	// The first mini wave of the only wave that Body lists.
	FEnemyMiniWave LoadOneMiniWave(const std::string& Body)
	{
		const TArray<AEnemyWave*> Waves = LoadInVariationOne(Body);
		EXPECT_EQ(Waves.Num(), 1);
		if (Waves.Num() != 1 || Waves[0]->GetMiniWaveData().IsEmpty()) { return FEnemyMiniWave(); }
		return Waves[0]->GetMiniWaveData()[0];
	}

	int32 NumWaveActors() const { return World->GetActorsOfClass(AEnemyWave::StaticClass()).Num(); }

	UWorld* World = nullptr;
	AEnemyWaveSpawner* Spawner = nullptr;
};
