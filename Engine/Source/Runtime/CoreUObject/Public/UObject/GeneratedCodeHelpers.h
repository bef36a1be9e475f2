#pragma once

#include "UObject/Class.h"
#include "UObject/NoExportTypes.h"
#include "UObject/Package.h"
#include "UObject/PropertyFactory.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/ScriptDelegates.h"
#include "UObject/UnrealType.h"

#include <cstddef>

// Building blocks of the reflection glue that the header tool writes.
// Nothing here is meant to be called by hand.
namespace UE4CodeGen
{
struct FClassParams
{
	const TCHAR* PackageName;
	const TCHAR* Name;
	const TCHAR* CppName;
	UClass* (*SuperClass)();
	EClassFlags OwnFlags;
	const TCHAR* ConfigName;
	uint32 Checksum;
	int32 Size;
	int32 Alignment;
	UClass::FConstructor Constructor;
};

// Makes the class record and links its super (whose record is built first);
// Slot is set before the super is asked for, so references between classes
// that are being built meet a record, never a recursion.
UClass* ConstructClassHeader(UClass*& Slot, const FClassParams& Params);

struct FStructParams
{
	const TCHAR* PackageName;
	const TCHAR* Name;
	const TCHAR* CppName;
	UScriptStruct* (*SuperStruct)();
	int32 Size;
	int32 Alignment;
	FStructOps Ops;
};
UScriptStruct* ConstructStructHeader(UScriptStruct*& Slot, const FStructParams& Params);

template <typename T>
FStructOps MakeStructOps()
{
	FStructOps Ops;
	Ops.Construct = [](void* Value) { new (Value) T(); };
	Ops.Destruct = [](void* Value) { static_cast<T*>(Value)->~T(); };
	Ops.Copy = [](void* Destination, const void* Source) { *static_cast<T*>(Destination) = *static_cast<const T*>(Source); };
	return Ops;
}

struct FEnumValue
{
	const TCHAR* Name;
	int64 Value;
};
UEnum* ConstructEnum(UEnum*& Slot, const TCHAR* PackageName, const TCHAR* Name, UEnum::ECppForm CppForm,
	std::initializer_list<FEnumValue> Values);

UFunction* AddFunction(UObject* Outer, const TCHAR* Name, EFunctionFlags Flags, FNativeFuncPtr Func, int32 ParmsSize, int32 ParmsAlignment);
// The signature record of a dynamic delegate type, held by its package.
UFunction* AddDelegateSignature(const TCHAR* PackageName, const TCHAR* Name, int32 ParmsSize, int32 ParmsAlignment);
void AddProperty(UStruct* Owner, UProperty* Property);
// Counts the parameters, finds the result and marks out parameters.
void FinishFunction(UFunction* Function);

// Queues a type for ProcessNewlyLoadedUObjects (made by static initialisers).
struct FRegisterCompiledInClass
{
	explicit FRegisterCompiledInClass(UClass* (*StaticClassFunction)());
};
struct FRegisterCompiledInStruct
{
	explicit FRegisterCompiledInStruct(UScriptStruct* (*StaticStructFunction)());
};
struct FRegisterCompiledInEnum
{
	explicit FRegisterCompiledInEnum(UEnum* (*StaticEnumFunction)());
};
struct FRegisterCompiledInDelegate
{
	explicit FRegisterCompiledInDelegate(UFunction* (*SignatureFunction)());
};

// Runs a class's constructor in memory prepared by the object system.
template <typename T>
void ConstructInPlace(void* Memory)
{
	if constexpr (std::is_constructible_v<T, const FObjectInitializer&>)
	{
		new (Memory) T(FObjectInitializer::Get());
	}
	else
	{
		new (Memory) T();
	}
}

// The object of a native function call, typed.
template <typename T>
T* ThisAs(UObject* Context)
{
	return static_cast<T*>(Context);
}
}

// Records a server call that its validation rejected; the call is not run.
void RPC_ValidateFailed(const TCHAR* Reason);
// How many rejected calls are remembered: the most recent ones.
constexpr int32 MaxRecordedValidationFailures = 256;
// The rejected calls recorded so far, oldest first (tests read them).
const TArray<FString>& GetRecordedValidationFailures();
void ClearRecordedValidationFailures();

#define STRUCT_OFFSET(Struct, Member) static_cast<int32>(offsetof(Struct, Member))
