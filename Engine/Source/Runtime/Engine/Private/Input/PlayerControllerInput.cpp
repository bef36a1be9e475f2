#include "Components/InputComponent.h"
#include "Engine/World.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerInput.h"

void APlayerController::InitInputSystem()
{
	if (!PlayerInput) { PlayerInput = NewObject<UPlayerInput>(this, UPlayerInput::StaticClass()); }
	if (!InputComponent)
	{
		InputComponent = NewObject<UInputComponent>(this, UInputComponent::StaticClass(), FName(TEXT("PC_InputComponent0")));
		SetupInputComponent();
	}
}

void APlayerController::ProcessPlayerInput(float DeltaTime, bool bGamePaused)
{
	if (!PlayerInput) { return; }
	// The pawn's bindings sit below the controller's own.
	TArray<UInputComponent*> Stack;
	APawn* ControlledPawn = GetPawn();
	if (ControlledPawn && IsValid(ControlledPawn->InputComponent)) { Stack.Add(ControlledPawn->InputComponent); }
	if (IsValid(InputComponent)) { Stack.Add(InputComponent); }
	PlayerInput->ProcessInputStack(Stack, DeltaTime, bGamePaused);
}

bool APlayerController::InputKey(const FKey& Key, EInputEvent EventType, float AmountDepressed)
{
	return PlayerInput && PlayerInput->InputKey(Key, EventType, AmountDepressed);
}

bool APlayerController::InputAxis(const FKey& Key, float Delta)
{
	return PlayerInput && PlayerInput->InputAxis(Key, Delta);
}
