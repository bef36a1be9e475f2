/*
 * Frees objects that no root leads to, by mark and sweep over the object table. CollectGarbage
 * clears the marks, marks the roots and drains a work list that follows classes, outers and
 * reflected references. Whatever stays unmarked then goes through BeginDestroy, FinishDestroy,
 * removal from the table and freeing, each stage finishing for the whole batch before the next
 * starts.
 */
#include "UObject/GarbageCollection.h"

#include "ObjectInternals.h"
#include "ObjectTable.h"
#include "UObject/Class.h"
#include "UObject/UnrealType.h"

#include <vector>

bool GIsGarbageCollecting = false;

namespace
{

class FMarkingCollector final : public FReferenceCollector
{
public:
	explicit FMarkingCollector(std::vector<FObjectSlot>& InSlots) : Slots(InSlots) {}

	void AddReferencedObject(UObject*& Object) override
	{
		if (!Object) { return; }
		if (Object->IsPendingKill())
		{
			// The reference is taken by address so that the holder's own pointer is cleared here.
			Object = nullptr;
			return;
		}
		Mark(Object);
	}

	void Mark(UObject* Object)
	{
		FObjectSlot& Slot = Slots[static_cast<size_t>(Object->GetUniqueID())];
		// An object enters the work list once, so reference cycles end.
		if (Slot.bReachable) { return; }
		Slot.bReachable = true;
		Pending.push_back(Object);
	}

	void Drain()
	{
		while (!Pending.empty())
		{
			UObject* Object = Pending.back();
			Pending.pop_back();
			VisitObject(Object);
		}
	}

private:
	void VisitObject(UObject* Object)
	{
		// An object keeps its class and its outer alive.
		if (UObject* Class = Object->GetClass()) { Mark(Class); }
		if (UObject* Outer = Object->GetOuter()) { Mark(Outer); }
		if (UClass* Class = Object->GetClass())
		{
			for (UProperty* Property : Class->GetAllProperties())
			{
				if (Property->ContainsObjectReference()) { Property->VisitReferences(Property->ContainerPtrToValuePtr(Object), *this); }
			}
		}
		Object->AddReferencedObjects(*this);
	}

	std::vector<FObjectSlot>& Slots;
	std::vector<UObject*> Pending;
};

bool IsRoot(const UObject* Object)
{
	return Object->IsRooted() || Object->HasAnyFlags(RF_ClassDefaultObject);
}
}

int32 GetNumLiveObjects()
{
	return FObjectTable::Get().NumLive();
}

void CollectGarbage()
{
	// Running events may hold objects in local variables that no root leads to, so the request is
	// dropped, not queued.
	if (GIsGarbageCollecting || GEventProcessingDepth > 0) { return; }
	GIsGarbageCollecting = true;
	std::vector<FObjectSlot>& Slots = FObjectTable::Get().GetSlots();
	for (FObjectSlot& Slot : Slots) { Slot.bReachable = false; }

	FMarkingCollector Collector(Slots);
	for (FObjectSlot& Slot : Slots)
	{
		if (Slot.Object && IsRoot(Slot.Object) && !Slot.Object->IsPendingKill()) { Collector.Mark(Slot.Object); }
	}
	Collector.Drain();

	std::vector<UObject*> Unreachable;
	for (FObjectSlot& Slot : Slots)
	{
		if (Slot.Object && !Slot.bReachable) { Unreachable.push_back(Slot.Object); }
	}
	for (UObject* Object : Unreachable)
	{
		FObjectInternals::MarkDestroyed(Object);
		Object->SetFlags(RF_BeginDestroyed);
		Object->BeginDestroy();
	}
	for (UObject* Object : Unreachable)
	{
		Object->SetFlags(RF_FinishDestroyed);
		Object->FinishDestroy();
	}
	// Every dying object leaves the table before any is freed: filing an
	// object reads its outer and its class, which may be dying too.
	std::vector<size_t> Alignments;
	Alignments.reserve(Unreachable.size());
	for (UObject* Object : Unreachable)
	{
		// Read now because the object's class may be in the same batch and be freed before it.
		Alignments.push_back(GetAllocationAlignment(Object));
		FObjectTable::Get().Remove(Object);
	}
	for (size_t Index = 0; Index < Unreachable.size(); ++Index) { FreeObject(Unreachable[Index], Alignments[Index]); }
	GIsGarbageCollecting = false;
}
