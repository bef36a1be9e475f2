// The wave loader on any bytes: the file is counted and loaded as content
// does it, then both player modes are chosen and every wave is read. A
// count and a load of the same file must agree on whether it parses, and
// nothing may list more waves than the file made.
#include "FuzzScratchFolder.h"
#include "EngineLoop.h"
#include "Engine/World.h"
#include "UObject/GarbageCollection.h"
#include "Waves/EnemyWave.h"
#include "Waves/EnemyWaveSpawner.h"

#include <cstdio>
#include <cstdlib>

namespace
{
std::string WaveFile;
UWorld* World = nullptr;

[[noreturn]] void Fail(const char* Message)
{
	std::fprintf(stderr, "%s\n", Message);
	std::abort();
}

// Every wave the input made, and the spawner, go before the next input.
void ClearWorld(AEnemyWaveSpawner* Spawner)
{
	for (AActor* Wave : World->GetActorsOfClass(AEnemyWave::StaticClass())) { Wave->Destroy(); }
	Spawner->Destroy();
	CollectGarbage();
}
}

extern "C" int LLVMFuzzerInitialize(int* Argc, char*** Argv)
{
	FEngineLoop::PreInit();
	WaveFile = KorvaneFuzz::MakeScratchFolder("WaveFileFuzz") + "/Waves.xml";
	World = UWorld::CreateWorld(EWorldType::Game);
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	KorvaneFuzz::WriteBytes(WaveFile, Data, Size);
	const FString Path = FString::FromUtf8(WaveFile);
	AEnemyWaveSpawner* Spawner = World->SpawnActor<AEnemyWaveSpawner>();
	if (!Spawner) { Fail("the spawner could not be made"); }

	const bool bCounted = Spawner->FindNumWaveVariationsInXML(Path);
	if (Spawner->numVariations < 0) { Fail("a negative number of variations"); }
	if (!Spawner->GetWavesArray().IsEmpty() || !World->GetActorsOfClass(AEnemyWave::StaticClass()).IsEmpty())
	{
		Fail("counting made waves");
	}

	Spawner->variationToLoad = Size > 0 ? 1 + Data[0] % 3 : 1;
	const bool bLoaded = Spawner->ParseXMLWaveData(Path);
	if (bLoaded != bCounted) { Fail("a count and a load of one file disagree on whether it parses"); }

	const TArray<AEnemyWave*> Waves = Spawner->GetWavesArray();
	if (Waves.Num() > World->GetActorsOfClass(AEnemyWave::StaticClass()).Num()) { Fail("more waves listed than made"); }
	for (const bool bMultiplayer : {true, false})
	{
		Spawner->SetGameForNumPlayers(bMultiplayer);
		for (AEnemyWave* Wave : Waves)
		{
			if (!Wave) { Fail("a listed wave is none"); }
			Wave->GetMiniWaveData();
			Wave->GetDelayBeforeSpawningTime();
		}
	}
	ClearWorld(Spawner);
	return 0;
}
