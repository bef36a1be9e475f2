#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "ParticleSystem.generated.h"

// A particle effect asset. Worlds run headless, so an effect is only
// something content names and hands around; nothing here plays it.
UCLASS(BlueprintType)
class UParticleSystem : public UObject
{
	GENERATED_BODY()
};
