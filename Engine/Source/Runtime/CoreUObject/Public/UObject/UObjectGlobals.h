#pragma once

#include "CoreMinimal.h"
#include "UObject/Class.h"
#include "UObject/Object.h"

class UPackage;

// What the object under construction is: read by UObject's constructor, so
// the class, name, outer and flags are in place before any constructor body
// of the class runs.
class FObjectInitializer
{
public:
	UObject* GetObj() const { return Object; }
	UClass* GetClass() const { return Class; }

	// The initializer of the innermost object now being constructed.
	static FObjectInitializer& Get();

	UObject* Object = nullptr;
	UClass* Class = nullptr;
	UObject* Outer = nullptr;
	FName Name;
	EObjectFlags Flags = RF_NoFlags;
};

// Makes an object of Class (T or a subclass of it) in zero-filled memory.
// A name already taken in that outer gives a distinct object under a unique
// name; no name gives "<Class>_<n>". None when Class is not a T.
UObject* StaticConstructObject(UClass* Class, UObject* Outer, FName Name, EObjectFlags Flags);

template <typename T>
T* NewObject(UObject* Outer, UClass* Class, FName Name = NAME_None, EObjectFlags Flags = RF_NoFlags)
{
	if (!Class || !Class->IsChildOf(T::StaticClass())) { return nullptr; }
	return static_cast<T*>(StaticConstructObject(Class, Outer, Name, Flags));
}
template <typename T>
T* NewObject(UObject* Outer = nullptr)
{
	return static_cast<T*>(StaticConstructObject(T::StaticClass(), Outer, NAME_None, RF_NoFlags));
}

// Finds an object by outer and name, or by its full path when Outer is none
// ("/Script/Engine.Actor").
UObject* StaticFindObject(UClass* Class, UObject* Outer, const FString& NameOrPath);
template <typename T>
T* FindObject(UObject* Outer, const TCHAR* NameOrPath)
{
	return Cast<T>(StaticFindObject(T::StaticClass(), Outer, FString(NameOrPath)));
}

// The package of a module's reflected types, e.g. "/Script/Engine".
UPackage* FindOrCreateScriptPackage(const TCHAR* PackageName);
// The transient package that holds objects without an outer.
UPackage* GetTransientPackage();

// Builds the reflection of every type queued by static registration, then
// constructs each class default object. Harmless when repeated.
void ProcessNewlyLoadedUObjects();

// Every live object of Class or a subclass (objects being destroyed included
// only when asked).
TArray<UObject*> GetObjectsOfClass(const UClass* Class, bool bIncludePendingKill = false);

template <typename T>
class TObjectRange
{
public:
	TObjectRange() : Objects(GetObjectsOfClass(T::StaticClass())) {}
	auto begin() const { return reinterpret_cast<T* const*>(Objects.GetData()); }
	auto end() const { return reinterpret_cast<T* const*>(Objects.GetData()) + Objects.Num(); }

private:
	TArray<UObject*> Objects;
};
