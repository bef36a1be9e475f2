/*
 * Refers to an object by table index and serial number instead of by address, so a reference
 * outlives its object without dangling.
 */
#include "UObject/WeakObjectPtr.h"

#include "ObjectTable.h"

FWeakObjectPtr& FWeakObjectPtr::operator=(const UObject* Object)
{
	// An object without a table index cannot be tracked and is stored as null.
	if (Object && Object->GetUniqueID() != INDEX_NONE)
	{
		ObjectIndex = Object->GetUniqueID();
		ObjectSerialNumber = Object->GetSerialNumber();
	}
	else
	{
		Reset();
	}
	return *this;
}

UObject* FWeakObjectPtr::GetEvenIfPendingKill() const
{
	if (ObjectIndex == INDEX_NONE) { return nullptr; }
	const std::vector<FObjectSlot>& Slots = FObjectTable::Get().GetSlots();
	if (ObjectIndex >= static_cast<int32>(Slots.size())) { return nullptr; }
	const FObjectSlot& Slot = Slots[static_cast<size_t>(ObjectIndex)];
	// A reference taken at slot 7 with serial 3 reads as null once slot 7 holds serial 4.
	return Slot.Object && Slot.SerialNumber == ObjectSerialNumber ? Slot.Object : nullptr;
}

UObject* FWeakObjectPtr::Get() const
{
	UObject* Object = GetEvenIfPendingKill();
	return Object && !Object->IsPendingKill() ? Object : nullptr;
}
