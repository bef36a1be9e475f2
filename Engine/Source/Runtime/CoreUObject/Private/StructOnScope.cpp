/*
 * Owns one heap value of a structure known only by its reflection record. The constructor
 * allocates and constructs it, the destructor undoes both, and the methods between reach its
 * fields through the record's properties.
 */
#include "UObject/StructOnScope.h"

#include "ObjectTable.h"
#include "UObject/UnrealType.h"

#include <new>

FStructOnScope::FStructOnScope(const UScriptStruct* InStruct)
	: Struct(InStruct),
	  Memory(static_cast<uint8*>(::operator new(static_cast<size_t>(InStruct->GetPropertiesSize()),
		  std::align_val_t(static_cast<size_t>(InStruct->GetMinAlignment())))))
{
	Struct->Ops.Construct(Memory);
}

FStructOnScope::~FStructOnScope()
{
	// The value is destroyed before its memory goes, and the delete must name the same alignment
	// as the allocation.
	Struct->Ops.Destruct(Memory);
	::operator delete(static_cast<void*>(Memory), std::align_val_t(static_cast<size_t>(Struct->GetMinAlignment())));
}

void FStructOnScope::SetReflectedFieldsFrom(const void* Source)
{
	// Source must have this structure's layout, since the same offsets are applied to both sides.
	// Members without a property keep their current values.
	for (const UProperty* Property : Struct->GetAllProperties())
	{
		Property->CopyValue(Property->ContainerPtrToValuePtr(Memory), Property->ContainerPtrToValuePtr(Source));
	}
}

void* FStructOnScope::FindFieldValue(const TCHAR* Name, int32 Size)
{
	UProperty* Property = Struct->FindPropertyByName(FName(Name));
	if (!Property)
	{
		ObjectSystemFatal(FString::Printf(u"%s has no reflected field %s", *Struct->GetName(), Name));
	}
	if (Property->ElementSize != Size)
	{
		ObjectSystemFatal(FString::Printf(u"Field %s of %s is a %s, reached with another type", Name, *Struct->GetName(),
			*Property->GetCPPType()));
	}
	return Property->ContainerPtrToValuePtr(Memory);
}

void FStructOnScope::CheckNativeType(const UScriptStruct* NativeStruct) const
{
	// The records must be the very same one; a parent or child structure is refused too.
	if (NativeStruct != Struct)
	{
		ObjectSystemFatal(FString::Printf(u"A value of %s read as a %s", *Struct->GetName(), *NativeStruct->GetName()));
	}
}
