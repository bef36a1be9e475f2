#pragma once

#include "CoreMinimal.h"
#include "UObject/Class.h"
#include "UObject/Object.h"
#include "UObject/ScriptCall.h"
#include "UObject/UnrealType.h"

// Content knows the game's classes, members and functions by their
// reflected names only, as scripts bind to them; a name that an object lacks
// is skipped (the IfPresent forms) rather than a call that stops the process.
namespace ScriptAccess
{
// A class of the game, the engine, the treadmill plug-in or content, by its
// reflected name ("TarnelCharacter", "BP_Arena_PlayerStart_C") or path
// ("/Script/Korvane_UE4_Project.TarnelCharacter"); none when there is none.
UClass* FindClass(const FString& NameOrPath);

bool HasFunction(const UObject* Object, const TCHAR* FunctionName);
bool ClassHasFunction(const UClass* Class, const TCHAR* FunctionName);

// A reflected member's value, none when the object has no such member or
// the member is not of T's size. T must be the member's type.
template <typename T>
T* FindMember(UObject* Object, const TCHAR* Name)
{
	if (!Object) { return nullptr; }
	UProperty* Property = Object->GetClass()->FindPropertyByName(FName(Name));
	return Property && Property->ElementSize == static_cast<int32>(sizeof(T)) ? Property->ContainerPtrToValuePtr<T>(Object) : nullptr;
}

template <typename T>
T ReadMember(UObject* Object, const TCHAR* Name, T Default)
{
	const T* Value = FindMember<T>(Object, Name);
	return Value ? *Value : Default;
}

template <typename T>
void WriteMember(UObject* Object, const TCHAR* Name, const T& Value)
{
	if (T* Member = FindMember<T>(Object, Name)) { *Member = Value; }
}

// A function without parameters fired by name when the object has it.
void CallIfPresent(UObject* Object, const TCHAR* FunctionName);

// A pure getter's result by name; Default when the object lacks it.
template <typename T>
T GetIfPresent(UObject* Object, const TCHAR* FunctionName, T Default)
{
	if (!HasFunction(Object, FunctionName)) { return Default; }
	return FScriptCall(Object, FName(FunctionName)).Invoke().Result<T>();
}

// A one-parameter setter by name, when the object has it.
template <typename T>
void SetIfPresent(UObject* Object, const TCHAR* FunctionName, const TCHAR* ParameterName, const T& Value)
{
	if (!HasFunction(Object, FunctionName)) { return; }
	FScriptCall(Object, FName(FunctionName)).Set<T>(ParameterName, Value).Invoke();
}
}
