/*
 * Keeps the virtual HID devices that are plugged in, in plug-in order, and finds them by ids or by
 * path. A device may be unplugged on its own while still listed, so both lookups first sweep out
 * such devices.
 */
#include "Windows/VirtualHidBus.h"

#include "AsciiText.h"
#include "HidDevicePath.h"

FVirtualHidBus& FVirtualHidBus::Get()
{
	static FVirtualHidBus Bus;
	return Bus;
}

TSharedRef<FVirtualHidDevice> FVirtualHidBus::PlugIn(uint16 VendorId, uint16 ProductId, int32 InterfaceNumber, const FString& Path)
{
	std::string DevicePath = Path.ToUtf8();
	if (DevicePath.empty())
	{
		// The serial number rises with each generated path, which keeps devices with equal ids
		// apart. A path given by the caller is used as it stands.
		DevicePath = FHidDevicePath::MakeWindowsPath(VendorId, ProductId, InterfaceNumber,
			FHidDevicePath::MakeVirtualDeviceInstance(NextSerialNumber++));
	}
	TSharedRef<FVirtualHidDevice> Device = MakeShared<FVirtualHidDevice>(VendorId, ProductId, InterfaceNumber, std::move(DevicePath));
	Devices.Add(Device);
	return Device;
}

void FVirtualHidBus::UnplugAll()
{
	for (const TSharedRef<FVirtualHidDevice>& Device : Devices)
	{
		// Marked before the list lets go, since others may still hold the device and must see it
		// as unplugged.
		Device->Unplug();
	}
	Devices.Empty();
}

TArray<TSharedRef<FVirtualHidDevice>> FVirtualHidBus::FindDevices(uint16 VendorId, uint16 ProductId)
{
	DropUnplugged();
	TArray<TSharedRef<FVirtualHidDevice>> Found;
	for (const TSharedRef<FVirtualHidDevice>& Device : Devices)
	{
		// An id of 0 matches any device, as in hid_enumerate.
		if ((VendorId == 0 || Device->GetVendorId() == VendorId) && (ProductId == 0 || Device->GetProductId() == ProductId))
		{
			Found.Add(Device);
		}
	}
	return Found;
}

TSharedPtr<FVirtualHidDevice> FVirtualHidBus::FindByPath(std::string_view Path)
{
	DropUnplugged();
	TSharedPtr<FVirtualHidDevice> IgnoringCase;
	for (const TSharedRef<FVirtualHidDevice>& Device : Devices)
	{
		if (Device->GetPath() == Path)
		{
			return Device;
		}
		// Only the first match that differs in case is kept, and the loop goes on because an exact
		// match further along wins.
		if (!IgnoringCase && FAsciiText::EqualsIgnoringCase(Device->GetPath(), Path))
		{
			IgnoringCase = Device;
		}
	}
	return IgnoringCase;
}

void FVirtualHidBus::DropUnplugged()
{
	Devices.RemoveAll([](const TSharedRef<FVirtualHidDevice>& Device) { return !Device->IsPluggedIn(); });
}
