/*
 * Plays the device side of a HID interface from a script: the Queue methods append entries, and
 * each Read on a plugged-in device takes the next one, so queuing order is the order the host
 * sees. Nothing sets bPluggedIn back to true, so unplugging is final.
 */
#include "Windows/VirtualHidDevice.h"

#include "HidReadScript.h"

FVirtualHidDevice::FVirtualHidDevice(uint16 InVendorId, uint16 InProductId, int32 InInterfaceNumber, std::string InPath)
	: VendorId(InVendorId)
	, ProductId(InProductId)
	, InterfaceNumber(InInterfaceNumber)
	, Path(std::move(InPath))
	, Script(MakeUnique<FHidReadScript>())
{
}

FVirtualHidDevice::~FVirtualHidDevice() = default;

void FVirtualHidDevice::QueueReport(const uint8* Bytes, int32 Count)
{
	Script->Push(EHidScriptedRead::Report, Bytes, Count);
}

void FVirtualHidDevice::QueueNothingPending()
{
	Script->Push(EHidScriptedRead::NothingPending, nullptr, 0);
}

void FVirtualHidDevice::QueueReadError()
{
	Script->Push(EHidScriptedRead::Error, nullptr, 0);
}

int32 FVirtualHidDevice::NumQueuedReads() const
{
	return Script->Num();
}

void FVirtualHidDevice::Unplug()
{
	bPluggedIn = false;
	Script->Empty();
}

int32 FVirtualHidDevice::Read(uint8* Data, SIZE_T Length)
{
	// Counted before the checks, so failed reads also show in the count and the last length.
	++ReadCount;
	LastReadLength = Length;
	if (!bPluggedIn || (Data == nullptr && Length > 0))
	{
		return -1;
	}
	return Script->PopInto(Data, Length);
}

void FVirtualHidDevice::NoteOpened()
{
	++OpenHandleCount;
	bNonBlocking = false;
}

void FVirtualHidDevice::NoteClosed()
{
	// An unmatched close leaves the count at 0 instead of taking it negative.
	if (OpenHandleCount > 0)
	{
		--OpenHandleCount;
	}
}
