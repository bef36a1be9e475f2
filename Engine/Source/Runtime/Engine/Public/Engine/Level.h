#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Level.generated.h"

class AActor;
class AWorldSettings;

// The actors of one map in a world, the world-settings actor first.
UCLASS(transient)
class ULevel : public UObject
{
	GENERATED_BODY()

public:
	AWorldSettings* GetWorldSettings() const { return WorldSettings; }
	void SetWorldSettings(AWorldSettings* InWorldSettings) { WorldSettings = InWorldSettings; }
	void AddReferencedObjects(FReferenceCollector& Collector) override;

	// Every actor spawned into the level, in spawn order (destroyed ones
	// until the next collection clears them).
	UPROPERTY(Transient)
	TArray<AActor*> Actors;

private:
	UPROPERTY(Transient)
	AWorldSettings* WorldSettings = nullptr;
};
