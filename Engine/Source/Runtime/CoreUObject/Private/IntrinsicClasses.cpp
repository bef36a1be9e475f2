/*
 * Builds the class objects for the object system's own types the first time each StaticClass is
 * called, and returns the stored pointer afterwards. The macro passes the class name twice, once
 * from its second character on: UObject is given as both "Object" and "UObject". Size, alignment
 * and constructor come from the C++ type itself.
 */
#include "ObjectInternals.h"
#include "UObject/GeneratedCodeHelpers.h"
#include "UObject/Package.h"

// Records of the object system's own classes, made by hand: they are the
// types that the generated records are made of.
#define IMPLEMENT_INTRINSIC_CLASS(TClass, TSuperClass, Flags)                                                 \
	UClass* TClass::StaticClass()                                                                          \
	{                                                                                                      \
		static UClass* Class = nullptr;                                                                    \
		if (!Class)                                                                                        \
		{                                                                                                  \
			UE4CodeGen::ConstructClassHeader(Class, {u"/Script/CoreUObject", &TEXT(#TClass)[1], TEXT(#TClass), \
				TSuperClass, Flags | CLASS_Intrinsic, nullptr, 0, sizeof(TClass), alignof(TClass),        \
				&TClass::InternalConstructor});                                                            \
		}                                                                                                  \
		return Class;                                                                                      \
	}

namespace
{
// The record takes a function for the superclass, so the root class needs one that returns null.
UClass* NoSuperClass()
{
	return nullptr;
}
}

// Superclasses are given as functions, not as class pointers, so the order of these lines does not
// matter and no class is built before it is asked for.
IMPLEMENT_INTRINSIC_CLASS(UObject, &NoSuperClass, CLASS_None)
IMPLEMENT_INTRINSIC_CLASS(UField, &UObject::StaticClass, CLASS_Abstract)
IMPLEMENT_INTRINSIC_CLASS(UStruct, &UField::StaticClass, CLASS_None)
IMPLEMENT_INTRINSIC_CLASS(UScriptStruct, &UStruct::StaticClass, CLASS_None)
IMPLEMENT_INTRINSIC_CLASS(UFunction, &UStruct::StaticClass, CLASS_None)
IMPLEMENT_INTRINSIC_CLASS(UEnum, &UField::StaticClass, CLASS_None)
IMPLEMENT_INTRINSIC_CLASS(UClass, &UStruct::StaticClass, CLASS_None)
IMPLEMENT_INTRINSIC_CLASS(UPackage, &UObject::StaticClass, CLASS_None)
