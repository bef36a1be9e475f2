#pragma once

#include "CoreMinimal.h"
#include "UObject/BaseStructure.h"
#include "UObject/Enum.h"
#include "UObject/Field.h"
#include "UObject/Function.h"
#include "UObject/Object.h"
#include "UObject/ScriptStruct.h"
#include "UObject/Struct.h"

#include <functional>

class UProperty;

// A script override of an event: the body content gives in place of the
// native one, called with the event's parameter block.
using FScriptFunctionBody = std::function<void(UObject* Self, UFunction* Function, void* Parms)>;

// A reflected class: its functions by name, its default object, and for
// script classes the overrides of their events.
class UClass : public UStruct
{
	DECLARE_CLASS_INTRINSIC(UClass, UStruct)

	using FConstructor = void (*)(void* Memory);

	EClassFlags ClassFlags = CLASS_None;
	FName ClassConfigName;
	FConstructor ClassConstructor = nullptr;
	uint32 DeclarationChecksum = 0;

	UClass* GetSuperClass() const { return static_cast<UClass*>(GetSuperStruct()); }
	bool HasAnyClassFlags(uint32 Flags) const { return (ClassFlags & Flags) != 0; }

	// Functions declared by this class itself, by name.
	void AddFunction(UFunction* Function);
	UFunction* FindFunctionByName(FName Name, bool bIncludeSuper = true) const;
	const TArray<UFunction*>& GetOwnFunctions() const { return Functions; }

	// The class default object, made on first request.
	UObject* GetDefaultObject(bool bCreateIfNeeded = true);
	template <typename T>
	T* GetDefaultObject() { return static_cast<T*>(GetDefaultObject(true)); }
	bool HasDefaultObject() const { return ClassDefaultObject != nullptr; }

	// Script classes made at run time from a native parent.
	bool IsScriptClass() const { return HasAnyClassFlags(CLASS_CompiledFromBlueprint); }
	void SetScriptOverride(FName FunctionName, FScriptFunctionBody Body);
	// The override of the function by this class or its nearest script parent.
	const FScriptFunctionBody* FindScriptOverride(FName FunctionName) const;
	// The nearest native class on the super chain (itself when native).
	UClass* GetNativeClass();

	// Properties that the class's replication list names, in its order.
	const TArray<UProperty*>& GetReplicatedProperties();

private:
	TArray<UFunction*> Functions;
	TMap<FName, UFunction*> FunctionMap;
	TMap<FName, FScriptFunctionBody> ScriptOverrides;
	UObject* ClassDefaultObject = nullptr;
	TArray<UProperty*> ReplicatedProperties;
	bool bReplicatedPropertiesBuilt = false;
};
