#pragma once

#include "CoreMinimal.h"
#include "Windows/VirtualHidDevice.h"

#include <string_view>

// The virtual HID devices plugged into this process. hid_enumerate lists them
// after the real devices, in the order they were plugged in; hid_open_path
// opens them by path.
//
// Game thread only.
class FVirtualHidBus
{
public:
	static FVirtualHidBus& Get();

	// Plugs in an interface and answers the handle a test scripts it through.
	// Path is what enumeration lists and opening accepts, in any case; when
	// empty, the Windows form is made from the ids and the interface number,
	// e.g. \\?\hid#vid_3f5b&pid_0001&mi_04#2&00000001&0&0000#{...} (no "&mi_"
	// part when InterfaceNumber is negative, as for a single-interface device).
	TSharedRef<FVirtualHidDevice> PlugIn(uint16 VendorId, uint16 ProductId, int32 InterfaceNumber, const FString& Path = FString());

	// Unplugs every device: a clean bus for the next test.
	void UnplugAll();

	// Plugged devices in plug-in order; a vendor or product id of 0 matches any.
	TArray<TSharedRef<FVirtualHidDevice>> FindDevices(uint16 VendorId, uint16 ProductId);

	// The plugged device with this path, or null. A device whose path matches
	// exactly wins over one that matches only when case is ignored.
	TSharedPtr<FVirtualHidDevice> FindByPath(std::string_view Path);

private:
	// Forgets devices that were unplugged through their handle.
	void DropUnplugged();

	TArray<TSharedRef<FVirtualHidDevice>> Devices;
	uint32 NextSerialNumber = 1;
};
