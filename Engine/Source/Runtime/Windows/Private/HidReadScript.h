#pragma once

#include "CoreMinimal.h"

// What one read of a virtual HID device gives.
enum class EHidScriptedRead : uint8
{
	Report,
	NothingPending,
	Error,
};

// The reads a test has lined up for a virtual device, oldest first, kept in a
// ring whose slots keep their storage: once the ring has grown to the depth a
// test uses, queuing and reading allocate nothing.
class FHidReadScript
{
public:
	// Bytes may be null when Count is 0; they are copied.
	void Push(EHidScriptedRead Kind, const uint8* Bytes, int32 Count);

	// Takes the next read and answers what hid_read answers: the number of
	// report bytes copied (at most Length; the rest of a longer report is
	// dropped, as a short read of a HID report drops it), 0 for nothing
	// pending or an empty script, -1 for an error.
	int32 PopInto(uint8* Data, SIZE_T Length);

	int32 Num() const { return Count; }
	void Empty() { Head = 0; Count = 0; }

private:
	struct FEntry
	{
		EHidScriptedRead Kind = EHidScriptedRead::NothingPending;
		TArray<uint8> Bytes;
	};

	void Grow();

	TArray<FEntry> Slots;
	int32 Head = 0;
	int32 Count = 0;
};
