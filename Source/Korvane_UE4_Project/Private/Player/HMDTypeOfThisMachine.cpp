/*
 * Asks the engine's display device for its type on every call, storing nothing, and translates it
 * into the game's enum.
 */
#include "HMDTypeOfThisMachine.h"

#include "Engine/Engine.h"
#include "IHeadMountedDisplay.h"

EHMDType GetHMDTypeOfThisMachine()
{
	if (!GEngine || !GEngine->HMDDevice)
	{
		return EHMDType::None;
	}
	switch (GEngine->HMDDevice->GetHMDDeviceType())
	{
	case EHMDDeviceType::DT_SteamVR:
		return EHMDType::Vive;
	case EHMDDeviceType::DT_OculusRift:
		return EHMDType::OculusRift;
	default:
		return EHMDType::None;
	}
}
