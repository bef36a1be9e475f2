#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

class UClass;
class UFunction;

// The function a generated event wrapper calls, found by name once for the
// class of the object it last ran on instead of on every call. Anything that
// can change which function a class finds under a name (a function added to
// a class, a class given a parent) moves the generation of the function
// tables on, and a cache from an older generation finds again. Script
// overrides are looked up by the call itself, so they need nothing here.
class FFunctionLookupCache
{
public:
	// As Target->FindFunctionChecked(Name).
	UFunction* Find(const UObject* Target, FName Name)
	{
		if (Target->GetClass() == Class && Generation == GetFunctionTablesGeneration()) { return Function; }
		return FindAndKeep(Target, Name);
	}

	static uint64 GetFunctionTablesGeneration() { return FunctionTablesGeneration; }
	static void NoteFunctionTablesChanged() { ++FunctionTablesGeneration; }

private:
	UFunction* FindAndKeep(const UObject* Target, FName Name);

	// Starts above every cache's 0, so a fresh cache always finds first.
	static inline uint64 FunctionTablesGeneration = 1;

	const UClass* Class = nullptr;
	UFunction* Function = nullptr;
	uint64 Generation = 0;
};
