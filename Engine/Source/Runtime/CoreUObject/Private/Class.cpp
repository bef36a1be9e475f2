#include "UObject/Class.h"

#include "Net/UnrealNetwork.h"
#include "ObjectInternals.h"
#include "ObjectTable.h"
#include "UObject/GeneratedCodeHelpers.h"
#include "UObject/UnrealType.h"

// Records of the object system's own classes, made by hand: they are the
// types that the generated records are made of.
#define IMPLEMENT_INTRINSIC_CLASS(TClass, TSuperClass, Flags)                                                 \
	UClass* TClass::StaticClass()                                                                          \
	{                                                                                                      \
		static UClass* Class = nullptr;                                                                    \
		if (!Class)                                                                                        \
		{                                                                                                  \
			UE4CodeGen::ConstructClassHeader(Class, {u"/Script/CoreUObject", TEXT(#TClass) + 1, TEXT(#TClass), \
				TSuperClass, Flags | CLASS_Intrinsic, nullptr, 0, sizeof(TClass), alignof(TClass),        \
				&TClass::InternalConstructor});                                                            \
		}                                                                                                  \
		return Class;                                                                                      \
	}

namespace
{
UClass* NoSuperClass()
{
	return nullptr;
}
}

IMPLEMENT_INTRINSIC_CLASS(UObject, &NoSuperClass, CLASS_None)
IMPLEMENT_INTRINSIC_CLASS(UField, &UObject::StaticClass, CLASS_Abstract)
IMPLEMENT_INTRINSIC_CLASS(UStruct, &UField::StaticClass, CLASS_None)
IMPLEMENT_INTRINSIC_CLASS(UScriptStruct, &UStruct::StaticClass, CLASS_None)
IMPLEMENT_INTRINSIC_CLASS(UFunction, &UStruct::StaticClass, CLASS_None)
IMPLEMENT_INTRINSIC_CLASS(UEnum, &UField::StaticClass, CLASS_None)
IMPLEMENT_INTRINSIC_CLASS(UClass, &UStruct::StaticClass, CLASS_None)
IMPLEMENT_INTRINSIC_CLASS(UPackage, &UObject::StaticClass, CLASS_None)

UStruct::~UStruct()
{
	for (UProperty* Property : Properties) { delete Property; }
}

bool UStruct::IsChildOf(const UStruct* Base) const
{
	for (const UStruct* Struct = this; Struct; Struct = Struct->SuperStruct)
	{
		if (Struct == Base) { return true; }
	}
	return false;
}

TArray<UProperty*> UStruct::GetAllProperties() const
{
	TArray<UProperty*> All = SuperStruct ? SuperStruct->GetAllProperties() : TArray<UProperty*>();
	All.Append(Properties);
	return All;
}

UProperty* UStruct::FindPropertyByName(FName Name) const
{
	for (const UStruct* Struct = this; Struct; Struct = Struct->SuperStruct)
	{
		for (UProperty* Property : Struct->Properties)
		{
			if (Property->Name == Name) { return Property; }
		}
	}
	return nullptr;
}

void UStruct::AddProperty(UProperty* Property)
{
	Property->Owner = this;
	Properties.Add(Property);
}

UProperty* UFunction::GetReturnProperty() const
{
	for (UProperty* Property : GetOwnProperties())
	{
		if (Property->HasAnyPropertyFlags(CPF_ReturnParm)) { return Property; }
	}
	return nullptr;
}

void UFunction::InitializeParms(void* Parms) const
{
	std::memset(Parms, 0, static_cast<size_t>(ParmsSize));
	for (UProperty* Property : GetOwnProperties()) { Property->InitializeValue(Property->ContainerPtrToValuePtr(Parms)); }
}

void UFunction::DestroyParms(void* Parms) const
{
	for (UProperty* Property : GetOwnProperties()) { Property->DestroyValue(Property->ContainerPtrToValuePtr(Parms)); }
}

FName UEnum::GetNameByValue(int64 Value) const
{
	for (const auto& Entry : Names)
	{
		if (Entry.Value == Value) { return Entry.Key; }
	}
	return FName();
}

int64 UEnum::GetValueByName(FName Name) const
{
	for (const auto& Entry : Names)
	{
		if (Entry.Key == Name) { return Entry.Value; }
	}
	return INDEX_NONE;
}

FString UEnum::GetNameStringByValue(int64 Value) const
{
	const FString Full = GetNameByValue(Value).ToString();
	const int32 Scope = Full.Find(FString(u"::"));
	return Scope == INDEX_NONE ? Full : Full.Mid(Scope + 2);
}

void UClass::AddFunction(UFunction* Function)
{
	Functions.Add(Function);
	FunctionMap.Add(Function->GetFName(), Function);
}

UFunction* UClass::FindFunctionByName(FName Name, bool bIncludeSuper) const
{
	for (const UClass* Class = this; Class; Class = bIncludeSuper ? Class->GetSuperClass() : nullptr)
	{
		if (UFunction* const* Found = Class->FunctionMap.Find(Name)) { return *Found; }
	}
	return nullptr;
}

UObject* UClass::GetDefaultObject(bool bCreateIfNeeded)
{
	if (!ClassDefaultObject && bCreateIfNeeded && ClassConstructor)
	{
		// Parents first, as the engine builds them.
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
		bReplicatedPropertiesBuilt = true;
		TArray<FLifetimeProperty> Lifetime;
		GetDefaultObject(true)->GetLifetimeReplicatedProps(Lifetime);
		for (const FLifetimeProperty& Entry : Lifetime) { ReplicatedProperties.Add(Entry.Property); }
	}
	return ReplicatedProperties;
}

UProperty* GetReplicatedProperty(UClass* Class, FName Name)
{
	UProperty* Property = Class->FindPropertyByName(Name);
	if (!Property || !Property->HasAnyPropertyFlags(CPF_Net))
	{
		ObjectSystemFatal(FString::Printf(u"%s is not a replicated member of %s", *Name.ToString(), *Class->GetName()));
	}
	return Property;
}
