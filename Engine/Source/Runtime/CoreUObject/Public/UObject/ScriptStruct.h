#pragma once

#include "CoreMinimal.h"
#include "UObject/Struct.h"

// Operations on a native structure's values, made from its C++ type.
struct FStructOps
{
	void (*Construct)(void* Value) = nullptr;
	void (*Destruct)(void* Value) = nullptr;
	void (*Copy)(void* Destination, const void* Source) = nullptr;
};

// The record of a native structure (USTRUCT or a hand-made core type).
class UScriptStruct : public UStruct
{
	DECLARE_CLASS_INTRINSIC(UScriptStruct, UStruct)

	FStructOps Ops;
};
