#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Info.generated.h"

// An actor that holds information rather than standing in the world.
UCLASS(abstract, NotPlaceable)
class AInfo : public AActor
{
	GENERATED_BODY()
};
