#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "CharacterMovementComponent.generated.h"

class ACharacter;

// Walks its character: each frame it consumes the pawn's movement input and
// moves the capsule along it at up to MaxWalkSpeed (no floor, no physics).
UCLASS()
class UCharacterMovementComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UCharacterMovementComponent();
	void TickComponent(float DeltaTime) override;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float MaxWalkSpeed = 600.f;

	// The last frame's velocity.
	UPROPERTY(Transient)
	FVector Velocity;
};
