#pragma once

#include "CoreMinimal.h"

#include <string>
#include <string_view>

// Device paths in the form Windows gives HID interfaces:
//   \\?\hid#vid_3f5b&pid_0001&mi_04#<instance>#{4d1e55b2-f16f-11cf-88cb-001111000030}
// Code written for Windows finds a device by the vid_, pid_ and mi_ parts, so
// every device is listed under such a path. A real device's instance part
// carries its hidraw path in hex ("1&<hex>&0&0000"), which is how opening maps
// it back; a virtual device's carries a serial number ("2&<8 hex digits>&0&0000").
class FHidDevicePath
{
public:
	// Without the "&mi_" part when InterfaceNumber is negative.
	static std::string MakeWindowsPath(uint16 VendorId, uint16 ProductId, int32 InterfaceNumber, std::string_view Instance);
	static std::string MakeRealDeviceInstance(std::string_view RealPath);
	static std::string MakeVirtualDeviceInstance(uint32 SerialNumber);

	// The hidraw path a real device's Windows-form path stands for, read in
	// any case. False for any other text.
	static bool DecodeRealPath(std::string_view WindowsPath, std::string& OutRealPath);
};
