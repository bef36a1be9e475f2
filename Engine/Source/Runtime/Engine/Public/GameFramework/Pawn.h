#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Pawn.generated.h"

class AController;
class APlayerState;
class UInputComponent;

// An actor a controller can possess.
UCLASS(config = Game, BlueprintType, Blueprintable)
class APawn : public AActor
{
	GENERATED_BODY()

public:
	APawn();

	void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;
	void Destroyed() override;

	AController* GetController() const { return Controller; }
	template <typename T>
	T* GetController() const { return Cast<T>(Controller); }
	UFUNCTION(BlueprintCallable)
	bool IsLocallyControlled() const;
	bool IsPlayerControlled() const;
	FRotator GetControlRotation() const;

	// Possession, as the controller reports it.
	virtual void PossessedBy(AController* NewController);
	virtual void UnPossessed();
	// A local player controller took the pawn over: its input is bound.
	virtual void PawnClientRestart();
	virtual void Restart() {}
	// The game mode's player defaults for a newly started pawn.
	virtual void SetPlayerDefaults() {}

	// Binds the local player's input to this pawn.
	virtual void SetupPlayerInputBindings(UInputComponent* PlayerInputComponent) {}
	virtual void DestroyPlayerInputComponent();

	// Movement input, consumed by the movement component each frame.
	UFUNCTION(BlueprintCallable)
	virtual void AddMovementInput(FVector WorldDirection, float ScaleValue = 1.0f, bool bForce = false);
	FVector GetPendingMovementInputVector() const { return ControlInputVector; }
	FVector GetLastMovementInputVector() const { return LastControlInputVector; }
	FVector ConsumeMovementInputVector();

	// Look input for a locally controlled player controller (0 is ignored).
	UFUNCTION(BlueprintCallable)
	virtual void AddControllerPitchInput(float Val);
	UFUNCTION(BlueprintCallable)
	virtual void AddControllerYawInput(float Val);
	UFUNCTION(BlueprintCallable)
	virtual void AddControllerRollInput(float Val);

	UPROPERTY(Replicated)
	AController* Controller = nullptr;

	UPROPERTY(Replicated)
	APlayerState* PlayerState = nullptr;

	UPROPERTY(Transient)
	UInputComponent* InputComponent = nullptr;

	// The pawn's yaw follows the control rotation.
	bool bUseControllerRotationYaw = true;
	bool bUseControllerRotationPitch = false;
	bool bUseControllerRotationRoll = false;

private:
	FVector ControlInputVector;
	FVector LastControlInputVector;
};
