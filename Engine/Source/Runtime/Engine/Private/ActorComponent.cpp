/*
 * Finds a component's owner by walking up its outer chain to the nearest actor, and takes its
 * world from that owner; without an owner both are null.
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

bool UActorComponent::ComponentHasTag(FName Tag) const
{
	return !Tag.IsNone() && ComponentTags.Contains(Tag);
}
