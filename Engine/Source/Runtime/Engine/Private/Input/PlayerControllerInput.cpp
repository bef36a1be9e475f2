#include "Components/InputComponent.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"

void APlayerController::InitInputSystem()
{
	if (!InputComponent)
	{
		InputComponent = NewObject<UInputComponent>(this, UInputComponent::StaticClass(), FName(TEXT("PC_InputComponent0")));
		SetupInputComponent();
	}
}

void APlayerController::ProcessPlayerInput(float DeltaTime, bool bGamePaused)
{
}
