/*
 * Builds the default character: a capsule as root, a mesh attached to it, and a movement component
 * that moves the pawn.
 */
#include "GameFramework/Character.h"

#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "GameFramework/CharacterMovementComponent.h"

const FName ACharacter::CapsuleComponentName(TEXT("CollisionCylinder"));
const FName ACharacter::CharacterMovementComponentName(TEXT("CharMoveComp"));
const FName ACharacter::MeshComponentName(TEXT("CharacterMesh0"));

ACharacter::ACharacter()
{
	CapsuleComponent = CreateDefaultSubobject<UCapsuleComponent>(CapsuleComponentName);
	// Radius 34 and half height 88, so the capsule stands 176 units tall.
	CapsuleComponent->InitCapsuleSize(34.f, 88.f);
	// The capsule must be the root, because setting the actor's location moves the root component.
	RootComponent = CapsuleComponent;

	CharacterMovement = CreateDefaultSubobject<UCharacterMovementComponent>(CharacterMovementComponentName);

	Mesh = CreateDefaultSubobject<USkeletalMeshComponent>(MeshComponentName);
	Mesh->SetupAttachment(CapsuleComponent);

	bReplicateMovement = true;
}
