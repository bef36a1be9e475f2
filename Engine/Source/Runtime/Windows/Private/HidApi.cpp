// The hidapi functions that plug-ins call (declared by <hidapi/hidapi.h>).
// They serve the machine's real devices through the system's hidapi, loaded
// at run time, and the virtual devices of FVirtualHidBus, and they list every
// device under a Windows-form path (see FHidDevicePath), since code written
// for Windows picks devices by the parts of such paths.

#include "HidDeviceHandle.h"
#include "HidDeviceInfoList.h"
#include "HidDevicePath.h"
#include "Windows/HidRawLibrary.h"
#include "Windows/VirtualHidBus.h"

#include <hidapi/hidapi.h>

namespace
{
void AppendRealDevices(const FHidRawApi& Api, unsigned short VendorId, unsigned short ProductId, FHidDeviceInfoList& OutList)
{
	hid_device_info* RealList = Api.Enumerate(VendorId, ProductId);
	for (const hid_device_info* Info = RealList; Info != nullptr; Info = Info->next)
	{
		if (Info->path == nullptr)
		{
			continue;
		}
		const std::string Path = FHidDevicePath::MakeWindowsPath(Info->vendor_id, Info->product_id, Info->interface_number,
			FHidDevicePath::MakeRealDeviceInstance(Info->path));
		OutList.Append(Path, Info->vendor_id, Info->product_id, Info->interface_number, Info);
	}
	Api.FreeEnumeration(RealList);
}

void AppendVirtualDevices(unsigned short VendorId, unsigned short ProductId, FHidDeviceInfoList& OutList)
{
	for (const TSharedRef<FVirtualHidDevice>& Device : FVirtualHidBus::Get().FindDevices(VendorId, ProductId))
	{
		OutList.Append(Device->GetPath(), Device->GetVendorId(), Device->GetProductId(), Device->GetInterfaceNumber(), nullptr);
	}
}

hid_device* OpenRealDevice(const char* Path)
{
	const FHidRawApi* Api = FHidRawLibrary::Get().GetApi();
	std::string RealPath;
	if (Api == nullptr || !FHidDevicePath::DecodeRealPath(Path, RealPath))
	{
		return nullptr;
	}
	hid_device* Real = Api->OpenPath(RealPath.c_str());
	if (Real == nullptr)
	{
		return nullptr;
	}
	return new hid_device_{nullptr, Real, Api};
}
}

// Real devices failing to start is not an error: there are then no real
// devices, and virtual ones still work.
int hid_init(void)
{
	if (const FHidRawApi* Api = FHidRawLibrary::Get().GetApi())
	{
		Api->Init();
	}
	return 0;
}

int hid_exit(void)
{
	if (const FHidRawApi* Api = FHidRawLibrary::Get().GetApi())
	{
		Api->Exit();
	}
	return 0;
}

// Real devices first, in the system library's order, then virtual devices in
// plug-in order. Null when there is none.
hid_device_info* hid_enumerate(unsigned short vendor_id, unsigned short product_id)
{
	FHidDeviceInfoList List;
	if (const FHidRawApi* Api = FHidRawLibrary::Get().GetApi())
	{
		AppendRealDevices(*Api, vendor_id, product_id, List);
	}
	AppendVirtualDevices(vendor_id, product_id, List);
	return List.Release();
}

void hid_free_enumeration(hid_device_info* devs)
{
	FHidDeviceInfoList::Free(devs);
}

// Paths are matched in any case, as Windows paths are.
hid_device* hid_open_path(const char* path)
{
	if (path == nullptr)
	{
		return nullptr;
	}
	if (TSharedPtr<FVirtualHidDevice> Device = FVirtualHidBus::Get().FindByPath(path))
	{
		Device->NoteOpened();
		return new hid_device_{Device, nullptr, nullptr};
	}
	return OpenRealDevice(path);
}

int hid_set_nonblocking(hid_device* dev, int nonblock)
{
	if (dev == nullptr)
	{
		return -1;
	}
	if (dev->Virtual)
	{
		dev->Virtual->SetNonBlocking(nonblock != 0);
		return 0;
	}
	return dev->RealApi->SetNonBlocking(dev->Real, nonblock);
}

int hid_read(hid_device* dev, unsigned char* data, size_t length)
{
	if (dev == nullptr)
	{
		return -1;
	}
	if (dev->Virtual)
	{
		return dev->Virtual->Read(data, length);
	}
	return dev->RealApi->Read(dev->Real, data, length);
}

void hid_close(hid_device* dev)
{
	if (dev == nullptr)
	{
		return;
	}
	if (dev->Virtual)
	{
		dev->Virtual->NoteClosed();
	}
	else
	{
		dev->RealApi->Close(dev->Real);
	}
	delete dev;
}
