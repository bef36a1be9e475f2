/*
 * Stores a class unchecked and tests it against T in Get, which the conversion and both operators
 * share, so an unrelated class reads as null there.
 */
#pragma once

#include "UObject/Class.h"

// A class reference limited to T and its subclasses.
template <typename T>
class TSubclassOf
{
public:
	TSubclassOf() = default;
	TSubclassOf(UClass* InClass) : Class(InClass) {}

	UClass* Get() const { return Class && Class->IsChildOf(T::StaticClass()) ? Class : nullptr; }
	operator UClass*() const { return Get(); }
	UClass* operator*() const { return Get(); }
	UClass* operator->() const { return Get(); }
	T* GetDefaultObject() const { return Class ? Class->template GetDefaultObject<T>() : nullptr; }

	// Compares the stored classes, not what Get returns.
	friend bool operator==(const TSubclassOf& A, const TSubclassOf& B) { return A.Class == B.Class; }

private:
	UClass* Class = nullptr;
};
