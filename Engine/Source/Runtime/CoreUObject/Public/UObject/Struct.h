#pragma once

#include "CoreMinimal.h"
#include "UObject/Field.h"

class UProperty;

// A reflected aggregate: its properties in declaration order, its super.
class UStruct : public UField
{
	DECLARE_CLASS_INTRINSIC(UStruct, UField)

	UStruct* GetSuperStruct() const { return SuperStruct; }
	void SetSuperStruct(UStruct* Super);
	bool IsChildOf(const UStruct* Base) const;

	// Own properties, in declaration order (the super's are not included).
	const TArray<UProperty*>& GetOwnProperties() const { return Properties; }
	// Every property, the super's first. Built while the records are
	// registered, so the per-frame walks (replication, collection) read it
	// without making a list.
	const TArray<UProperty*>& GetAllProperties() const { return AllProperties; }
	UProperty* FindPropertyByName(FName Name) const;
	void AddProperty(UProperty* Property);
	// Builds the flattened list again from the super chain. Registration
	// calls it once every record exists: a super can still be gaining
	// properties while a record that refers to it is built.
	void FlattenProperties();

	int32 GetPropertiesSize() const { return PropertiesSize; }
	void SetPropertiesSize(int32 Size) { PropertiesSize = Size; }
	int32 GetMinAlignment() const { return MinAlignment; }
	void SetMinAlignment(int32 Alignment) { MinAlignment = Alignment; }

	// The C++ name (with its A/U/F prefix), for dumps and type names.
	const FString& GetCppName() const { return CppName; }
	void SetCppName(FString Name) { CppName = std::move(Name); }

	~UStruct() override;

private:
	UStruct* SuperStruct = nullptr;
	TArray<UProperty*> Properties;
	TArray<UProperty*> AllProperties;
	int32 PropertiesSize = 0;
	int32 MinAlignment = 1;
	FString CppName;
};
