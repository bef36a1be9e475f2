/*
 * Implements the basic actor behaviour: finding its world through the chain of outers, reading its
 * transform from the root component, and tracking play from BeginPlay to Destroy.
 */
#include "GameFramework/Actor.h"

#include "Engine/World.h"

AActor::AActor()
{
	Role = ROLE_Authority;
	RemoteRole = ROLE_None;
}

UWorld* AActor::GetWorld() const
{
	for (UObject* Outer = GetOuter(); Outer; Outer = Outer->GetOuter())
	{
		if (UWorld* World = Cast<UWorld>(Outer)) { return World; }
	}
	return nullptr;
}

bool AActor::CanReceiveEvents() const
{
	// Checked first because a default object need not have a world around it, and the test below
	// would then refuse it.
	if (HasAnyFlags(RF_ClassDefaultObject)) { return true; }
	const UWorld* World = GetWorld();
	return World && World->AreActorsInitialized();
}

void AActor::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(AActor, Role);
	DOREPLIFETIME(AActor, RemoteRole);
	DOREPLIFETIME(AActor, Owner);
}

bool AActor::ActorHasTag(FName Tag) const
{
	return !Tag.IsNone() && Tags.Contains(Tag);
}

FTransform AActor::GetActorTransform() const
{
	// Without a root component, location and rotation also come from this default transform.
	return RootComponent ? RootComponent->GetComponentTransform() : FTransform();
}

FVector AActor::GetActorLocation() const
{
	return GetActorTransform().GetLocation();
}

FRotator AActor::GetActorRotation() const
{
	return GetActorTransform().Rotator();
}

bool AActor::Destroy()
{
	if (IsPendingKill()) { return true; }
	// EndPlay runs only if BeginPlay did, and before the actor is marked, while weak pointers to
	// it still resolve.
	if (bActorHasBegunPlay) { EndPlay(); }
	MarkPendingKill();
	return true;
}

void AActor::BeginPlay()
{
	bActorHasBegunPlay = true;
}
