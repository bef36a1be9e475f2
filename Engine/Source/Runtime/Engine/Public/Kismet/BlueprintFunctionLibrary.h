#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "BlueprintFunctionLibrary.generated.h"

// A holder of static script-callable functions; content calls them on the
// class default object.
UCLASS(abstract)
class UBlueprintFunctionLibrary : public UObject
{
	GENERATED_BODY()
};
