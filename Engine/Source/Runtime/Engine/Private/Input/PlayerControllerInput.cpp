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
	// The pawn's bindings sit below the controller's own. The stack is built
	// anew each frame in storage kept from the last, so a frame allocates
	// nothing; it is emptied again so it holds no object between frames.
	InputStack.Reset();
	APawn* ControlledPawn = GetPawn();
	if (ControlledPawn && IsValid(ControlledPawn->InputComponent)) { InputStack.Add(ControlledPawn->InputComponent); }
	if (IsValid(InputComponent)) { InputStack.Add(InputComponent); }
	PlayerInput->ProcessInputStack(InputStack, DeltaTime, bGamePaused);
	InputStack.Reset();
}

bool APlayerController::InputKey(const FKey& Key, EInputEvent EventType, float AmountDepressed)
{
	return PlayerInput && PlayerInput->InputKey(Key, EventType, AmountDepressed);
}

bool APlayerController::InputAxis(const FKey& Key, float Delta)
{
	return PlayerInput && PlayerInput->InputAxis(Key, Delta);
}
