#pragma once

#include "CoreMinimal.h"
#include "IInputDeviceModule.h"
#include "Windows/IWindowsMessageHandler.h"

class FStridoInputDevice;

// The treadmill plug-in's module: an input-device provider that makes the
// treadmill device on the engine's first device poll and keeps it, and a
// Windows message handler that starts a new search when a USB device
// arrives after the device's own timed retries are used up.
class FStridoSDK : public IInputDeviceModule, public IWindowsMessageHandler
{
public:
	static constexpr const TCHAR* ModuleName = u"StridoSDK";

	~FStridoSDK() override;

	void StartupModule() override { StartStridoSDKModule(); }
	void PreUnloadCallback() override {}
	void PostLoadCallback() override {}
	void ShutdownModule() override { ShutdownStridoSDKModule(); }
	bool SupportsDynamicReloading() override { return true; }
	bool SupportsAutomaticShutdown() override { return true; }
	bool IsGameModule() const override { return false; }

	TSharedPtr<IInputDevice> CreateInputDevice(const TSharedRef<FGenericApplicationMessageHandler>& InMessageHandler) override;

	bool ProcessMessage(HWND Hwnd, uint32 Msg, WPARAM WParam, LPARAM LParam, int32& OutResult) override
	{
		return HandleDeviceChangeMessage(Hwnd, Msg, WParam, LParam, OutResult);
	}

	// Offers the module as an "InputDevice" provider.
	void StartStridoSDKModule();

	// Stops listening to Windows messages; the device lives on until the
	// module object goes.
	void ShutdownStridoSDKModule();

	// Listens to Windows messages (when the UI layer is up), makes the device
	// and keeps it, releasing any device made before.
	TSharedPtr<FStridoInputDevice> CreateStridoInputDevice(const TSharedRef<FGenericApplicationMessageHandler>& InMessageHandler);

	// A device change (a device arrived, or the device tree changed) answers
	// true and, once the device's timed retries are used up and the treadmill
	// is not open, makes one discovery attempt. Every other message answers
	// false. OutResult is never touched.
	bool HandleDeviceChangeMessage(HWND Hwnd, uint32 Msg, WPARAM WParam, LPARAM LParam, int32& OutResult);

	// The module, loaded first when it is not loaded yet.
	static FStridoSDK& GetStridoSDKModule(const FName InModuleName = FName(ModuleName));

	// The treadmill device made for the engine; the engine's list of input
	// devices holds it too.
	TSharedPtr<FStridoInputDevice> StridoDevice;
};
