#pragma once

#include "CoreMinimal.h"
#include "PlayerCalibration.generated.h"

// A player's virtual-reality calibration, filled and read by content. The
// game's own code only corrects StridoOffsetFromHMD when the player is
// respawned facing a new way. A default value is all zero.
USTRUCT(BlueprintType)
struct KORVANE_UE4_PROJECT_API FPlayerCalibration
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool PlayerWeaponHand1 = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool PlayerHand1IsRightHand = false;

	// Degrees between the treadmill's heading and the headset's.
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float StridoOffsetFromHMD = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float CustomHeight = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FVector CustomMeshScale = FVector(0.f, 0.f, 0.f);
};
