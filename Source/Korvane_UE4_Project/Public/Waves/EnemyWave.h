#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Waves/EnemyMiniWave.h"
#include "EnemyWave.generated.h"

// One wave of a loaded variation, as content reads it: its delay, whether
// the next wave follows once every enemy of this one is dead, and its mini
// waves in file order. The wave loader makes and fills it; content spawns
// the enemies and destroys the wave when it is done with it.
UCLASS()
class KORVANE_UE4_PROJECT_API AEnemyWave : public AActor
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintPure, Category = "Waves")
	float GetDelayBeforeSpawningTime();

	// A copy: changing it changes nothing in the wave.
	UFUNCTION(BlueprintPure, Category = "Waves")
	TArray<FEnemyMiniWave> GetMiniWaveData();

	UFUNCTION(BlueprintPure, Category = "Waves")
	bool GetWhetherNextWaveShouldSpawnImmediatelyOrNot();

private:
	friend class AEnemyWaveSpawner;

	TArray<FEnemyMiniWave> MiniWaves;
	float DelayBeforeSpawningThisWave = 1.f;
	bool bSpawnNextWaveWhenAllEnemiesDead = false;
};
