/*
 * Each tick, turns a camera that uses pawn control rotation to the control rotation of its pawn's
 * controller, provided that is a local player's.
 */
#include "Camera/CameraComponent.h"

#include "GameFramework/Controller.h"
#include "GameFramework/Pawn.h"

UCameraComponent::UCameraComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
}

void UCameraComponent::TickComponent(float DeltaTime)
{
	if (!bUsePawnControlRotation) { return; }
	// The view of a local player follows where the player looks.
	const APawn* OwningPawn = Cast<APawn>(GetOwner());
	const AController* OwningController = OwningPawn ? OwningPawn->GetController() : nullptr;
	if (OwningController && OwningController->IsLocalPlayerController())
	{
		const FRotator ViewRotation = OwningController->GetControlRotation();
		// Skipping near-equal rotations avoids a write that would outdate the cached world
		// transform.
		if (!ViewRotation.Equals(GetComponentRotation())) { SetWorldRotation(ViewRotation); }
	}
}
