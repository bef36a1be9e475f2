/*
 * Keeps each object in a numbered slot and in an index by name and outer. Add and Remove update
 * both together, and freed slots are used again under a new serial number. Beside them are hints
 * for the lowest free numeric suffix under each outer, which object naming reads and raises, and
 * which Remove and Rename lower when a numbered name comes free.
 */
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
	// The outer's slot index plus one fills the upper half, leaving 0 for no outer: slot 4 with
	// name index 7 gives 5 in the upper half and 7 in the lower. Keys may collide, so Find
	// compares name and outer as well.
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
	// Serials count up across all slots, so a reused slot can be told from its earlier use.
	Slot.SerialNumber = NextSerial++;
	Slot.bReachable = false;
	Object->SetInternalIndex(Index, Slot.SerialNumber);
	ByName.emplace(NameKey(Object->GetFName(), Object->GetOuter()), Object);
}

void FObjectTable::Remove(UObject* Object)
{
	const int32 Index = Object->GetUniqueID();
	// Makes a second removal harmless. FreeObject relies on this, as the collector removes objects
	// before it and the destructor does so after it.
	if (Index < 0 || Index >= static_cast<int32>(Slots.size()) || Slots[Index].Object != Object) { return; }
	auto Range = ByName.equal_range(NameKey(Object->GetFName(), Object->GetOuter()));
	for (auto It = Range.first; It != Range.second; ++It)
	{
		// Other objects may share the key, so only this object's entry goes. The loop must stop
		// there, because erasing invalidates the iterator.
		if (It->second == Object) { ByName.erase(It); break; }
	}
	ReleaseSuffixOf(Object->GetFName(), Object->GetOuter());
	SuffixHintsByOuter.erase(Object->GetSerialNumber());
	// The object's own index and serial number are left alone, so objects inside it can still
	// compute their key when they are removed later.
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

// The object must already carry its new name, while OldName finds the entry to drop. Slot and
// serial number stay the same, so weak pointers still match.
void FObjectTable::Rename(UObject* Object, FName OldName)
{
	auto Range = ByName.equal_range(NameKey(OldName, Object->GetOuter()));
	for (auto It = Range.first; It != Range.second; ++It)
	{
		if (It->second == Object) { ByName.erase(It); break; }
	}
	ReleaseSuffixOf(OldName, Object->GetOuter());
	ByName.emplace(NameKey(Object->GetFName(), Object->GetOuter()), Object);
}

namespace
{
int32 SerialOf(const UObject* Outer)
{
	// Serial numbers start at 1, which leaves 0 free to stand for no outer.
	return Outer ? Outer->GetSerialNumber() : 0;
}

// The N of a name Base_N as the engine writes them (decimal, no leading
// zeros), or -1 with the base left alone.
int32 ReadSuffix(const FString& Name, FString& OutBase)
{
	// For Actor_12 the scan stops at index 5, giving two digits, base Actor and suffix 12.
	// Actor_07 is refused because the engine would write Actor_7. At most nine digits are read,
	// which always fit in an int32.
	int32 Underscore = Name.Len() - 1;
	while (Underscore >= 0 && Name[Underscore] >= u'0' && Name[Underscore] <= u'9') { --Underscore; }
	const int32 NumDigits = Name.Len() - 1 - Underscore;
	if (Underscore < 0 || Name[Underscore] != u'_' || NumDigits == 0 || NumDigits > 9) { return -1; }
	if (NumDigits > 1 && Name[Underscore + 1] == u'0') { return -1; }
	int32 Suffix = 0;
	for (int32 Index = Underscore + 1; Index < Name.Len(); ++Index) { Suffix = Suffix * 10 + (Name[Index] - u'0'); }
	OutBase = Name.Left(Underscore);
	return Suffix;
}
}

int32 FObjectTable::GetFirstFreeSuffixHint(FName Base, const UObject* Outer) const
{
	const auto Hints = SuffixHintsByOuter.find(SerialOf(Outer));
	// Zero is a correct hint when nothing is known, since there are no suffixes below it to be
	// wrong about.
	if (Hints == SuffixHintsByOuter.end()) { return 0; }
	for (const FSuffixHint& Hint : Hints->second)
	{
		if (Hint.Base == Base) { return Hint.FirstFree; }
	}
	return 0;
}

void FObjectTable::SetFirstFreeSuffixHint(FName Base, const UObject* Outer, int32 Suffix)
{
	std::vector<FSuffixHint>& Hints = SuffixHintsByOuter[SerialOf(Outer)];
	for (FSuffixHint& Hint : Hints)
	{
		if (Hint.Base == Base)
		{
			Hint.FirstFree = Suffix;
			return;
		}
	}
	Hints.push_back(FSuffixHint{Base, Suffix});
}

void FObjectTable::ReleaseSuffixOf(FName Name, const UObject* Outer)
{
	const auto Hints = SuffixHintsByOuter.find(SerialOf(Outer));
	if (Hints == SuffixHintsByOuter.end()) { return; }
	FString BaseText;
	const int32 Suffix = ReadSuffix(Name.ToString(), BaseText);
	if (Suffix < 0) { return; }
	const FName Base(*BaseText);
	for (FSuffixHint& Hint : Hints->second)
	{
		// The hint only moves down here. With a hint of 5, freeing Actor_2 sets it to 2, while
		// freeing Actor_7 leaves it, as 7 was never claimed to be taken.
		if (Hint.Base == Base && Suffix < Hint.FirstFree) { Hint.FirstFree = Suffix; }
	}
}
