/*
 * Writes the reflected classes, structs, enums and package-level functions of the /Script/
 * packages as one JSON text. DumpReflectionAsJson gathers objects from the object table, groups
 * them by package and sorts them by name. A helper for each kind turns an object into a finished
 * JSON fragment, and List joins the fragments. Nothing is parsed or checked afterwards, so each
 * helper must return complete JSON by itself.
 */
#include "UObject/ReflectionDump.h"

#include "UObject/Class.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/UnrealType.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// Escapes quotes and backslashes, so a"b is written as "a\"b". Control characters, which JSON does
// not allow raw in strings, become spaces, so the result is for reading and does not keep them.
std::string Quote(const FString& Text)
{
	std::string Out = "\"";
	for (char Character : Text.ToUtf8())
	{
		if (Character == '"' || Character == '\\') { Out += '\\'; }
		// The cast matters where char is signed: bytes of multi-byte UTF-8 characters would be
		// negative there and be replaced by spaces.
		if (static_cast<unsigned char>(Character) < 0x20) { Out += ' '; continue; }
		Out += Character;
	}
	return Out + "\"";
}

// Items must already be JSON, since they are joined as they are. No items gives [].
std::string List(const std::vector<std::string>& Items)
{
	std::string Out = "[";
	for (size_t Index = 0; Index < Items.size(); ++Index) { Out += (Index ? "," : "") + Items[Index]; }
	return Out + "]";
}

// The words are quoted without escaping, so pass only plain literals.
std::string Words(const std::vector<const char*>& Flags)
{
	std::vector<std::string> Quoted;
	for (const char* Flag : Flags) { Quoted.push_back(std::string("\"") + Flag + "\""); }
	return List(Quoted);
}

// Gives at most one word, and none for a property that cannot be edited. The defaults-only test
// comes first and wins if both restrictions are set. For example, an edit-const property barred
// from templates gives visible-instance-only.
std::vector<const char*> EditWords(const UProperty* Property)
{
	if (!Property->HasAnyPropertyFlags(CPF_Edit)) { return {}; }
	const bool bConst = Property->HasAnyPropertyFlags(CPF_EditConst);
	if (Property->HasAnyPropertyFlags(CPF_DisableEditOnInstance)) { return {bConst ? "visible-defaults-only" : "edit-defaults-only"}; }
	if (Property->HasAnyPropertyFlags(CPF_DisableEditOnTemplate)) { return {bConst ? "visible-instance-only" : "edit-instance-only"}; }
	return {bConst ? "visible-anywhere" : "edit-anywhere"};
}

std::string PropertyJson(const UProperty* Property, bool bReplicatedByList)
{
	std::vector<const char*> Flags = EditWords(Property);
	if (Property->HasAnyPropertyFlags(CPF_BlueprintVisible))
	{
		Flags.push_back(Property->HasAnyPropertyFlags(CPF_BlueprintReadOnly) ? "script-read-only" : "script-read-write");
	}
	// Separates a property that has the net flag and is in its class's replicated list from one
	// that has only the flag. Parameters and struct members are passed false, so they can show
	// only "net".
	if (Property->HasAnyPropertyFlags(CPF_Net)) { Flags.push_back(bReplicatedByList ? "replicated" : "net"); }
	if (Property->HasAnyPropertyFlags(CPF_RepNotify)) { Flags.push_back("rep-notify"); }
	if (Property->HasAnyPropertyFlags(CPF_Transient)) { Flags.push_back("transient"); }
	if (Property->HasAnyPropertyFlags(CPF_InstancedReference)) { Flags.push_back("instanced"); }
	if (Property->HasAnyPropertyFlags(CPF_Config)) { Flags.push_back("config"); }
	if (Property->HasAnyPropertyFlags(CPF_NativeAccessSpecifierProtected)) { Flags.push_back("protected"); }
	if (Property->HasAnyPropertyFlags(CPF_NativeAccessSpecifierPrivate)) { Flags.push_back("private"); }
	// A return value is listed only as "return", even when it also has the out flag.
	if (Property->HasAnyPropertyFlags(CPF_ReturnParm)) { Flags.push_back("return"); }
	else if (Property->HasAnyPropertyFlags(CPF_OutParm)) { Flags.push_back("out"); }
	if (Property->HasAnyPropertyFlags(CPF_ConstParm)) { Flags.push_back("const"); }
	return "{\"name\":" + Quote(Property->GetName()) + ",\"type\":" + Quote(Property->GetCPPType()) + ",\"flags\":" + Words(Flags) + "}";
}

std::string FunctionJson(const UFunction* Function)
{
	std::vector<const char*> Flags;
	const auto Has = [Function](uint32 Flag) { return Function->HasAnyFunctionFlags(Flag); };
	// Pure hides callable here, so a function with both flags shows just "pure".
	if (Has(FUNC_BlueprintPure)) { Flags.push_back("pure"); }
	else if (Has(FUNC_BlueprintCallable)) { Flags.push_back("script-callable"); }
	// The exception is an event that is both pure and callable, which shows both words. The test
	// requires pure, so it cannot repeat the word added by the branch above.
	if (Has(FUNC_BlueprintPure) && Has(FUNC_BlueprintCallable) && Has(FUNC_BlueprintEvent)) { Flags.push_back("script-callable"); }
	if (Has(FUNC_Const)) { Flags.push_back("const"); }
	// The native flag tells an event with a C++ body from one left to script.
	if (Has(FUNC_BlueprintEvent)) { Flags.push_back(Has(FUNC_Native) ? "native-event" : "script-event"); }
	if (Has(FUNC_Exec)) { Flags.push_back("console-command"); }
	if (Has(FUNC_NetServer)) { Flags.push_back("server"); }
	if (Has(FUNC_NetClient)) { Flags.push_back("client"); }
	if (Has(FUNC_NetMulticast)) { Flags.push_back("multicast"); }
	if (Has(FUNC_NetReliable)) { Flags.push_back("reliable"); }
	if (Has(FUNC_NetValidate)) { Flags.push_back("validated"); }
	if (Has(FUNC_Static)) { Flags.push_back("static"); }
	if (Has(FUNC_BlueprintAuthorityOnly)) { Flags.push_back("authority-only"); }
	if (Has(FUNC_Protected)) { Flags.push_back("protected"); }
	if (Has(FUNC_Private)) { Flags.push_back("private"); }
	std::vector<std::string> Params;
	// The return value is among these properties, so it appears in "params" and is told apart by
	// its "return" flag.
	for (const UProperty* Param : Function->GetOwnProperties()) { Params.push_back(PropertyJson(Param, false)); }
	return "{\"name\":" + Quote(Function->GetName()) + ",\"flags\":" + Words(Flags) + ",\"params\":" + List(Params) + "}";
}

std::string ClassJson(UClass* Class)
{
	std::vector<const char*> Flags;
	std::string Config;
	if (Class->HasAnyClassFlags(CLASS_Config)) { Config = "\"config:" + Class->ClassConfigName.ToString().ToUtf8() + "\""; }
	if (Class->HasAnyClassFlags(CLASS_Abstract)) { Flags.push_back("abstract"); }
	if (Class->HasAnyClassFlags(CLASS_Transient)) { Flags.push_back("transient"); }
	if (Class->HasAnyClassFlags(CLASS_NotPlaceable)) { Flags.push_back("not-placeable"); }
	if (Class->HasAnyClassFlags(CLASS_DefaultToInstanced)) { Flags.push_back("default-to-instanced"); }
	// Kept as text so that the config entry, which is built at run time and not a literal, can be
	// put in front.
	std::string FlagList = Words(Flags);
	// Dropping the list's opening bracket lets the entry go in first: with config name Engine and
	// ["abstract"] the result is ["config:Engine","abstract"]. With no other flags the comma is
	// left out and only the closing bracket follows.
	if (!Config.empty()) { FlagList = "[" + Config + (Flags.empty() ? "" : ",") + FlagList.substr(1); }

	const TArray<UProperty*>& Replicated = Class->GetReplicatedProperties();
	std::vector<std::string> Properties;
	// Properties keep the order the class holds them in, unlike the functions below. The
	// const_cast only matches the array's element type for the search; nothing is changed through
	// it.
	for (const UProperty* Property : Class->GetOwnProperties()) { Properties.push_back(PropertyJson(Property, Replicated.Contains(const_cast<UProperty*>(Property)))); }
	// Each fragment is paired with its function's name, so sorting compares names and not JSON
	// text.
	std::vector<std::pair<FString, std::string>> Functions;
	for (const UFunction* Function : Class->GetOwnFunctions()) { Functions.push_back({Function->GetName(), FunctionJson(Function)}); }
	std::sort(Functions.begin(), Functions.end(), [](const auto& A, const auto& B) { return A.first.Compare(B.first) < 0; });
	std::vector<std::string> FunctionList;
	for (auto& Entry : Functions) { FunctionList.push_back(Entry.second); }
	const UClass* Super = Class->GetSuperClass();
	// A class without a superclass gets a bare null, not a quoted word.
	return "{\"name\":" + Quote(Class->GetName()) + ",\"super\":" + (Super ? Quote(Super->GetName()) : "null") + ",\"flags\":" + FlagList +
		",\"properties\":" + List(Properties) + ",\"functions\":" + List(FunctionList) + "}";
}

// Lists only the struct's own properties and does not name a parent, so inherited members do not
// show up here.
std::string StructJson(UScriptStruct* Struct)
{
	std::vector<std::string> Properties;
	for (const UProperty* Property : Struct->GetOwnProperties()) { Properties.push_back(PropertyJson(Property, false)); }
	return "{\"name\":" + Quote(Struct->GetName()) + ",\"properties\":" + List(Properties) + "}";
}

// Values are written as [name,number] pairs in the enum's own order, so aliases that share a
// number all remain. Names are written in full, without the scope removal that
// GetNameStringByValue does.
std::string EnumJson(UEnum* Enum)
{
	std::vector<std::string> Values;
	for (int32 Index = 0; Index < Enum->NumEnums(); ++Index)
	{
		std::string Value = "[";
		Value += Quote(Enum->GetNameByIndex(Index).ToString());
		Value += ',';
		Value += std::to_string(Enum->GetValueByIndex(Index));
		Value += ']';
		Values.push_back(std::move(Value));
	}
	return "{\"name\":" + Quote(Enum->GetName()) + ",\"values\":" + List(Values) + "}";
}

// Takes the vector by value, so the caller's copy keeps its order. Objects arrive in slot order,
// which depends on what was created and freed before; sorting keeps that out of the output.
template <typename T>
std::vector<T*> SortedByName(std::vector<T*> Objects)
{
	std::sort(Objects.begin(), Objects.end(), [](T* A, T* B) { return A->GetName().Compare(B->GetName()) < 0; });
	return Objects;
}

// Borrowed pointers, grouped for one package during the dump; nothing here keeps the objects
// alive.
struct FPackageContents
{
	std::vector<UClass*> Classes;
	std::vector<UScriptStruct*> Structs;
	std::vector<UEnum*> Enums;
	std::vector<UFunction*> Delegates;
};
}

FString DumpReflectionAsJson()
{
	std::vector<UPackage*> Packages;
	for (UObject* Object : GetObjectsOfClass(UPackage::StaticClass()))
	{
		// The prefix leaves out packages such as /Engine/Transient. The unchecked cast holds
		// because GetObjectsOfClass has already tested the class.
		if (Object->GetName().StartsWith(FString(u"/Script/"), ESearchCase::CaseSensitive)) { Packages.push_back(static_cast<UPackage*>(Object)); }
	}
	std::vector<std::string> PackageList;
	for (UPackage* Package : SortedByName(Packages))
	{
		FPackageContents Contents;
		// The whole table is scanned again for each package, so the cost grows with packages times
		// live objects.
		for (UObject* Object : GetObjectsOfClass(UField::StaticClass()))
		{
			// Only direct children of the package count. A function whose outer is a class is
			// skipped here and appears under that class instead.
			if (Object->GetOuter() != Package) { continue; }
			// No object can match two of these tests, because none of the four classes derives
			// from another, so their order does not matter. Fields of other kinds are left out.
			if (UClass* Class = Cast<UClass>(Object)) { Contents.Classes.push_back(Class); }
			else if (UScriptStruct* Struct = Cast<UScriptStruct>(Object)) { Contents.Structs.push_back(Struct); }
			else if (UEnum* Enum = Cast<UEnum>(Object)) { Contents.Enums.push_back(Enum); }
			else if (UFunction* Function = Cast<UFunction>(Object)) { Contents.Delegates.push_back(Function); }
		}
		std::vector<std::string> Classes, Structs, Enums, Delegates;
		for (UClass* Class : SortedByName(Contents.Classes)) { Classes.push_back(ClassJson(Class)); }
		for (UScriptStruct* Struct : SortedByName(Contents.Structs)) { Structs.push_back(StructJson(Struct)); }
		for (UEnum* Enum : SortedByName(Contents.Enums)) { Enums.push_back(EnumJson(Enum)); }
		// Functions directly in a package are treated as delegate signatures and share the format
		// of class functions.
		for (UFunction* Delegate : SortedByName(Contents.Delegates)) { Delegates.push_back(FunctionJson(Delegate)); }
		PackageList.push_back("{\"name\":" + Quote(Package->GetName()) + ",\"classes\":" + List(Classes) + ",\"structs\":" + List(Structs) +
			",\"enums\":" + List(Enums) + ",\"delegates\":" + List(Delegates) + "}");
	}
	// All pieces are joined as UTF-8 bytes and converted once at the end.
	return FString::FromUtf8("{\"packages\":" + List(PackageList) + "}");
}
