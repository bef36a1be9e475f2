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

	std::vector<FObjectSlot>& GetSlots() { return Slots; }
	int32 NumLive() const { return static_cast<int32>(Slots.size() - FreeSlots.size()); }

private:
	static uint64 NameKey(FName Name, const UObject* Outer);

	std::vector<FObjectSlot> Slots;
	std::vector<int32> FreeSlots;
	std::unordered_multimap<uint64, UObject*> ByName;
	int32 NextSerial = 1;
};

// Aborts the process with a message on the error stream.
[[noreturn]] void ObjectSystemFatal(const FString& Message);

// Depth of events being processed; garbage collection waits for zero.
extern int32 GEventProcessingDepth;
