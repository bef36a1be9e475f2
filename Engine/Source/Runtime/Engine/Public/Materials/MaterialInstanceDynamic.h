#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "MaterialInstanceDynamic.generated.h"

// A material whose parameters content changes at run time. Nothing is
// rendered, so it carries no parameters here: it is only something content
// can make and hand around.
UCLASS(BlueprintType)
class UMaterialInstanceDynamic : public UObject
{
	GENERATED_BODY()
};
