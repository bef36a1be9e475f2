#include "StridoSDK.h"

#include "Features/IModularFeatures.h"
#include "Framework/Application/SlateApplication.h"
#include "Modules/ModuleManager.h"
#include "StridoInputDevice.h"
#include "Windows/WindowsApplication.h"

IMPLEMENT_MODULE(FStridoSDK, StridoSDK)

namespace
{
// The platform application, when the UI layer is up; none otherwise (a
// dedicated server, a test without windows).
FWindowsApplication* GetPlatformApplicationIfSlate()
{
	if (!FSlateApplication::IsInitialized()) { return nullptr; }
	return static_cast<FWindowsApplication*>(FSlateApplication::Get().GetPlatformApplication().get());
}
}

FStridoSDK::~FStridoSDK()
{
	// The feature registry and the message handlers do not own what they
	// list: leave both before this object goes, so neither is left pointing
	// at freed memory after an unload.
	IModularFeatures::Get().UnregisterModularFeature(GetModularFeatureName(), this);
	if (FWindowsApplication* Application = GetPlatformApplicationIfSlate()) { Application->RemoveMessageHandler(*this); }
	StridoDevice.reset();
}

void FStridoSDK::StartStridoSDKModule()
{
	IModularFeatures::Get().RegisterModularFeature(GetModularFeatureName(), this);
}

void FStridoSDK::ShutdownStridoSDKModule()
{
	if (FWindowsApplication* Application = GetPlatformApplicationIfSlate()) { Application->RemoveMessageHandler(*this); }
}

TSharedPtr<IInputDevice> FStridoSDK::CreateInputDevice(const TSharedRef<FGenericApplicationMessageHandler>& InMessageHandler)
{
	return CreateStridoInputDevice(InMessageHandler);
}

TSharedPtr<FStridoInputDevice> FStridoSDK::CreateStridoInputDevice(const TSharedRef<FGenericApplicationMessageHandler>& InMessageHandler)
{
	if (FWindowsApplication* Application = GetPlatformApplicationIfSlate()) { Application->AddMessageHandler(*this); }
	StridoDevice = MakeShared<FStridoInputDevice>(InMessageHandler);
	return StridoDevice;
}

bool FStridoSDK::HandleDeviceChangeMessage(HWND Hwnd, const uint32 Msg, const WPARAM WParam, LPARAM LParam, int32& OutResult)
{
	if (Msg != WM_DEVICECHANGE || (WParam != DBT_DEVNODES_CHANGED && WParam != DBT_DEVICEARRIVAL)) { return false; }

	// Held for the whole call: the attempt must not lose its device midway.
	const TSharedPtr<FStridoInputDevice> Device = StridoDevice;
	if (Device) { Device->HandleDeviceChange(); }
	return true;
}

FStridoSDK& FStridoSDK::GetStridoSDKModule(const FName InModuleName)
{
	return FModuleManager::LoadModuleChecked<FStridoSDK>(InModuleName);
}
