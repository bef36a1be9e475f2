/*
 * Queues scripted reads in a ring that starts at Head and runs for Count entries, wrapping past
 * the end of Slots. Push fills the slot after the newest entry and PopInto takes the oldest.
 */
#include "HidReadScript.h"

#include <algorithm>
#include <cstring>

void FHidReadScript::Push(EHidScriptedRead Kind, const uint8* Bytes, int32 ByteCount)
{
	if (Count == Slots.Num())
	{
		Grow();
	}
	// With 8 slots, Head 6 and Count 3, the new entry goes to 9 % 8 = 1.
	FEntry& Entry = Slots[(Head + Count) % Slots.Num()];
	Entry.Kind = Kind;
	if (Bytes != nullptr && ByteCount > 0)
	{
		Entry.Bytes.GetStdVector().assign(Bytes, Bytes + ByteCount);
	}
	else
	{
		Entry.Bytes.Reset();
	}
	++Count;
}

int32 FHidReadScript::PopInto(uint8* Data, SIZE_T Length)
{
	if (Count == 0)
	{
		return 0;
	}
	// The reference outlives the pop because the slot is neither cleared nor moved here.
	const FEntry& Entry = Slots[Head];
	Head = (Head + 1) % Slots.Num();
	--Count;
	switch (Entry.Kind)
	{
	case EHidScriptedRead::Report:
	{
		const SIZE_T Copied = std::min(Length, static_cast<SIZE_T>(Entry.Bytes.Num()));
		if (Copied > 0)
		{
			std::memcpy(Data, Entry.Bytes.GetData(), Copied);
		}
		return static_cast<int32>(Copied);
	}
	case EHidScriptedRead::Error:
		return -1;
	case EHidScriptedRead::NothingPending:
		break;
	}
	return 0;
}

void FHidReadScript::Grow()
{
	TArray<FEntry> Grown;
	Grown.SetNum(std::max(8, Slots.Num() * 2));
	for (int32 Index = 0; Index < Count; ++Index)
	{
		// Unrolls the ring, oldest entry first, so Head can restart at 0.
		Grown[Index] = std::move(Slots[(Head + Index) % Slots.Num()]);
	}
	Slots = std::move(Grown);
	Head = 0;
}
