/*
 * Turns a player's input into view rotation and manages which pawn the player drives. Where Player
 * is a local player, Tick calls PlayerTick, which first runs the input bindings and then applies
 * the rotation they added to RotationInput. Possess runs with authority and updates pawn and
 * controller together; a remote owner binds its input in OnRep_Pawn once the pawn reaches it.
 * SetPlayer settles which case applies and sets up input for a local player.
 */
#include "GameFramework/PlayerController.h"

#include "Components/InputComponent.h"
#include "Engine/LocalPlayer.h"
#include "Engine/NetConnection.h"
#include "Engine/World.h"
#include "GameFramework/Pawn.h"

namespace
{
const FName NAME_Playing(TEXT("Playing"));
}

APlayerController::APlayerController()
{
	bIsPlayerController = true;
	bReplicates = true;
	bOnlyRelevantToOwner = true;
	PrimaryActorTick.bCanEverTick = true;
	// Ticking goes on during a pause so that bindings marked to run while paused still get their
	// input.
	PrimaryActorTick.bTickEvenWhenPaused = true;
}

void APlayerController::PostInitializeComponents()
{
	Super::PostInitializeComponents();
	// The server makes the player state; clients receive it.
	if (!IsPendingKill() && GetNetMode() != NM_Client) { InitPlayerState(); }
}

void APlayerController::Destroyed()
{
	if (APawn* ControlledPawn = GetPawn())
	{
		// A player leaving the game takes its pawn along.
		const bool bLeaving = HasAuthority() && !Cast<ULocalPlayer>(Player);
		// UnPossess sets the controller's pawn to null, so the destroy below works from the
		// pointer taken beforehand.
		UnPossess();
		if (bLeaving) { ControlledPawn->Destroy(); }
	}
	if (Player && Player->PlayerController == this) { Player->PlayerController = nullptr; }
	Super::Destroyed();
}

void APlayerController::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	if (IsLocalController()) { PlayerTick(DeltaSeconds); }
}

void APlayerController::Possess(APawn* InPawn)
{
	if (!HasAuthority() || !IsValid(InPawn)) { return; }
	if (GetPawn() && GetPawn() != InPawn) { UnPossess(); }
	// The former controller lets go before PossessedBy; the other way round, its UnPossess would
	// clear the owner and controller just set.
	if (InPawn->Controller && InPawn->Controller != this) { InPawn->Controller->UnPossess(); }
	InPawn->PossessedBy(this);
	// The view starts out along the pawn.
	SetControlRotation(InPawn->GetActorRotation());
	SetPawn(InPawn);
	InPawn->Restart();
	// A local player binds its input now; a remote one when its machine
	// learns the pawn.
	if (IsLocalController()) { InPawn->PawnClientRestart(); }
	ChangeState(NAME_Playing);
}

void APlayerController::UnPossess()
{
	if (APawn* OldPawn = GetPawn())
	{
		OldPawn->UnPossessed();
		SetPawn(nullptr);
	}
}

void APlayerController::OnRep_Pawn()
{
	APawn* NewPawn = GetPawn();
	if (!IsLocalController() || !IsValid(NewPawn)) { return; }
	// The pawn's own Controller may not have arrived yet, and PawnClientRestart needs it to pass
	// its local controller check.
	NewPawn->Controller = this;
	NewPawn->PawnClientRestart();
}

bool APlayerController::IsLocalController() const
{
	return Cast<ULocalPlayer>(Player) != nullptr;
}

void APlayerController::FailedToSpawnPawn()
{
	Super::FailedToSpawnPawn();
}

void APlayerController::SetPlayer(UPlayer* InPlayer)
{
	Player = InPlayer;
	if (InPlayer) { InPlayer->PlayerController = this; }
	if (Cast<ULocalPlayer>(InPlayer)) { InitInputSystem(); }
}

ULocalPlayer* APlayerController::GetLocalPlayer() const
{
	return Cast<ULocalPlayer>(Player);
}

void APlayerController::AddPitchInput(float Val)
{
	RotationInput.Pitch += !IsLookInputIgnored() ? Val * InputPitchScale : 0.f;
}

void APlayerController::AddYawInput(float Val)
{
	RotationInput.Yaw += !IsLookInputIgnored() ? Val * InputYawScale : 0.f;
}

void APlayerController::AddRollInput(float Val)
{
	RotationInput.Roll += !IsLookInputIgnored() ? Val * InputRollScale : 0.f;
}

void APlayerController::SetIgnoreLookInput(bool bNewLookInput)
{
	// Requests are counted: two calls with true need two with false before look input returns, and
	// a surplus false stops at 0.
	IgnoreLookInput = static_cast<uint8>(bNewLookInput ? IgnoreLookInput + 1 : FMath::Max(IgnoreLookInput - 1, 0));
}

void APlayerController::SetIgnoreMoveInput(bool bNewMoveInput)
{
	IgnoreMoveInput = static_cast<uint8>(bNewMoveInput ? IgnoreMoveInput + 1 : FMath::Max(IgnoreMoveInput - 1, 0));
}

void APlayerController::PlayerTick(float DeltaTime)
{
	const UWorld* World = GetWorld();
	ProcessPlayerInput(DeltaTime, World && World->IsPaused());
	UpdateRotation(DeltaTime);
}

void APlayerController::UpdateRotation(float DeltaTime)
{
	const FRotator DeltaRot = RotationInput;
	// Cleared before the early return and the update, so that input is applied once and not
	// carried into the next frame.
	RotationInput = FRotator(0.f, 0.f, 0.f);
	if (DeltaRot.Pitch == 0.f && DeltaRot.Yaw == 0.f && DeltaRot.Roll == 0.f) { return; }
	FRotator ViewRotation = GetControlRotation();
	// Pitch is normalised before it is clamped below: 350 means -10 and stays -10, where clamping
	// it directly would give 89.9.
	ViewRotation.Pitch += DeltaRot.Pitch;
	ViewRotation.Yaw += DeltaRot.Yaw;
	ViewRotation.Roll += DeltaRot.Roll;
	// Pitch stays within looking straight up and straight down.
	ViewRotation.Pitch = FMath::Clamp(FRotator::NormalizeAxis(ViewRotation.Pitch), -89.9f, 89.9f);
	SetControlRotation(ViewRotation);
	if (APawn* ControlledPawn = GetPawn())
	{
		if (ControlledPawn->bUseControllerRotationYaw)
		{
			const FRotator Current = ControlledPawn->GetActorRotation();
			// Only yaw follows the view; the pawn keeps its own pitch and roll.
			ControlledPawn->SetActorRotation(FRotator(Current.Pitch, ViewRotation.Yaw, Current.Roll));
		}
	}
}
