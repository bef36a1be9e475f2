#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

#include <functional>

class UProperty;
class UClass;
struct FFrame;

// A reflected field: properties hang off structures, functions off classes.
class UField : public UObject
{
	DECLARE_CLASS_INTRINSIC(UField, UObject)
};

// A reflected aggregate: its properties in declaration order, its super.
class UStruct : public UField
{
	DECLARE_CLASS_INTRINSIC(UStruct, UField)

	UStruct* GetSuperStruct() const { return SuperStruct; }
	void SetSuperStruct(UStruct* Super) { SuperStruct = Super; }
	bool IsChildOf(const UStruct* Base) const;

	// Own properties, in declaration order (the super's are not included).
	const TArray<UProperty*>& GetOwnProperties() const { return Properties; }
	// Every property, the super's first.
	TArray<UProperty*> GetAllProperties() const;
	UProperty* FindPropertyByName(FName Name) const;
	void AddProperty(UProperty* Property);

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
	int32 PropertiesSize = 0;
	int32 MinAlignment = 1;
	FString CppName;
};

// Operations on a native structure's values, made from its C++ type.
struct FStructOps
{
	void (*Construct)(void* Value) = nullptr;
	void (*Destruct)(void* Value) = nullptr;
	void (*Copy)(void* Destination, const void* Source) = nullptr;
};

class UScriptStruct : public UStruct
{
	DECLARE_CLASS_INTRINSIC(UScriptStruct, UStruct)

	FStructOps Ops;
};

// The native body of a reflected function: reads its parameters from the
// frame's parameter block, runs, and writes the result into the block.
using FNativeFuncPtr = void (*)(UObject* Context, FFrame& Stack, RESULT_DECL);

struct FFrame
{
	UFunction* Node = nullptr;
	UObject* Object = nullptr;
	uint8* Locals = nullptr;
};

class UFunction : public UStruct
{
	DECLARE_CLASS_INTRINSIC(UFunction, UStruct)

	EFunctionFlags FunctionFlags = FUNC_None;
	FNativeFuncPtr Func = nullptr;
	int32 NumParms = 0;
	int32 ParmsSize = 0;
	int32 ReturnValueOffset = INDEX_NONE;

	bool HasAnyFunctionFlags(uint32 Flags) const { return (FunctionFlags & Flags) != 0; }
	bool HasAllFunctionFlags(uint32 Flags) const { return (FunctionFlags & Flags) == Flags; }
	UFunction* GetSuperFunction() const { return static_cast<UFunction*>(GetSuperStruct()); }
	UProperty* GetReturnProperty() const;

	// Fills a parameter block with each parameter's default (zero, none,
	// false, empty) and destroys it again.
	void InitializeParms(void* Parms) const;
	void DestroyParms(void* Parms) const;
};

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

// A script override of an event: the body content gives in place of the
// native one, called with the event's parameter block.
using FScriptFunctionBody = std::function<void(UObject* Self, UFunction* Function, void* Parms)>;

class UClass : public UStruct
{
	DECLARE_CLASS_INTRINSIC(UClass, UStruct)

	using FConstructor = void (*)(void* Memory);

	EClassFlags ClassFlags = CLASS_None;
	FName ClassConfigName;
	FConstructor ClassConstructor = nullptr;
	uint32 DeclarationChecksum = 0;

	UClass* GetSuperClass() const { return static_cast<UClass*>(GetSuperStruct()); }
	bool HasAnyClassFlags(uint32 Flags) const { return (ClassFlags & Flags) != 0; }

	// Functions declared by this class itself, by name.
	void AddFunction(UFunction* Function);
	UFunction* FindFunctionByName(FName Name, bool bIncludeSuper = true) const;
	const TArray<UFunction*>& GetOwnFunctions() const { return Functions; }

	// The class default object, made on first request.
	UObject* GetDefaultObject(bool bCreateIfNeeded = true);
	template <typename T>
	T* GetDefaultObject() { return static_cast<T*>(GetDefaultObject(true)); }
	bool HasDefaultObject() const { return ClassDefaultObject != nullptr; }

	// Script classes made at run time from a native parent.
	bool IsScriptClass() const { return HasAnyClassFlags(CLASS_CompiledFromBlueprint); }
	void SetScriptOverride(FName FunctionName, FScriptFunctionBody Body);
	// The override of the function by this class or its nearest script parent.
	const FScriptFunctionBody* FindScriptOverride(FName FunctionName) const;
	// The nearest native class on the super chain (itself when native).
	UClass* GetNativeClass();

	// Properties that the class's replication list names, in its order.
	const TArray<UProperty*>& GetReplicatedProperties();

private:
	TArray<UFunction*> Functions;
	TMap<FName, UFunction*> FunctionMap;
	TMap<FName, FScriptFunctionBody> ScriptOverrides;
	UObject* ClassDefaultObject = nullptr;
	TArray<UProperty*> ReplicatedProperties;
	bool bReplicatedPropertiesBuilt = false;
};

template <typename EnumType>
UEnum* StaticEnum();

// The reflection record of a structure type: the generated one for USTRUCTs,
// hand-made ones for the core math types.
template <typename T>
struct TBaseStructure;

template <typename T>
	requires requires { T::StaticStruct(); }
struct TBaseStructure<T>
{
	static UScriptStruct* Get() { return T::StaticStruct(); }
};
