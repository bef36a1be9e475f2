/*
 * Turns the pawn's pending input into a velocity each tick and moves the pawn by it.
 */
#include "GameFramework/CharacterMovementComponent.h"

#include "GameFramework/Character.h"

UCharacterMovementComponent::UCharacterMovementComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
}

void UCharacterMovementComponent::TickComponent(float DeltaTime)
{
	APawn* Pawn = Cast<APawn>(GetOwner());
	if (!Pawn) { return; }
	FVector Input = Pawn->ConsumeMovementInputVector();
	// Input beyond full scale does not walk faster.
	const float Size = Input.Size();
	// Shortens without turning: (3, 4, 0) has size 5 and becomes (0.6, 0.8, 0). Smaller input
	// stays as it is and walks slower.
	if (Size > 1.f) { Input = Input / Size; }
	Velocity = Input * MaxWalkSpeed;
	if (Velocity.SizeSquared() > 0.f) { Pawn->SetActorLocation(Pawn->GetActorLocation() + Velocity * DeltaTime); }
}
