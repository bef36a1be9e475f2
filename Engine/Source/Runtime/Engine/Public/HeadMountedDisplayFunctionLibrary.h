#pragma once

#include "CoreMinimal.h"
#include "HeadMountedDisplayTypes.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "HeadMountedDisplayFunctionLibrary.generated.h"

// Head-mounted display queries for scripts, about the running machine's display.
UCLASS()
class UHeadMountedDisplayFunctionLibrary : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintPure, Category = "Input|HeadMountedDisplay")
	static bool IsHeadMountedDisplayEnabled();

	// Acts only while a display is enabled.
	static void ResetOrientationAndPosition(float Yaw = 0.f,
		EOrientPositionSelector::Type Options = EOrientPositionSelector::OrientationAndPosition);
};
