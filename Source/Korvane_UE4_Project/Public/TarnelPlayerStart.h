#pragma once

#include "CoreMinimal.h"
#include "GameFramework/PlayerStart.h"
#include "TarnelPlayerStart.generated.h"

// A player start that names the pawn class to spawn there and remembers
// that a player was given it. A start whose flag stays set is passed over by
// every later random pick, so each start serves one player until content
// clears the flag again (from K2_StartResetTimer, say).
UCLASS()
class KORVANE_UE4_PROJECT_API ATarnelPlayerStart : public APlayerStart
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintPure, Category = "Spawn")
	bool GetWhetherStartHasBeenSpawnedAt();

	// Sets or clears the flag; setting it fires K2_StartResetTimer every
	// time, also when it was set already.
	UFUNCTION(BlueprintCallable, Category = "Spawn")
	void SetWhetherStartHasBeenSpawnedAt(bool newBool);

	// Content's cue that the start has just been taken, so that it can clear
	// the flag later. Runs inside the call that took the start.
	UFUNCTION(BlueprintImplementableEvent, BlueprintCallable, Category = "Spawn")
	void K2_StartResetTimer();

	// The pawn class the game mode spawns for a player here; maps name the
	// game's player pawn or a subclass.
	UPROPERTY(EditAnywhere, Category = "Spawn")
	UClass* characterPawnToSpawn = nullptr;

private:
	bool bHasBeenSpawnedAt = false;
};
