#pragma once

#include "CoreMinimal.h"

#include <string>

class FHidReadScript;

// A HID interface that exists only in this process: tests and the headless
// match plug it into FVirtualHidBus, script what its reads give, and watch
// how the host used it. The hidapi functions list, open and read it like a
// real device.
//
// Game thread only, like the hidapi calls that reach it.
class FVirtualHidDevice
{
public:
	FVirtualHidDevice(uint16 InVendorId, uint16 InProductId, int32 InInterfaceNumber, std::string InPath);
	~FVirtualHidDevice();
	FVirtualHidDevice(const FVirtualHidDevice&) = delete;
	FVirtualHidDevice& operator=(const FVirtualHidDevice&) = delete;

	uint16 GetVendorId() const { return VendorId; }
	uint16 GetProductId() const { return ProductId; }
	int32 GetInterfaceNumber() const { return InterfaceNumber; }
	// The path hid_enumerate lists (narrow text, as hidapi has it).
	const std::string& GetPath() const { return Path; }

	// The script of coming reads, consumed one entry per hid_read, in order.
	// Once it is used up, reads find nothing pending (0).
	// A report: the read copies at most the caller's length of these bytes.
	void QueueReport(const uint8* Bytes, int32 Count);
	void QueueReport(const TArray<uint8>& Bytes) { QueueReport(Bytes.GetData(), Bytes.Num()); }
	// A read that finds nothing pending (0), between reports.
	void QueueNothingPending();
	// A read that fails (-1).
	void QueueReadError();
	int32 NumQueuedReads() const;

	// Takes the device off the bus: enumeration stops listing it, opening it
	// fails, and reads through handles still open fail (-1). Final: plug in a
	// new device to bring one back.
	void Unplug();
	bool IsPluggedIn() const { return bPluggedIn; }

	// How the host used the device.
	int32 GetOpenHandleCount() const { return OpenHandleCount; }
	// The mode last set through hid_set_nonblocking; each opening starts blocking.
	bool IsNonBlocking() const { return bNonBlocking; }
	int32 GetReadCount() const { return ReadCount; }
	SIZE_T GetLastReadLength() const { return LastReadLength; }

	// The hidapi side. Read never waits (a blocking read with nothing pending
	// answers 0 too) and allocates nothing.
	int32 Read(uint8* Data, SIZE_T Length);
	void NoteOpened();
	void NoteClosed();
	void SetNonBlocking(bool bInNonBlocking) { bNonBlocking = bInNonBlocking; }

private:
	const uint16 VendorId;
	const uint16 ProductId;
	const int32 InterfaceNumber;
	const std::string Path;
	TUniquePtr<FHidReadScript> Script;
	bool bPluggedIn = true;
	bool bNonBlocking = false;
	int32 OpenHandleCount = 0;
	int32 ReadCount = 0;
	SIZE_T LastReadLength = 0;
};
