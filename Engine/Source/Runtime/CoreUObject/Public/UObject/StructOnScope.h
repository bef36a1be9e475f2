#pragma once

#include "CoreMinimal.h"
#include "UObject/Class.h"

// A structure value made and filled through the structure's reflection
// record, the way content makes one: it starts at the structure's defaults
// and its fields are reached by their reflected names only. Members outside
// the reflection are invisible here, so a value built field by field keeps
// their defaults whatever the value its fields came from held.
class FStructOnScope
{
public:
	explicit FStructOnScope(const UScriptStruct* InStruct);
	~FStructOnScope();
	FStructOnScope(const FStructOnScope&) = delete;
	FStructOnScope& operator=(const FStructOnScope&) = delete;

	const UScriptStruct* GetStruct() const { return Struct; }
	uint8* GetStructMemory() { return Memory; }
	const uint8* GetStructMemory() const { return Memory; }

	// A reflected field by name. A name the structure does not reflect, or
	// a type of another size, ends the process naming both.
	template <typename T>
	T& Field(const TCHAR* Name) { return *static_cast<T*>(FindFieldValue(Name, sizeof(T))); }

	// Copies each reflected field of Source, a value of the same structure,
	// into this value one by one: taking a value apart and building a new
	// one from the pieces.
	void SetReflectedFieldsFrom(const void* Source);

	// The value as its native type; a type other than the structure's ends
	// the process.
	template <typename T>
	const T& Get() const
	{
		CheckNativeType(TBaseStructure<T>::Get());
		return *reinterpret_cast<const T*>(Memory);
	}

private:
	void* FindFieldValue(const TCHAR* Name, int32 Size);
	void CheckNativeType(const UScriptStruct* NativeStruct) const;

	const UScriptStruct* Struct;
	uint8* Memory;
};
