/*
 * Builds a start point whose root is a collision capsule of radius 40 and half-height 92, so 184
 * tall.
 */
#include "GameFramework/PlayerStart.h"

#include "Components/CapsuleComponent.h"

APlayerStart::APlayerStart()
{
	CapsuleComponent = CreateDefaultSubobject<UCapsuleComponent>(TEXT("CollisionCapsule"));
	CapsuleComponent->InitCapsuleSize(40.f, 92.f);
	RootComponent = CapsuleComponent;
}
