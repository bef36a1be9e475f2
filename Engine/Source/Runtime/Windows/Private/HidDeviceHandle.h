#pragma once

#include "CoreMinimal.h"
#include "HidRawApi.h"
#include "Windows/VirtualHidDevice.h"

// What a hid_device from hid_open_path stands for: a virtual device, or a
// real one opened through the loaded library (kept with the handle, so it is
// closed through the library that opened it).
struct hid_device_
{
	TSharedPtr<FVirtualHidDevice> Virtual;
	hid_device* Real = nullptr;
	const FHidRawApi* RealApi = nullptr;
};
