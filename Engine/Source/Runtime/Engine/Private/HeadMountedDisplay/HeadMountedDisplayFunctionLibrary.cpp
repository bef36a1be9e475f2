/*
 * Asks whether the head-mounted display held by GEngine is enabled, and recentres it if so;
 * without an enabled display a reset does nothing.
 */
#include "HeadMountedDisplayFunctionLibrary.h"

#include "Engine/Engine.h"
#include "IHeadMountedDisplay.h"

bool UHeadMountedDisplayFunctionLibrary::IsHeadMountedDisplayEnabled()
{
	return GEngine && GEngine->HMDDevice && GEngine->HMDDevice->IsHMDEnabled();
}

void UHeadMountedDisplayFunctionLibrary::ResetOrientationAndPosition(float Yaw, EOrientPositionSelector::Type Options)
{
	if (!IsHeadMountedDisplayEnabled()) { return; }
	IHeadMountedDisplay& Display = *GEngine->HMDDevice;
	switch (Options)
	{
	case EOrientPositionSelector::Orientation:
		Display.ResetOrientation(Yaw);
		break;
	case EOrientPositionSelector::Position:
		// Yaw plays no part when only the position is reset.
		Display.ResetPosition();
		break;
	default:
		Display.ResetOrientationAndPosition(Yaw);
		break;
	}
}
