#pragma once

#include "CoreMinimal.h"

#include <hidapi/hidapi.h>

#include <string>

// Builds the device lists hid_enumerate hands out. Every node and string is
// allocated here and released by Free, never by the system library, so a
// list may mix real and virtual devices.
class FHidDeviceInfoList
{
public:
	// Strings of Source (may be null) are copied; missing ones become empty.
	void Append(const std::string& Path, uint16 VendorId, uint16 ProductId, int32 InterfaceNumber, const hid_device_info* Source);

	// The list, or null when nothing was appended; the caller owns it.
	hid_device_info* Release();

	static void Free(hid_device_info* List);

private:
	hid_device_info* Head = nullptr;
	hid_device_info* Tail = nullptr;
};
