/*
 * Builds and frees linked lists of hid_device_info on the C heap. Append copies a device into a
 * new node and links it at the tail, so the list keeps the order of the calls; Release hands the
 * chain to the caller, who gives it back through Free. Allocation and release must stay paired as
 * malloc or calloc with free.
 */
#include "HidDeviceInfoList.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>

namespace
{
wchar_t* CopyWide(const wchar_t* Text)
{
	const wchar_t* Source = Text != nullptr ? Text : L"";
	const size_t Count = std::wcslen(Source) + 1;
	wchar_t* Copy = static_cast<wchar_t*>(std::malloc(Count * sizeof(wchar_t)));
	if (Copy != nullptr)
	{
		std::memcpy(Copy, Source, Count * sizeof(wchar_t));
	}
	return Copy;
}

char* CopyNarrow(const std::string& Text)
{
	char* Copy = static_cast<char*>(std::malloc(Text.size() + 1));
	if (Copy != nullptr)
	{
		std::memcpy(Copy, Text.c_str(), Text.size() + 1);
	}
	return Copy;
}
}

void FHidDeviceInfoList::Append(const std::string& Path, uint16 VendorId, uint16 ProductId, int32 InterfaceNumber, const hid_device_info* Source)
{
	// Zeroed memory leaves next null, which ends the list at this node.
	hid_device_info* Info = static_cast<hid_device_info*>(std::calloc(1, sizeof(hid_device_info)));
	if (Info == nullptr)
	{
		// Out of memory drops this device only; the nodes already linked stay valid.
		return;
	}
	Info->path = CopyNarrow(Path);
	Info->vendor_id = VendorId;
	Info->product_id = ProductId;
	Info->interface_number = InterfaceNumber;
	Info->serial_number = CopyWide(Source ? Source->serial_number : nullptr);
	Info->manufacturer_string = CopyWide(Source ? Source->manufacturer_string : nullptr);
	Info->product_string = CopyWide(Source ? Source->product_string : nullptr);
	Info->release_number = Source ? Source->release_number : 0;
	Info->usage_page = Source ? Source->usage_page : 0;
	Info->usage = Source ? Source->usage : 0;
	Info->bus_type = Source ? Source->bus_type : HID_API_BUS_USB;
	if (Tail != nullptr)
	{
		Tail->next = Info;
	}
	else
	{
		Head = Info;
	}
	Tail = Info;
}

hid_device_info* FHidDeviceInfoList::Release()
{
	hid_device_info* List = Head;
	// Forgetting the nodes makes a later Append start a new list instead of writing into one the
	// caller may have freed.
	Head = nullptr;
	Tail = nullptr;
	return List;
}

void FHidDeviceInfoList::Free(hid_device_info* List)
{
	while (List != nullptr)
	{
		// Read before the node is freed, since the node holds the link.
		hid_device_info* Next = List->next;
		std::free(List->path);
		std::free(List->serial_number);
		std::free(List->manufacturer_string);
		std::free(List->product_string);
		std::free(List);
		List = Next;
	}
}
