#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "KismetMathLibrary.generated.h"

// Math for scripts.
UCLASS()
class UKismetMathLibrary : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	// A then B, each angle in -180..180.
	UFUNCTION(BlueprintPure, Category = "Math|Rotator")
	static FRotator ComposeRotators(FRotator A, FRotator B);
};
