#pragma once

#include "UObject/Class.h"
#include "UObject/UnrealType.h"

// One entry of a class's replication list.
struct FLifetimeProperty
{
	UProperty* Property = nullptr;

	FLifetimeProperty() = default;
	explicit FLifetimeProperty(UProperty* InProperty) : Property(InProperty) {}
	bool operator==(const FLifetimeProperty& Other) const { return Property == Other.Property; }
};

// The reflected property Name declared by Class; a name that is not a
// replicated member of it ends the process, naming both.
UProperty* GetReplicatedProperty(UClass* Class, FName Name);

#define DOREPLIFETIME(ClassName, PropertyName) \
	OutLifetimeProps.AddUnique(FLifetimeProperty(GetReplicatedProperty(ClassName::StaticClass(), FName(TEXT(#PropertyName)))))
