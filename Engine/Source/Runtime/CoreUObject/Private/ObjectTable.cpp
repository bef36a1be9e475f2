#include "ObjectTable.h"

#include <cstdio>
#include <cstdlib>

int32 GEventProcessingDepth = 0;

void ObjectSystemFatal(const FString& Message)
{
	std::fprintf(stderr, "Fatal error: %s\n", Message.ToUtf8().c_str());
	std::fflush(stderr);
	std::abort();
}

FObjectTable& FObjectTable::Get()
{
	// Never destroyed: objects stay filed (and reachable) until the process
	// ends, whatever the order in which static objects are torn down.
	static FObjectTable* Table = new FObjectTable();
	return *Table;
}

uint64 FObjectTable::NameKey(FName Name, const UObject* Outer)
{
	const uint64 OuterIndex = Outer ? static_cast<uint64>(Outer->GetUniqueID() + 1) : 0;
	return (OuterIndex << 32) | static_cast<uint32>(Name.GetComparisonIndex());
}

void FObjectTable::Add(UObject* Object)
{
	int32 Index;
	if (!FreeSlots.empty())
	{
		Index = FreeSlots.back();
		FreeSlots.pop_back();
	}
	else
	{
		Index = static_cast<int32>(Slots.size());
		Slots.emplace_back();
	}
	FObjectSlot& Slot = Slots[Index];
	Slot.Object = Object;
	Slot.SerialNumber = NextSerial++;
	Slot.bReachable = false;
	Object->SetInternalIndex(Index, Slot.SerialNumber);
	ByName.emplace(NameKey(Object->GetFName(), Object->GetOuter()), Object);
}

void FObjectTable::Remove(UObject* Object)
{
	const int32 Index = Object->GetUniqueID();
	if (Index < 0 || Index >= static_cast<int32>(Slots.size()) || Slots[Index].Object != Object) { return; }
	auto Range = ByName.equal_range(NameKey(Object->GetFName(), Object->GetOuter()));
	for (auto It = Range.first; It != Range.second; ++It)
	{
		if (It->second == Object) { ByName.erase(It); break; }
	}
	Slots[Index] = FObjectSlot{};
	FreeSlots.push_back(Index);
}

UObject* FObjectTable::Find(FName Name, const UObject* Outer) const
{
	auto Range = ByName.equal_range(NameKey(Name, Outer));
	for (auto It = Range.first; It != Range.second; ++It)
	{
		if (It->second->GetFName() == Name && It->second->GetOuter() == Outer) { return It->second; }
	}
	return nullptr;
}

void FObjectTable::Rename(UObject* Object, FName OldName)
{
	auto Range = ByName.equal_range(NameKey(OldName, Object->GetOuter()));
	for (auto It = Range.first; It != Range.second; ++It)
	{
		if (It->second == Object) { ByName.erase(It); break; }
	}
	ByName.emplace(NameKey(Object->GetFName(), Object->GetOuter()), Object);
}
