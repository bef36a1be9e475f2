#include "Engine/Level.h"

#include "GameFramework/Actor.h"
#include "GameFramework/WorldSettings.h"
#include "UObject/GarbageCollection.h"

void ULevel::AddReferencedObjects(FReferenceCollector& Collector)
{
	Super::AddReferencedObjects(Collector);
	// Destroyed actors were cleared by the collector: forget them.
	Actors.RemoveAll([](AActor* Actor) { return Actor == nullptr; });
}
