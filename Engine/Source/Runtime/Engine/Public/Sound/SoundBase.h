#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "SoundBase.generated.h"

// A sound asset. Worlds run headless, so a sound is only something content
// names and hands around; nothing here plays it.
UCLASS(BlueprintType)
class USoundBase : public UObject
{
	GENERATED_BODY()
};
