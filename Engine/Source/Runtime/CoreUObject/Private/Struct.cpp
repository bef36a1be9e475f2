/*
 * Holds the properties and parent link of a reflected structure. Properties has the structure's
 * own entries, while AllProperties is a flattened copy that includes the parents'.
 */
#include "UObject/Struct.h"

#include "UObject/FunctionLookupCache.h"
#include "UObject/UnrealType.h"

UStruct::~UStruct()
{
	// Only the own list is deleted; inherited entries in AllProperties belong to the parents.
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

void UStruct::SetSuperStruct(UStruct* Super)
{
	SuperStruct = Super;
	// A class's functions include its parents'.
	FFunctionLookupCache::NoteFunctionTablesChanged();
	FlattenProperties();
}

// Parents come first: for C under B under A, Chain is C, B, A and is appended from index 2 down to
// 0. Properties added to a parent later do not appear here until this runs again.
void UStruct::FlattenProperties()
{
	TArray<const UStruct*> Chain;
	for (const UStruct* Struct = this; Struct; Struct = Struct->SuperStruct) { Chain.Add(Struct); }
	AllProperties.Reset();
	for (int32 Index = Chain.Num() - 1; Index >= 0; --Index) { AllProperties.Append(Chain[Index]->Properties); }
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
	AllProperties.Add(Property);
}
