#pragma once

#include "CoreMinimal.h"
#include "EnemyMiniWave.generated.h"

// One group of enemies within a wave: how many of each kind to send, after
// which delay, with which target priority and from which spawn location
// (the last two are free texts for content). The counts are those of the
// current player mode; the count texts keep the file's parts for both
// modes (part 0 single player, part 1 multiplayer), so the mode can be
// switched after loading. Only the wave loader writes it.
USTRUCT(BlueprintType)
struct KORVANE_UE4_PROJECT_API FEnemyMiniWave
{
	GENERATED_BODY()

protected:
	UPROPERTY(BlueprintReadOnly, Category = "Waves", meta = (AllowPrivateAccess = "true"))
	int32 NumberOfGruntsToSpawn = 5;

	UPROPERTY(BlueprintReadOnly, Category = "Waves", meta = (AllowPrivateAccess = "true"))
	int32 NumberOfDronesToSpawn = 2;

	UPROPERTY(BlueprintReadOnly, Category = "Waves", meta = (AllowPrivateAccess = "true"))
	int32 NumberOfTanksToSpawn = 3;

	UPROPERTY(BlueprintReadOnly, Category = "Waves", meta = (AllowPrivateAccess = "true"))
	int32 NumberOfMechsToSpawn = 0;

	// Whole seconds.
	UPROPERTY(BlueprintReadOnly, Category = "Waves", meta = (AllowPrivateAccess = "true"))
	float DelayBeforeSpawningThisMiniWave = 1.f;

	UPROPERTY(BlueprintReadOnly, Category = "Waves", meta = (AllowPrivateAccess = "true"))
	FString TargetPriority;

	UPROPERTY(BlueprintReadOnly, Category = "Waves", meta = (AllowPrivateAccess = "true"))
	FString SpawnLocation;

	TArray<FString> GruntCountTexts;
	TArray<FString> TankCountTexts;
	TArray<FString> DroneCountTexts;
	TArray<FString> MechCountTexts;

	friend class AEnemyWaveSpawner;
};
