/*
 * Declares a component that content tags with a player index and a hand, the left one of player 0
 * unless changed; the class itself only stores the two values and adds no tracking code.
 */
#pragma once

#include "Components/PrimitiveComponent.h"
#include "CoreMinimal.h"
#include "MotionControllerComponent.generated.h"

UENUM(BlueprintType)
enum class EControllerHand : uint8
{
	Left,
	Right,
	AnyHand,
	Pad,
	ExternalCamera,
	Gun,
	Special_1,
	Special_2,
	Special_3,
	Special_4,
	Special_5,
	Special_6,
	Special_7,
	Special_8,
	Special_9,
	Special_10,
	Special_11,
};

// A tracked hand controller of the player.
UCLASS()
class UMotionControllerComponent : public UPrimitiveComponent
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 PlayerIndex = 0;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	EControllerHand Hand = EControllerHand::Left;
};
