/*
 * Ties a component to the actor it lives in: creation lists it with an actor that is its direct
 * outer, registration starts play if the owner is already playing, and destruction ends play
 * before the owner forgets it.
 */
#include "Components/ActorComponent.h"

#include "GameFramework/Actor.h"

AActor* UActorComponent::GetOwner() const
{
	for (UObject* Outer = GetOuter(); Outer; Outer = Outer->GetOuter())
	{
		if (AActor* Actor = Cast<AActor>(Outer)) { return Actor; }
	}
	return nullptr;
}

UWorld* UActorComponent::GetWorld() const
{
	AActor* Owner = GetOwner();
	return Owner ? Owner->GetWorld() : nullptr;
}

void UActorComponent::PostInitProperties()
{
	Super::PostInitProperties();
	if (AActor* Owner = Cast<AActor>(GetOuter())) { Owner->AddOwnedComponent(this); }
}

bool UActorComponent::ComponentHasTag(FName Tag) const
{
	return !Tag.IsNone() && ComponentTags.Contains(Tag);
}

bool UActorComponent::IsComponentTickEnabled() const
{
	return (bCanEverTick || PrimaryComponentTick.bCanEverTick) && PrimaryComponentTick.IsTickFunctionEnabled();
}

void UActorComponent::DestroyComponent()
{
	// EndPlay runs while the owner still lists the component and before it is marked as killed.
	if (bHasBegunPlay) { EndPlay(EEndPlayReason::Destroyed); }
	if (AActor* Owner = GetOwner()) { Owner->RemoveOwnedComponent(this); }
	MarkPendingKill();
}

void UActorComponent::RegisterComponent()
{
	AActor* Owner = GetOwner();
	if (Owner && Owner->HasActorBegunPlay() && !bHasBegunPlay) { BeginPlay(); }
}
