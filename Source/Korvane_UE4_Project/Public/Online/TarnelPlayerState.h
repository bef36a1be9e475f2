#pragma once

#include "CoreMinimal.h"
#include "GameFramework/PlayerState.h"
#include "PlayerCalibration.h"
#include "PlayerMetrics.h"
#include "TarnelPlayerState.generated.h"

class ATarnelPlayerStart;

// One player's record of a match: team, counters, metrics record,
// calibration, the yaw of the last respawn and the start the game mode chose.
//
// Only TeamNumber and CalibrationData (with the engine's Score) reach the
// clients. The counters are net-flagged but left out of the replication
// list, so every machine keeps its own: content counts where it wants the
// count kept, normally on the server.
UCLASS(NotPlaceable)
class KORVANE_UE4_PROJECT_API ATarnelPlayerState : public APlayerState
{
	GENERATED_BODY()

	// Team assignment writes TeamNumber and teamSet; the pawn counts its
	// own deaths on the server.
	friend class ATarnelGameState;
	friend class ATarnelCharacter;

public:
	void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;
	// The level reset: the engine's reset, then kills, deaths, shots and
	// hits are zeroed and the team flag and the start cache are cleared. The
	// team number, calibration, metrics and respawn yaws stay.
	void Reset() override;
	// The engine's copy, then only the team number when the target is one of
	// ours; the target keeps its own counters, calibration and start cache.
	void CopyProperties(APlayerState* PlayerState) override;

	UFUNCTION(BlueprintCallable, Category = "Stats")
	void AddToKills();

	UFUNCTION(BlueprintCallable, Category = "Stats")
	void AddBulletsFired();

	UFUNCTION(BlueprintCallable, Category = "Stats")
	void AddSuccessfulShots();

	// Hits per hundred shots, truncated; 0 before the first shot. Hits are
	// not bounded by shots, so it can pass 100.
	UFUNCTION(BlueprintPure, Category = "Stats")
	int32 GetAccuracy();

	// numToRound + multiple - (numToRound % multiple), the remainder taking
	// the sign of numToRound: (7, 5) gives 10, (-7, 5) gives 0. Unchanged
	// when the remainder or multiple is 0. Wraps around instead of overflowing.
	UFUNCTION(BlueprintCallable, Category = "Stats")
	int32 RoundUp(int32 numToRound, int32 multiple);

	UFUNCTION(BlueprintPure, Category = "Stats")
	int32 GetKills() const;

	UFUNCTION(BlueprintPure, Category = "Stats")
	int32 GetDeaths() const;

	UFUNCTION(BlueprintPure, Category = "Stats")
	int32 GetNumBulletsFired() const;

	UFUNCTION(BlueprintPure, Category = "Stats")
	int32 GetNumSuccessfulShots() const;

	// -100 until the player is in a team.
	UFUNCTION(BlueprintPure, Category = "Team")
	int32 GetTeamNum() const;

	UFUNCTION(BlueprintPure, Category = "Stats")
	float GetScore() const;

	// Turns the treadmill heading offset by the respawn's turn on every
	// machine where it runs.
	UFUNCTION(NetMulticast, Reliable)
	void MulticastSetCalibrationData(float OffsetYawToBeAdded);

	// Faces the owning player's controller along yaw; only the owning
	// player's own machine acts on it.
	UFUNCTION(NetMulticast, Reliable)
	void MulticastSetControllerRotationOnRespawn(float yaw);

	// Relays yaw to every machine through MulticastSetControllerRotationOnRespawn.
	UFUNCTION(Server, Reliable, WithValidation)
	void ServerSetControllerRotationOnRespawn(float yaw);

	// Adds Points to Score and to the team's score slot on the server (from
	// the owning client it travels there). A negative result floors Score at
	// 0 instead; a negative slot is floored at 0 and takes no points.
	UFUNCTION(Server, Reliable, WithValidation, BlueprintCallable, Category = "Stats")
	void ScorePoints(int32 Points);

	// Counts the kill on this machine, then scores Points through ScorePoints.
	UFUNCTION(BlueprintCallable, Category = "Stats")
	void ScoreAIKill(int32 Points);

protected:
	// Sets the owner's control rotation to (0, yaw, 0) when this machine's
	// first local player is the owner; does nothing anywhere else.
	void ApplyControllerRotationOnRespawn(float yaw);

	UPROPERTY(Transient, Replicated)
	int32 TeamNumber = -100;

	UPROPERTY(Transient, Replicated)
	int32 NumKills = 0;

	UPROPERTY(Transient, Replicated)
	int32 NumDeaths = 0;

	UPROPERTY(Transient, Replicated)
	int32 NumBulletsFired = 0;

	UPROPERTY(Transient, Replicated)
	int32 NumSuccessfulHits = 0;

public:
	// Yaw of the control rotation composed with the turn of the last
	// respawn; written there, never applied to the controller.
	UPROPERTY(BlueprintReadWrite, Category = "Respawn")
	float initialPlayerControllerRotation = 0.f;

	UPROPERTY(BlueprintReadWrite, Category = "Stats")
	FPlayerMetrics Metrics = FPlayerMetrics();

	// True once team assignment has put the player into a team.
	UPROPERTY(BlueprintReadOnly, Category = "Team")
	bool teamSet = false;

	UPROPERTY(BlueprintReadWrite, Replicated, Category = "Calibration")
	FPlayerCalibration CalibrationData;

	// The same yaw as initialPlayerControllerRotation, written with it.
	UPROPERTY(BlueprintReadOnly, Replicated, Category = "Respawn")
	float RespawnRotationYaw = 0.f;

	// The game mode's start choice for this player: while bStartSpotCached
	// is set, CachedStartSpot (possibly none) is given again without a new
	// choice. The reset hook clears the flag. The start is not kept alive.
	bool bStartSpotCached = false;
	TWeakObjectPtr<ATarnelPlayerStart> CachedStartSpot;
};
