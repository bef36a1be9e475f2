#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Pawn.h"
#include "Character.generated.h"

class UCapsuleComponent;
class UCharacterMovementComponent;
class USkeletalMeshComponent;

// A walking pawn: a capsule as its root, a movement component that walks
// it by its movement input, and a body mesh.
UCLASS(config = Game, BlueprintType, Blueprintable)
class ACharacter : public APawn
{
	GENERATED_BODY()

public:
	ACharacter();

	UCapsuleComponent* GetCapsuleComponent() const { return CapsuleComponent; }
	UCharacterMovementComponent* GetCharacterMovement() const { return CharacterMovement; }
	USkeletalMeshComponent* GetMesh() const { return Mesh; }

	static const FName CapsuleComponentName;
	static const FName CharacterMovementComponentName;
	static const FName MeshComponentName;

private:
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly)
	USkeletalMeshComponent* Mesh = nullptr;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly)
	UCharacterMovementComponent* CharacterMovement = nullptr;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly)
	UCapsuleComponent* CapsuleComponent = nullptr;
};
