/*
 * Calls reflected functions by name and lets run-time classes override them. FScriptCall keeps one
 * parameter block from construction to destruction, and Invoke hands that same block to
 * ProcessEvent. On the other side, SetScriptEvent wraps the block it is given in FScriptParams,
 * whose FindValue turns a parameter name into an address inside it.
 */
#include "UObject/ScriptCall.h"

#include "ObjectTable.h"
#include "UObject/GeneratedCodeHelpers.h"
#include "UObject/UObjectGlobals.h"

void* FScriptParams::FindValue(const TCHAR* Name, int32 Size) const
{
	UProperty* Property = Function->FindPropertyByName(FName(Name));
	if (!Property)
	{
		ObjectSystemFatal(FString::Printf(u"%s has no parameter %s", *Function->GetName(), Name));
	}
	// Only sizes are compared: an int32 and a float, both 4 bytes, pass for each other.
	if (Property->ElementSize != Size)
	{
		ObjectSystemFatal(FString::Printf(u"Parameter %s of %s is a %s, read with another type", Name, *Function->GetName(),
			*Property->GetCPPType()));
	}
	return Property->ContainerPtrToValuePtr(Parms);
}

FScriptCall::FScriptCall(UObject* InTarget, FName FunctionName)
	: Target(InTarget), Function(InTarget->FindFunctionChecked(FunctionName))
{
	// The extra byte keeps the block non-empty for a function without parameters: ParmsSize 0
	// gives 1 byte.
	Block.resize(static_cast<size_t>(Function->ParmsSize) + 1);
	Function->InitializeParms(Block.data());
}

FScriptCall::~FScriptCall()
{
	Function->DestroyParms(Block.data());
}

FScriptCall& FScriptCall::Invoke()
{
	Target->ProcessEvent(Function, Block.data());
	return *this;
}

UClass* NewScriptClass(UClass* NativeParent, const TCHAR* Name)
{
	UClass* Class = NewObject<UClass>(GetTransientPackage(), UClass::StaticClass(), FName(Name), RF_Public);
	// Rooted, so garbage collection keeps the class even when nothing refers to it.
	Class->AddToRoot();
	Class->SetSuperStruct(NativeParent);
	Class->SetCppName(NativeParent->GetCppName());
	// Size, alignment and constructor go together: instances are built by the parent's
	// constructor, so they need exactly its memory layout.
	Class->SetPropertiesSize(NativeParent->GetPropertiesSize());
	Class->SetMinAlignment(NativeParent->GetMinAlignment());
	Class->ClassConstructor = NativeParent->ClassConstructor;
	Class->ClassConfigName = NativeParent->ClassConfigName;
	Class->ClassFlags = static_cast<EClassFlags>((NativeParent->ClassFlags & ~uint32(CLASS_Native | CLASS_Intrinsic)) | CLASS_CompiledFromBlueprint);
	return Class;
}

void SetScriptEvent(UClass* ScriptClass, FName FunctionName, std::function<void(UObject* Self, FScriptParams& Params)> Body)
{
	ScriptClass->SetScriptOverride(FunctionName, [Body = std::move(Body)](UObject* Self, UFunction* Function, void* Parms) {
		// Params lives only for this call, so Body must not keep a reference to it.
		FScriptParams Params(Function, Parms);
		Body(Self, Params);
	});
}
