#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Controller.generated.h"

class APawn;
class APlayerState;

// What possesses a pawn: a player or an AI. It keeps the control rotation
// (where the player looks) and the spot at which it last started.
UCLASS(abstract, NotPlaceable)
class AController : public AActor
{
	GENERATED_BODY()

public:
	AController();

	void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;
	void PostInitializeComponents() override;
	void Destroyed() override;
	void Reset() override;

	// Takes InPawn over: a pawn held by another controller is released
	// first; the pawn's PossessedBy runs and, for a local player, its input.
	UFUNCTION(BlueprintCallable)
	virtual void Possess(APawn* InPawn);
	UFUNCTION(BlueprintCallable)
	virtual void UnPossess();

	UFUNCTION(BlueprintCallable)
	APawn* GetPawn() const { return Pawn; }
	template <typename T>
	T* GetPawn() const { return Cast<T>(Pawn); }
	// Sets the pawn reference without possessing (the game mode's restart).
	virtual void SetPawn(APawn* InPawn);

	UFUNCTION(BlueprintCallable)
	virtual void SetControlRotation(const FRotator& NewRotation);
	UFUNCTION(BlueprintCallable)
	virtual FRotator GetControlRotation() const { return ControlRotation; }

	UFUNCTION(BlueprintCallable)
	virtual bool IsLocalController() const;
	bool IsLocalPlayerController() const;
	bool IsPlayerController() const { return bIsPlayerController; }

	// Spawns the game mode's player state for this controller (server only).
	virtual void InitPlayerState();
	virtual void CleanupPlayerState();
	// The game mode could not give this controller a pawn.
	virtual void FailedToSpawnPawn();

	// The controller's state: "Playing", "Spectating" or "Inactive".
	FName GetStateName() const { return StateName; }
	virtual void ChangeState(FName NewState) { StateName = NewState; }
	bool IsInState(FName State) const { return StateName == State; }

	UPROPERTY(Replicated, BlueprintReadOnly)
	APlayerState* PlayerState = nullptr;

	// The start the game mode last chose for this controller; does not keep
	// the start alive.
	UPROPERTY()
	TWeakObjectPtr<AActor> StartSpot;

	UPROPERTY()
	FRotator ControlRotation;

protected:
	// A client learns its pawn from here.
	UFUNCTION()
	virtual void OnRep_Pawn();

	UPROPERTY(ReplicatedUsing = OnRep_Pawn)
	APawn* Pawn = nullptr;

	bool bIsPlayerController = false;
	FName StateName;
};
