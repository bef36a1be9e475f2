#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Controller.h"
#include "Engine/Player.h"
#include "GameFramework/PlayerInput.h"
#include "PlayerController.generated.h"

class ULocalPlayer;
class UPlayerInput;
class UInputComponent;
struct FKey;

// The controller of a human player: on the server for every player, and on
// the player's own machine.
UCLASS(config = Game, NotPlaceable)
class APlayerController : public AController
{
	GENERATED_BODY()

public:
	APlayerController();

	void PostInitializeComponents() override;
	void Destroyed() override;
	void Tick(float DeltaSeconds) override;
	void Possess(APawn* InPawn) override;
	void UnPossess() override;
	bool IsLocalController() const override;
	void FailedToSpawnPawn() override;

	// The player behind this controller: a local player of this machine, or
	// the connection of a remote one (server side). The controller keeps it
	// alive.
	UPROPERTY(Transient)
	UPlayer* Player = nullptr;
	void SetPlayer(UPlayer* InPlayer);
	ULocalPlayer* GetLocalPlayer() const;

	// Look input: added to the pending rotation input, scaled by the
	// configured input scales, dropped while look input is ignored.
	UFUNCTION(BlueprintCallable)
	virtual void AddPitchInput(float Val);
	UFUNCTION(BlueprintCallable)
	virtual void AddYawInput(float Val);
	UFUNCTION(BlueprintCallable)
	virtual void AddRollInput(float Val);

	UFUNCTION(BlueprintCallable)
	bool IsLookInputIgnored() const { return IgnoreLookInput > 0; }
	UFUNCTION(BlueprintCallable)
	void SetIgnoreLookInput(bool bNewLookInput);
	UFUNCTION(BlueprintCallable)
	void ResetIgnoreLookInput() { IgnoreLookInput = 0; }
	bool IsMoveInputIgnored() const { return IgnoreMoveInput > 0; }
	void SetIgnoreMoveInput(bool bNewMoveInput);

	// Reads the frame's input through the player's key mappings into the
	// input components' bindings, then turns the rotation input into the
	// control rotation.
	virtual void PlayerTick(float DeltaTime);
	void ProcessPlayerInput(float DeltaTime, bool bGamePaused);
	void UpdateRotation(float DeltaTime);

	// Key events of this player (from the application message handler, or a test).
	bool InputKey(const FKey& Key, EInputEvent EventType, float AmountDepressed = 1.f);
	bool InputAxis(const FKey& Key, float Delta);

protected:
	void OnRep_Pawn() override;

public:

	// Makes the player's input (a local player's only) and the
	// controller's own input component.
	virtual void InitInputSystem();
	virtual void SetupInputComponent() {}

	UPROPERTY(Transient)
	UPlayerInput* PlayerInput = nullptr;

	UPROPERTY(Transient)
	UInputComponent* InputComponent = nullptr;

	// This frame's look input, pitch and yaw in degrees.
	FRotator RotationInput;

	UPROPERTY(Config)
	float InputYawScale = 2.5f;

	UPROPERTY(Config)
	float InputPitchScale = -2.5f;

	UPROPERTY(Config)
	float InputRollScale = 1.f;

protected:
	uint8 IgnoreLookInput = 0;
	uint8 IgnoreMoveInput = 0;

private:
	// The frame's input stack, only filled inside ProcessPlayerInput.
	TArray<UInputComponent*> InputStack;
};
