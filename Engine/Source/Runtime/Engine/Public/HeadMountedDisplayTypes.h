/*
 * Byte-sized constants that tell which part of a headset's pose to reset and what type it is.
 */
#pragma once

#include "CoreMinimal.h"

namespace EOrientPositionSelector
{
enum Type : uint8
{
	Orientation,
	Position,
	OrientationAndPosition,
};
}

namespace EHMDDeviceType
{
enum Type : uint8
{
	DT_OculusRift,
	DT_Morpheus,
	DT_ES2GenericStereoMesh,
	DT_SteamVR,
	DT_GearVR,
	DT_GoogleVR,
};
}
