#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "StridoControllerPluginFunctionLibrary.generated.h"

// What content and native code ask of the treadmill. Every call reads the
// treadmill device's latest values through the plug-in's module; without the
// module or its device the getters give 0 (false for IsStridoFound). The
// getters never load the module; ResetStepCount does.
UCLASS()
class STRIDOSDK_API UStridoControllerPluginFunctionLibrary : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	// Steps since the last reset; never negative.
	UFUNCTION(BlueprintPure, Category = "StridoSDK")
	static void GetStepCount(int32& Steps);

	UFUNCTION(BlueprintPure, Category = "StridoSDK")
	static void GetXAxis(float& XAxis);

	UFUNCTION(BlueprintPure, Category = "StridoSDK")
	static void GetYAxis(float& YAxis);

	// The treadmill's heading in degrees; 0 in a frame without a valid report.
	UFUNCTION(BlueprintPure, Category = "StridoSDK")
	static void GetYaw(float& Yaw);

	// The treadmill has been opened at least once; stays true after a loss.
	UFUNCTION(BlueprintPure, Category = "StridoSDK")
	static void IsStridoFound(bool& Found);

	// The step count starts again from 0 on the treadmill's next live report.
	UFUNCTION(BlueprintCallable, Category = "StridoSDK")
	static void ResetStepCount();
};
