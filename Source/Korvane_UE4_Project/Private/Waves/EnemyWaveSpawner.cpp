#include "Waves/EnemyWaveSpawner.h"

#include "Engine/World.h"
#include "FastXml.h"
#include "Misc/CString.h"
#include "Misc/Paths.h"
#include "Waves/EnemyWave.h"

namespace
{
// The count a count text gives for a player mode: its part at Index read
// as an integer, or 0 when the text has no such part.
int32 CountFromParts(const TArray<FString>& CountTexts, int32 Index)
{
	return CountTexts.IsValidIndex(Index) ? FCString::Atoi(*CountTexts[Index]) : 0;
}
}

AEnemyWaveSpawner::AEnemyWaveSpawner()
	: GameDirectory(FPaths::GameDir())
{
}

AEnemyWaveSpawner::~AEnemyWaveSpawner()
{
	Waves.Empty();
	// A wave whose close was never taken is listed nowhere; content cannot
	// reach it, so it goes with the spawner. Waiting for none that is being
	// destroyed already.
	if (AEnemyWave* Unlisted = CurrentWave.Get())
	{
		Unlisted->Destroy();
	}
	CurrentWave.Reset();
}

bool AEnemyWaveSpawner::FindNumWaveVariationsInXML(const FString filePath)
{
	bCountVariationsOnly = true;
	numVariations = 0;
	return ParseFile(filePath);
}

bool AEnemyWaveSpawner::ParseXMLWaveData(const FString filePath)
{
	bCountVariationsOnly = false;
	return ParseFile(filePath);
}

bool AEnemyWaveSpawner::ParseFile(const FString& FilePath)
{
	// Content is told only whether the file was read; the parser's reason
	// and line have no one to go to.
	FText ErrorMessage;
	int32 ErrorLineNumber = 0;
	return FastXml::ParseXmlFile(this, *FilePath, ErrorMessage, ErrorLineNumber);
}

void AEnemyWaveSpawner::SetGameForNumPlayers(bool isMultiplayer)
{
	const int32 PartIndex = isMultiplayer ? 1 : 0;
	for (const TWeakObjectPtr<AEnemyWave>& Listed : Waves)
	{
		AEnemyWave* Wave = Listed.Get();
		if (!Wave) { continue; }
		for (FEnemyMiniWave& MiniWave : Wave->MiniWaves)
		{
			MiniWave.NumberOfGruntsToSpawn = CountFromParts(MiniWave.GruntCountTexts, PartIndex);
			MiniWave.NumberOfTanksToSpawn = CountFromParts(MiniWave.TankCountTexts, PartIndex);
			MiniWave.NumberOfDronesToSpawn = CountFromParts(MiniWave.DroneCountTexts, PartIndex);
			MiniWave.NumberOfMechsToSpawn = CountFromParts(MiniWave.MechCountTexts, PartIndex);
		}
	}
}

FString AEnemyWaveSpawner::GetGameDirectory()
{
	return GameDirectory;
}

TArray<AEnemyWave*> AEnemyWaveSpawner::GetWavesArray()
{
	TArray<AEnemyWave*> Live;
	Live.Reserve(Waves.Num());
	for (const TWeakObjectPtr<AEnemyWave>& Listed : Waves)
	{
		if (AEnemyWave* Wave = Listed.Get()) { Live.Add(Wave); }
	}
	return Live;
}
