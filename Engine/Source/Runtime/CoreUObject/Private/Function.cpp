/*
 * Finds a function's return property and builds or tears down its parameter block, which spans
 * ParmsSize bytes at an address the caller supplies.
 */
#include "UObject/Function.h"

#include "UObject/UnrealType.h"

#include <cstring>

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
	// Zeroing has to come first, since afterwards it would wipe what InitializeValue set up.
	std::memset(Parms, 0, static_cast<size_t>(ParmsSize));
	for (UProperty* Property : GetOwnProperties()) { Property->InitializeValue(Property->ContainerPtrToValuePtr(Parms)); }
}

void UFunction::DestroyParms(void* Parms) const
{
	for (UProperty* Property : GetOwnProperties()) { Property->DestroyValue(Property->ContainerPtrToValuePtr(Parms)); }
}
