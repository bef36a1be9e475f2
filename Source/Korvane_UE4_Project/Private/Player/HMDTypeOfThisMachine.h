#pragma once

#include "CoreMinimal.h"
#include "Player/HMDType.h"

// The kind of this machine's display device, enabled or not: Vive for the
// SteamVR type, OculusRift for the Oculus Rift type, None for any other type
// and without a device.
EHMDType GetHMDTypeOfThisMachine();
