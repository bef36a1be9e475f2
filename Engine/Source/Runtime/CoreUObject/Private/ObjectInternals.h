#pragma once

#include "UObject/Class.h"
#include "UObject/Object.h"

// Access to an object's identity for the object system itself.
struct FObjectInternals
{
	static void SetClass(UObject* Object, UClass* Class) { Object->ClassPrivate = Class; }
	static void SetOuter(UObject* Object, UObject* Outer);
	static void MarkDestroyed(UObject* Object) { Object->bPendingKill = true; }
};

// Allocates zero-filled memory for an object, files it in the object table
// and runs Constructor on it with the initializer in place.
UObject* AllocateObject(UClass* Class, int32 Size, int32 Alignment, UClass::FConstructor Constructor, UObject* Outer, FName Name,
	EObjectFlags Flags);

// The alignment an object was allocated with (its class's), to be read
// while the class still exists.
size_t GetAllocationAlignment(const UObject* Object);

// Runs the object's destructor and frees its memory.
void FreeObject(UObject* Object, size_t Alignment);
