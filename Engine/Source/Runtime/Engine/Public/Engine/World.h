#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "World.generated.h"

class AActor;

// One machine's game world: its actors and their play state.
UCLASS(transient)
class UWorld : public UObject
{
	GENERATED_BODY()

public:
	UWorld* GetWorld() const override { return const_cast<UWorld*>(this); }

	// Makes an actor of Class (or none for a class that is not an actor)
	// into this world; it begins play at once when the world already has.
	AActor* SpawnActor(UClass* Class, const FName Name = NAME_None);
	template <typename T>
	T* SpawnActor(UClass* Class = T::StaticClass()) { return Cast<T>(SpawnActor(Class)); }

	// Actors receive events from here on.
	void InitializeActorsForPlay();
	bool AreActorsInitialized() const { return bActorsInitialized; }
	void BeginPlay();
	bool HasBegunPlay() const { return bBegunPlay; }

	// Live actors, in spawn order, skipping those pending destruction.
	TArray<AActor*> GetActors() const;

	void AddReferencedObjects(FReferenceCollector& Collector) override;

private:
	UPROPERTY()
	TArray<AActor*> Actors;

	bool bActorsInitialized = false;
	bool bBegunPlay = false;
};
