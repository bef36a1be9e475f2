/*
 * Looks up classes and functions by their reflected names, so that an unknown name gives null,
 * false or no call at all. CallIfPresent asks HasFunction, which asks ClassHasFunction, before it
 * makes the call.
 */
#include "ScriptAccess.h"

#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

namespace ScriptAccess
{
UClass* FindClass(const FString& NameOrPath)
{
	if (NameOrPath.IsEmpty()) { return nullptr; }
	if (NameOrPath.StartsWith(FString(u"/"))) { return Cast<UClass>(StaticFindObject(UClass::StaticClass(), nullptr, NameOrPath)); }
	// Content's own classes live in the transient package, the native ones
	// in their module's script package.
	if (UClass* Found = Cast<UClass>(StaticFindObject(UClass::StaticClass(), GetTransientPackage(), NameOrPath))) { return Found; }
	// Tried in this order, so a short name that two packages share resolves to the earlier one:
	// "Character" is looked up as "/Script/Engine.Character" only after the other two packages
	// gave nothing.
	for (const TCHAR* Package : {u"/Script/Korvane_UE4_Project", u"/Script/StridoSDK", u"/Script/Engine"})
	{
		if (UClass* Found = Cast<UClass>(StaticFindObject(UClass::StaticClass(), nullptr, FString(Package) + u"." + NameOrPath)))
		{
			return Found;
		}
	}
	return nullptr;
}

bool ClassHasFunction(const UClass* Class, const TCHAR* FunctionName)
{
	return Class && Class->FindFunctionByName(FName(FunctionName)) != nullptr;
}

bool HasFunction(const UObject* Object, const TCHAR* FunctionName)
{
	return Object && ClassHasFunction(Object->GetClass(), FunctionName);
}

void CallIfPresent(UObject* Object, const TCHAR* FunctionName)
{
	if (HasFunction(Object, FunctionName)) { FScriptCall(Object, FName(FunctionName)).Invoke(); }
}
}
