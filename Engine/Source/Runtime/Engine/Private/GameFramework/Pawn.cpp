/*
 * Links a pawn to the controller that drives it and gathers movement input. PossessedBy and
 * UnPossessed set and clear the controller, owner and player state on the pawn's side, while
 * PawnClientRestart creates the input component on the local player's machine. AddMovementInput
 * sums requests into ControlInputVector until ConsumeMovementInputVector takes them; turning input
 * goes straight on to the local player controller.
 */
#include "GameFramework/Pawn.h"

#include "Components/InputComponent.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerState.h"

APawn::APawn()
{
	bReplicates = true;
	PrimaryActorTick.bCanEverTick = true;
}

void APawn::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(APawn, Controller);
	DOREPLIFETIME(APawn, PlayerState);
}

void APawn::Destroyed()
{
	// The GetPawn check spares a controller that has already moved on to another pawn.
	if (Controller && HasAuthority() && Controller->GetPawn() == this) { Controller->UnPossess(); }
	DestroyPlayerInputComponent();
	Super::Destroyed();
}

bool APawn::IsLocallyControlled() const
{
	return Controller && Controller->IsLocalController();
}

bool APawn::IsPlayerControlled() const
{
	return Controller && Controller->IsPlayerController();
}

FRotator APawn::GetControlRotation() const
{
	return Controller ? Controller->GetControlRotation() : FRotator(0.f, 0.f, 0.f);
}

void APawn::PossessedBy(AController* NewController)
{
	SetOwner(NewController);
	Controller = NewController;
	if (NewController->PlayerState) { PlayerState = NewController->PlayerState; }
	// Outside standalone play a player's pawn must replicate, with its owning client as autonomous
	// proxy. A controller that is not a player's fails the cast and changes neither setting.
	if (Cast<APlayerController>(NewController) && GetNetMode() != NM_Standalone)
	{
		SetReplicates(true);
		SetAutonomousProxy(true);
	}
}

void APawn::UnPossessed()
{
	PlayerState = nullptr;
	SetOwner(nullptr);
	Controller = nullptr;
	DestroyPlayerInputComponent();
	// Drops movement gathered under the old controller so that the next one does not inherit it.
	ConsumeMovementInputVector();
	if (HasAuthority()) { SetAutonomousProxy(false); }
}

void APawn::PawnClientRestart()
{
	Restart();
	APlayerController* PlayerController = Cast<APlayerController>(Controller);
	// An existing component means the bindings are already made, so a second restart does not make
	// them twice.
	if (!PlayerController || !PlayerController->IsLocalController() || InputComponent) { return; }
	InputComponent = NewObject<UInputComponent>(this, UInputComponent::StaticClass(), FName(TEXT("PawnInputComponent0")));
	SetupPlayerInputBindings(InputComponent);
}

void APawn::DestroyPlayerInputComponent()
{
	if (InputComponent)
	{
		InputComponent->DestroyComponent();
		InputComponent = nullptr;
	}
}

void APawn::AddMovementInput(FVector WorldDirection, float ScaleValue, bool bForce)
{
	if (ScaleValue == 0.f) { return; }
	const APlayerController* PlayerController = Cast<APlayerController>(Controller);
	if (!bForce && PlayerController && PlayerController->IsMoveInputIgnored()) { return; }
	// (1,0,0) at scale 1 and (0,1,0) at 0.5 add up to (1,0.5,0); the sum is not normalised here.
	ControlInputVector = ControlInputVector + WorldDirection * ScaleValue;
}

FVector APawn::ConsumeMovementInputVector()
{
	// The sum handed out stays readable in LastControlInputVector until the next call. A second
	// call without new input returns zero.
	LastControlInputVector = ControlInputVector;
	ControlInputVector = FVector(0.f, 0.f, 0.f);
	return LastControlInputVector;
}

void APawn::AddControllerPitchInput(float Val)
{
	if (Val == 0.f) { return; }
	if (APlayerController* PlayerController = Cast<APlayerController>(Controller))
	{
		if (PlayerController->IsLocalController()) { PlayerController->AddPitchInput(Val); }
	}
}

void APawn::AddControllerYawInput(float Val)
{
	if (Val == 0.f) { return; }
	if (APlayerController* PlayerController = Cast<APlayerController>(Controller))
	{
		if (PlayerController->IsLocalController()) { PlayerController->AddYawInput(Val); }
	}
}

void APawn::AddControllerRollInput(float Val)
{
	if (Val == 0.f) { return; }
	if (APlayerController* PlayerController = Cast<APlayerController>(Controller))
	{
		if (PlayerController->IsLocalController()) { PlayerController->AddRollInput(Val); }
	}
}
