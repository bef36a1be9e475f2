#pragma once

#include "CoreMinimal.h"
#include "UObject/Struct.h"

class UFunction;

// The call being made: the function, its object and its parameter block.
struct FFrame
{
	UFunction* Node = nullptr;
	UObject* Object = nullptr;
	uint8* Locals = nullptr;
};

// The native body of a reflected function: reads its parameters from the
// frame's parameter block, runs, and writes the result into the block.
using FNativeFuncPtr = void (*)(UObject* Context, FFrame& Stack, RESULT_DECL);

// A reflected function: its parameters are its properties, laid out in the
// parameter block.
class UFunction : public UStruct
{
	DECLARE_CLASS_INTRINSIC(UFunction, UStruct)

	EFunctionFlags FunctionFlags = FUNC_None;
	FNativeFuncPtr Func = nullptr;
	int32 NumParms = 0;
	int32 ParmsSize = 0;
	int32 ReturnValueOffset = INDEX_NONE;

	bool HasAnyFunctionFlags(uint32 Flags) const { return (FunctionFlags & Flags) != 0; }
	bool HasAllFunctionFlags(uint32 Flags) const { return (FunctionFlags & Flags) == Flags; }
	UFunction* GetSuperFunction() const { return static_cast<UFunction*>(GetSuperStruct()); }
	UProperty* GetReturnProperty() const;

	// Fills a parameter block with each parameter's default (zero, none,
	// false, empty) and destroys it again.
	void InitializeParms(void* Parms) const;
	void DestroyParms(void* Parms) const;
};
