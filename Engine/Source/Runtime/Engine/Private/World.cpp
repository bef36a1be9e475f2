/*
 * Keeps a world's actors and starts their play, either together in BeginPlay or one by one in
 * SpawnActor once play has begun.
 */
#include "Engine/World.h"

#include "GameFramework/Actor.h"
#include "UObject/UObjectGlobals.h"

AActor* UWorld::SpawnActor(UClass* Class, const FName Name)
{
	if (!Class || !Class->IsChildOf(AActor::StaticClass())) { return nullptr; }
	AActor* Actor = NewObject<AActor>(this, Class, Name);
	Actors.Add(Actor);
	Actor->PostInitializeComponents();
	if (bBegunPlay) { Actor->BeginPlay(); }
	return Actor;
}

void UWorld::InitializeActorsForPlay()
{
	bActorsInitialized = true;
}

void UWorld::BeginPlay()
{
	// Set before the loop so that an actor spawned by another's BeginPlay starts at once; the loop
	// walks a copy and would miss it.
	bBegunPlay = true;
	for (AActor* Actor : GetActors())
	{
		if (!Actor->HasActorBegunPlay()) { Actor->BeginPlay(); }
	}
}

TArray<AActor*> UWorld::GetActors() const
{
	TArray<AActor*> Live;
	for (AActor* Actor : Actors)
	{
		if (IsValid(Actor)) { Live.Add(Actor); }
	}
	return Live;
}

void UWorld::AddReferencedObjects(FReferenceCollector& Collector)
{
	Actors.RemoveAll([](AActor* Actor) { return Actor == nullptr; });
}
