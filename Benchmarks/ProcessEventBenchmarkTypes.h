#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "ProcessEventBenchmarkTypes.generated.h"

// One body reached two ways: as an event with a native default through
// ProcessEvent, and as a plain virtual call.
UCLASS()
class UBenchmarkThing : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintNativeEvent)
	int32 Accumulate(int32 Amount);

	virtual int32 AccumulateDirectly(int32 Amount);

	int32 Total = 0;
};
