#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "StridoBPRegistryAccess.generated.h"

// A library class that content may name; it has no functions of its own.
UCLASS()
class STRIDOSDK_API UStridoBPRegistryAccess : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()
};
