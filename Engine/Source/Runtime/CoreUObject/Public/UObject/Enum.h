#pragma once

#include "CoreMinimal.h"
#include "UObject/Field.h"

// Enumeration: names with values; scoped ones are named "E::Value".
class UEnum : public UField
{
	DECLARE_CLASS_INTRINSIC(UEnum, UField)

	enum class ECppForm : uint8
	{
		Regular,
		Namespaced,
		EnumClass,
	};

	ECppForm CppForm = ECppForm::EnumClass;
	TArray<TPair<FName, int64>> Names;
	FString CppType;

	int32 NumEnums() const { return Names.Num(); }
	FName GetNameByIndex(int32 Index) const { return Names.IsValidIndex(Index) ? Names[Index].Key : FName(); }
	int64 GetValueByIndex(int32 Index) const { return Names.IsValidIndex(Index) ? Names[Index].Value : INDEX_NONE; }
	FName GetNameByValue(int64 Value) const;
	int64 GetValueByName(FName Name) const;
	// The value's name without the "E::" scope.
	FString GetNameStringByValue(int64 Value) const;
};

// The record of a reflected enumeration, written by the header tool.
template <typename EnumType>
UEnum* StaticEnum();
