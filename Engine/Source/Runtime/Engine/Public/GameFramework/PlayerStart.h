#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "PlayerStart.generated.h"

class UCapsuleComponent;

// A place where a player's pawn can start: its capsule is the root, whose
// location and rotation give the start's.
UCLASS(Blueprintable)
class APlayerStart : public AActor
{
	GENERATED_BODY()

public:
	APlayerStart();

	UCapsuleComponent* GetCapsuleComponent() const { return CapsuleComponent; }

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FName PlayerStartTag;

private:
	UPROPERTY()
	UCapsuleComponent* CapsuleComponent = nullptr;
};
