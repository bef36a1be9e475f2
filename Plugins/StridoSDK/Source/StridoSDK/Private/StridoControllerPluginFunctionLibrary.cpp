/*
 * Answers questions about the treadmill from the values its input device holds, without touching
 * the hardware. The getters look the device up on each call, never load the module for it, and
 * give 0 or false when there is none. The reset takes another route and loads the module if
 * needed.
 */
#include "StridoControllerPluginFunctionLibrary.h"

#include "Modules/ModuleManager.h"
#include "StridoInputDevice.h"
#include "StridoSDK.h"

namespace
{
FName GetStridoModuleName()
{
	// Made once: the component asks every frame, and a name built each time
	// would allocate.
	static const FName Name(FStridoSDK::ModuleName);
	return Name;
}

// The device, only when the module is already loaded and has made one.
const FStridoInputDevice* FindDeviceWithoutLoading()
{
	FStridoSDK* Module = FModuleManager::GetModulePtr<FStridoSDK>(GetStridoModuleName());
	return Module ? Module->StridoDevice.get() : nullptr;
}
}

void UStridoControllerPluginFunctionLibrary::GetStepCount(int32& Steps)
{
	const FStridoInputDevice* Device = FindDeviceWithoutLoading();
	// A counter that went back gives a negative count, which reads 0 here: 12 stays 12, -3 becomes
	// 0.
	Steps = Device && Device->GetStepCount() > 0 ? Device->GetStepCount() : 0;
}

void UStridoControllerPluginFunctionLibrary::GetXAxis(float& XAxis)
{
	const FStridoInputDevice* Device = FindDeviceWithoutLoading();
	XAxis = Device ? Device->GetXAxis() : 0.f;
}

void UStridoControllerPluginFunctionLibrary::GetYAxis(float& YAxis)
{
	const FStridoInputDevice* Device = FindDeviceWithoutLoading();
	YAxis = Device ? Device->GetYAxis() : 0.f;
}

void UStridoControllerPluginFunctionLibrary::GetYaw(float& Yaw)
{
	const FStridoInputDevice* Device = FindDeviceWithoutLoading();
	Yaw = Device ? Device->GetYaw() : 0.f;
}

void UStridoControllerPluginFunctionLibrary::IsStridoFound(bool& Found)
{
	const FStridoInputDevice* Device = FindDeviceWithoutLoading();
	Found = Device ? Device->IsDeviceFound() : false;
}

void UStridoControllerPluginFunctionLibrary::ResetStepCount()
{
	// This only sets a flag on the device, so GetStepCount keeps giving the old count until the
	// next live report.
	FStridoSDK& Module = FStridoSDK::GetStridoSDKModule(GetStridoModuleName());
	if (const TSharedPtr<FStridoInputDevice> Device = Module.StridoDevice) { Device->ResetStepCount(); }
}
