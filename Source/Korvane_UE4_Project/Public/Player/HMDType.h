#pragma once

#include "CoreMinimal.h"
#include "HMDType.generated.h"

// The kind of head-mounted display a player wears. Kinds of display the game
// does not tell apart count as None.
UENUM(BlueprintType)
enum EHMDType : uint8
{
	None,
	OculusRift,
	Vive,
};
