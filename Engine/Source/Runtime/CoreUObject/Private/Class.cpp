/*
 * Serves lookups on class records, mostly by walking from a class up through its supers, and
 * builds two things on first request: the default object and the list of replicated properties.
 * That list is filled by asking the default object, so it triggers its creation.
 */
#include "UObject/Class.h"

#include "Net/UnrealNetwork.h"
#include "ObjectInternals.h"
#include "ObjectTable.h"
#include "UObject/FunctionLookupCache.h"
#include "UObject/UnrealType.h"

// The map serves lookup by name. The lookup cache is told last, when both tables hold the
// function, so that earlier answers are not reused.
void UClass::AddFunction(UFunction* Function)
{
	Functions.Add(Function);
	FunctionMap.Add(Function->GetFName(), Function);
	FFunctionLookupCache::NoteFunctionTablesChanged();
}

// The nearest class wins, so an override hides the function of its super.
UFunction* UClass::FindFunctionByName(FName Name, bool bIncludeSuper) const
{
	for (const UClass* Class = this; Class; Class = bIncludeSuper ? Class->GetSuperClass() : nullptr)
	{
		if (UFunction* const* Found = Class->FunctionMap.Find(Name)) { return *Found; }
	}
	return nullptr;
}

// Gives null when the object does not exist and creation is not asked for, or the class has no
// constructor.
UObject* UClass::GetDefaultObject(bool bCreateIfNeeded)
{
	if (!ClassDefaultObject && bCreateIfNeeded && ClassConstructor)
	{
		// Parents first: a parent's default object exists before any of its children's.
		if (UClass* Parent = GetSuperClass()) { Parent->GetDefaultObject(true); }
		FString Name(u"Default__");
		Name += GetName();
		ClassDefaultObject = AllocateObject(this, GetPropertiesSize(), GetMinAlignment(), ClassConstructor, GetOuter(), FName(*Name),
			RF_ClassDefaultObject | RF_Public);
	}
	return ClassDefaultObject;
}

void UClass::SetScriptOverride(FName FunctionName, FScriptFunctionBody Body)
{
	ScriptOverrides.Add(FunctionName, std::move(Body));
}

// Stops at the first native class, so just the unbroken run of script classes from this one upward
// is searched.
const FScriptFunctionBody* UClass::FindScriptOverride(FName FunctionName) const
{
	for (const UClass* Class = this; Class && Class->IsScriptClass(); Class = Class->GetSuperClass())
	{
		if (const FScriptFunctionBody* Body = Class->ScriptOverrides.Find(FunctionName)) { return Body; }
	}
	return nullptr;
}

UClass* UClass::GetNativeClass()
{
	UClass* Class = this;
	while (Class && Class->IsScriptClass()) { Class = Class->GetSuperClass(); }
	return Class;
}

const TArray<UProperty*>& UClass::GetReplicatedProperties()
{
	if (!bReplicatedPropertiesBuilt)
	{
		// Set before the work, so an empty result is not rebuilt and a nested call returns instead
		// of recursing.
		bReplicatedPropertiesBuilt = true;
		TArray<FLifetimeProperty> Lifetime;
		GetDefaultObject(true)->GetLifetimeReplicatedProps(Lifetime);
		for (const FLifetimeProperty& Entry : Lifetime) { ReplicatedProperties.Add(Entry.Property); }
	}
	return ReplicatedProperties;
}

// A missing property and one without CPF_Net are treated alike, as a fatal error.
UProperty* GetReplicatedProperty(UClass* Class, FName Name)
{
	UProperty* Property = Class->FindPropertyByName(Name);
	if (!Property || !Property->HasAnyPropertyFlags(CPF_Net))
	{
		ObjectSystemFatal(FString::Printf(u"%s is not a replicated member of %s", *Name.ToString(), *Class->GetName()));
	}
	return Property;
}
