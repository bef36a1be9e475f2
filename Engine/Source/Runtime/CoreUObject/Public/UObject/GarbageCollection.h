#pragma once

#include "CoreMinimal.h"

class UObject;

// Walks references during garbage collection. A reference to an object that
// is being destroyed is cleared in place; any other is marked reachable.
class FReferenceCollector
{
public:
	virtual ~FReferenceCollector() = default;
	virtual void AddReferencedObject(UObject*& Object) = 0;
	template <typename T>
	void AddReferencedObject(T*& Object) { AddReferencedObject(reinterpret_cast<UObject*&>(Object)); }
	template <typename T>
	void AddReferencedObjects(TArray<T*>& Objects) { for (T*& Object : Objects) { AddReferencedObject(Object); } }
};

// Marks from the roots (rooted objects, class default objects, the reflection
// records) through every reflected reference and AddReferencedObjects, clears
// references to objects being destroyed and frees every object nothing
// reaches. Does nothing when called while an event is being processed.
void CollectGarbage();

// True while a collection runs: events are not delivered then.
extern bool GIsGarbageCollecting;
inline bool IsGarbageCollecting()
{
	return GIsGarbageCollecting;
}

// Number of objects in the object table (for tests).
int32 GetNumLiveObjects();
