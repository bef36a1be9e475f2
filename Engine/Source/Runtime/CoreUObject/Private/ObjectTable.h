#pragma once

#include "UObject/Object.h"

#include <unordered_map>
#include <vector>

// The table of every live object. A slot's serial number changes whenever
// its object is freed, so weak pointers notice.
struct FObjectSlot
{
	UObject* Object = nullptr;
	int32 SerialNumber = 0;
	bool bReachable = false;
};

class FObjectTable
{
public:
	static FObjectTable& Get();

	void Add(UObject* Object);
	void Remove(UObject* Object);
	UObject* Find(FName Name, const UObject* Outer) const;
	void Rename(UObject* Object, FName OldName);

	// Engine-made names Base_N under one outer: every suffix below the hint
	// is known to be taken, so the search for the lowest free one starts
	// there instead of at 0. Freeing or renaming a Base_N object lowers the
	// hint again.
	int32 GetFirstFreeSuffixHint(FName Base, const UObject* Outer) const;
	void SetFirstFreeSuffixHint(FName Base, const UObject* Outer, int32 Suffix);

	std::vector<FObjectSlot>& GetSlots() { return Slots; }
	int32 NumLive() const { return static_cast<int32>(Slots.size() - FreeSlots.size()); }

private:
	static uint64 NameKey(FName Name, const UObject* Outer);
	void ReleaseSuffixOf(FName Name, const UObject* Outer);

	struct FSuffixHint
	{
		FName Base;
		int32 FirstFree = 0;
	};

	std::vector<FObjectSlot> Slots;
	std::vector<int32> FreeSlots;
	std::unordered_multimap<uint64, UObject*> ByName;
	// By the outer's serial number (0 for none), so that an outer made later
	// in the same slot starts afresh.
	std::unordered_map<int32, std::vector<FSuffixHint>> SuffixHintsByOuter;
	int32 NextSerial = 1;
};

// Aborts the process with a message on the error stream.
[[noreturn]] void ObjectSystemFatal(const FString& Message);

// Depth of events being processed; garbage collection waits for zero.
extern int32 GEventProcessingDepth;
