/*
 * Builds the reflection records of compiled-in types. Registrar objects queue builder functions,
 * and ProcessNewlyLoadedUObjects later runs them, flattens the properties and creates the default
 * objects. The Construct functions fill the caller's slot, to which functions and properties are
 * then added. A separate bounded log keeps the reasons of rejected remote calls.
 */
#include "UObject/GeneratedCodeHelpers.h"

#include "ObjectInternals.h"
#include "ObjectTable.h"

#include <vector>

namespace
{
// Holds builder functions, not records, so registering a type builds nothing yet.
struct FPendingRegistrations
{
	std::vector<UClass* (*)()> Classes;
	std::vector<UScriptStruct* (*)()> Structs;
	std::vector<UEnum* (*)()> Enums;
	std::vector<UFunction* (*)()> Delegates;
};

FPendingRegistrations& GetPending()
{
	// Created on first use, because registrars may run during static initialization, where the
	// order between source files is not fixed.
	static FPendingRegistrations Pending;
	return Pending;
}

TArray<FString>& GetValidationFailures()
{
	static TArray<FString> Failures;
	return Failures;
}

template <typename T>
T* AllocateField(UClass* FieldClass, UObject* Outer, const TCHAR* Name)
{
	UObject* Field = AllocateObject(FieldClass, sizeof(T), alignof(T), &T::InternalConstructor, Outer, FName(Name), RF_Public);
	// Rooted, so garbage collection keeps the record even when no other object refers to it.
	Field->AddToRoot();
	return static_cast<T*>(Field);
}
}

namespace UE4CodeGen
{
UClass* ConstructClassHeader(UClass*& Slot, const FClassParams& Params)
{
	// The slot is filled before anything else is asked for, so every record
	// reached from here on (the class of classes, the package, the super)
	// meets this one instead of building it a second time. The record of
	// UClass itself is the class of every class record, its own included.
	Slot = AllocateField<UClass>(nullptr, nullptr, Params.Name);
	const bool bClassOfClasses = Params.Constructor == &UClass::InternalConstructor;
	// Class and outer were passed as null above and are set only now, because finding either may
	// lead back to this record.
	FObjectInternals::SetClass(Slot, bClassOfClasses ? Slot : UClass::StaticClass());
	FObjectInternals::SetOuter(Slot, FindOrCreateScriptPackage(Params.PackageName));
	UClass* Class = Slot;
	Class->SetCppName(FString(Params.CppName));
	Class->SetPropertiesSize(Params.Size);
	Class->SetMinAlignment(Params.Alignment);
	Class->ClassConstructor = Params.Constructor;
	Class->DeclarationChecksum = Params.Checksum;
	Class->ClassFlags = Params.OwnFlags | CLASS_Native;
	if (Params.ConfigName) { Class->ClassConfigName = FName(Params.ConfigName); }
	// SuperClass itself must be callable; it returns null for a class without a super. The struct
	// version below instead tests the function pointer.
	if (UClass* Super = Params.SuperClass())
	{
		Class->SetSuperStruct(Super);
		// Only the bits in CLASS_Inherit pass down; the super's other flags stay behind.
		Class->ClassFlags = Class->ClassFlags | (Super->ClassFlags & CLASS_Inherit);
		// A config name of the class's own wins over the inherited one.
		if (!Params.ConfigName) { Class->ClassConfigName = Super->ClassConfigName; }
	}
	return Class;
}

UScriptStruct* ConstructStructHeader(UScriptStruct*& Slot, const FStructParams& Params)
{
	Slot = AllocateField<UScriptStruct>(UScriptStruct::StaticClass(), FindOrCreateScriptPackage(Params.PackageName), Params.Name);
	Slot->SetCppName(FString(Params.CppName));
	Slot->SetPropertiesSize(Params.Size);
	Slot->SetMinAlignment(Params.Alignment);
	Slot->Ops = Params.Ops;
	// Asked for after the slot is filled, so a path leading back here finds this record.
	if (Params.SuperStruct) { Slot->SetSuperStruct(Params.SuperStruct()); }
	return Slot;
}

UEnum* ConstructEnum(UEnum*& Slot, const TCHAR* PackageName, const TCHAR* Name, UEnum::ECppForm CppForm,
	std::initializer_list<FEnumValue> Values)
{
	Slot = AllocateField<UEnum>(UEnum::StaticClass(), FindOrCreateScriptPackage(PackageName), Name);
	Slot->CppForm = CppForm;
	Slot->CppType = FString(Name);
	for (const FEnumValue& Value : Values) { Slot->Names.Add({FName(Value.Name), Value.Value}); }
	return Slot;
}

UFunction* AddFunction(UObject* Outer, const TCHAR* Name, EFunctionFlags Flags, FNativeFuncPtr Func, int32 ParmsSize, int32 ParmsAlignment)
{
	UFunction* Function = AllocateField<UFunction>(UFunction::StaticClass(), Outer, Name);
	Function->FunctionFlags = Flags;
	Function->Func = Func;
	Function->ParmsSize = ParmsSize;
	Function->SetPropertiesSize(ParmsSize);
	Function->SetMinAlignment(ParmsAlignment);
	// Only a class has function tables; a delegate signature has a package as its outer and skips
	// this. The super must already be set and have its own functions, or the link to the
	// overridden function is lost.
	if (UClass* Class = Cast<UClass>(Outer))
	{
		if (UClass* Super = Class->GetSuperClass()) { Function->SetSuperStruct(Super->FindFunctionByName(Function->GetFName())); }
		Class->AddFunction(Function);
	}
	return Function;
}

UFunction* AddDelegateSignature(const TCHAR* PackageName, const TCHAR* Name, int32 ParmsSize, int32 ParmsAlignment)
{
	// No native function is given, since a signature only describes parameters.
	UFunction* Function = AddFunction(FindOrCreateScriptPackage(PackageName), Name,
		FUNC_Public | FUNC_Delegate, nullptr, ParmsSize, ParmsAlignment);
	return Function;
}

void AddProperty(UStruct* Owner, UProperty* Property)
{
	Owner->AddProperty(Property);
}

// Call it once all the parameters are added. The count restarts at zero and includes the return
// value, so two inputs and a return value give 3; a single out parameter is enough to set
// FUNC_HasOutParms.
void FinishFunction(UFunction* Function)
{
	Function->NumParms = 0;
	for (UProperty* Property : Function->GetOwnProperties())
	{
		++Function->NumParms;
		if (Property->HasAnyPropertyFlags(CPF_ReturnParm)) { Function->ReturnValueOffset = Property->Offset; }
		if (Property->HasAnyPropertyFlags(CPF_OutParm)) { Function->FunctionFlags = Function->FunctionFlags | FUNC_HasOutParms; }
	}
}

FRegisterCompiledInClass::FRegisterCompiledInClass(UClass* (*StaticClassFunction)())
{
	GetPending().Classes.push_back(StaticClassFunction);
}
FRegisterCompiledInStruct::FRegisterCompiledInStruct(UScriptStruct* (*StaticStructFunction)())
{
	GetPending().Structs.push_back(StaticStructFunction);
}
FRegisterCompiledInEnum::FRegisterCompiledInEnum(UEnum* (*StaticEnumFunction)())
{
	GetPending().Enums.push_back(StaticEnumFunction);
}
FRegisterCompiledInDelegate::FRegisterCompiledInDelegate(UFunction* (*SignatureFunction)())
{
	GetPending().Delegates.push_back(SignatureFunction);
}
}

// Each stage finishes before the next: all records are built, then properties are flattened, and
// only then are default objects created, so constructors run against finished classes.
void ProcessNewlyLoadedUObjects()
{
	FPendingRegistrations& Pending = GetPending();
	for (auto Build : Pending.Enums) { Build(); }
	std::vector<UStruct*> Structs;
	for (auto Build : Pending.Structs) { Structs.push_back(Build()); }
	for (auto Build : Pending.Delegates) { Build(); }
	std::vector<UClass*> Classes;
	for (auto Build : Pending.Classes) { Classes.push_back(Build()); }
	// Emptied so that a later call handles only types registered since.
	Pending = FPendingRegistrations{};
	for (UStruct* Struct : Structs) { Struct->FlattenProperties(); }
	for (UClass* Class : Classes) { Class->FlattenProperties(); }
	for (UClass* Class : Classes) { Class->GetDefaultObject(true); }
}

void RPC_ValidateFailed(const TCHAR* Reason)
{
	// A client can send rejected calls without end; only the latest are kept.
	TArray<FString>& Failures = GetValidationFailures();
	// Makes room for one more. With the list exactly at the limit, 0 + 1 = 1 oldest entry goes,
	// and the Add below fills it up again.
	if (Failures.Num() >= MaxRecordedValidationFailures) { Failures.RemoveAt(0, Failures.Num() - MaxRecordedValidationFailures + 1); }
	Failures.Add(FString(Reason));
}

// Refers to the live list, so later failures and clearing show through it.
const TArray<FString>& GetRecordedValidationFailures()
{
	return GetValidationFailures();
}

void ClearRecordedValidationFailures()
{
	GetValidationFailures().Reset();
}
