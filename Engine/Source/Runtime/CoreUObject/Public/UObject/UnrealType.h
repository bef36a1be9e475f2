/*
 * Describes reflected values through type-erased records, so that generic code can construct,
 * copy, compare, send and scan a member knowing just its address. A caller turns a container
 * pointer into a value pointer with Offset, then calls the virtual operations on it.
 * TPropertyWithOps takes the lifetime operations from the C++ type, while enumerations use raw
 * bytes and structures use their FStructOps. Struct, array and map records pass reference queries
 * on to what they contain. Records must be completed by whoever creates them, since Struct,
 * PropertyClass, Inner and similar pointers start null and are used unchecked.
 */
#pragma once

#include "CoreMinimal.h"
#include "Serialization/NetArchive.h"
#include "UObject/Class.h"
#include "UObject/WeakObjectPtr.h"

#include <cstring>
#include <functional>
#include <type_traits>

class FReferenceCollector;

// A reflected member or parameter: its name, place in the container, flags,
// and the operations on its value that reflection, replication and garbage
// collection need.
class UProperty
{
public:
	// Records are deleted through UProperty pointers, as the array and map destructors below do,
	// so this must stay virtual.
	virtual ~UProperty() = default;

	FName GetFName() const { return Name; }
	FString GetName() const { return Name.ToString(); }
	// The two tests differ for combined flags: a property with CPF_Net but not CPF_RepNotify
	// passes the Any test for both and fails the All test. With no flags given, Any is false and
	// All is true.
	bool HasAnyPropertyFlags(EPropertyFlags Flags) const { return (PropertyFlags & Flags) != 0; }
	bool HasAllPropertyFlags(EPropertyFlags Flags) const { return (PropertyFlags & Flags) == Flags; }

	// Offset counts bytes, hence the cast to uint8* before adding. A null Container is not caught.
	void* ContainerPtrToValuePtr(void* Container) const { return static_cast<uint8*>(Container) + Offset; }
	const void* ContainerPtrToValuePtr(const void* Container) const { return static_cast<const uint8*>(Container) + Offset; }
	template <typename T>
	T* ContainerPtrToValuePtr(void* Container) const { return static_cast<T*>(ContainerPtrToValuePtr(Container)); }

	// The C++ type as declared, e.g. "int32", "TArray<UTeam*>".
	virtual FString GetCPPType() const = 0;
	// Expects raw memory of ElementSize bytes at the right alignment and begins the value's
	// lifetime. Calling it on a live value would drop what that value holds without destroying it.
	virtual void InitializeValue(void* Value) const = 0;
	// Ends the lifetime but does not free the memory. The value needs InitializeValue before it is
	// used again.
	virtual void DestroyValue(void* Value) const = 0;
	// Destination must already be initialized, because most types use their assignment operator,
	// which reads the old value.
	virtual void CopyValue(void* Destination, const void* Source) const = 0;
	virtual bool Identical(const void* A, const void* B) const = 0;
	virtual void NetSerializeItem(FNetArchive& Archive, void* Value) const = 0;
	// Reports each object reference inside the value; the collector may
	// clear a reference to an object being destroyed.
	virtual void VisitReferences(void* Value, FReferenceCollector& Collector) const {}
	// Goes together with VisitReferences: a type that holds strong references has to override
	// both, or a caller that asks here first would skip it.
	virtual bool ContainsObjectReference() const { return false; }

	FName Name;
	// Distance in bytes from the start of the container, an object, structure or parameter block.
	// Element records of arrays and maps keep 0.
	int32 Offset = 0;
	int32 ElementSize = 0;
	int32 Alignment = 1;
	EPropertyFlags PropertyFlags = CPF_None;
	UStruct* Owner = nullptr;
};

// Value operations taken from the C++ type itself.
template <typename T, typename Base>
class TPropertyWithOps : public Base
{
public:
	TPropertyWithOps()
	{
		// The this-> is required because the base depends on a template parameter, and the
		// compiler would not look there for a bare name.
		this->ElementSize = sizeof(T);
		this->Alignment = alignof(T);
	}
	// The parentheses in T() matter: numbers, bools and pointers start at zero or null instead of
	// holding whatever was in the memory.
	void InitializeValue(void* Value) const override { new (Value) T(); }
	void DestroyValue(void* Value) const override { static_cast<T*>(Value)->~T(); }
	void CopyValue(void* Destination, const void* Source) const override
	{
		*static_cast<T*>(Destination) = *static_cast<const T*>(Source);
	}
};

// Adds nothing itself, but gives byte and number properties a common base, so that
// CastField<UNumericProperty> finds either. Bool and scoped enumeration properties are not among
// them.
class UNumericProperty : public UProperty
{
};

template <typename T>
class TNumericProperty : public TPropertyWithOps<T, UNumericProperty>
{
public:
	// Keeps the pointer without copying the text, so the name must outlive the record. The
	// property factory passes a string literal.
	explicit TNumericProperty(const TCHAR* InTypeName) : TypeName(InTypeName) {}
	FString GetCPPType() const override { return FString(TypeName); }
	// Floating-point rules apply for float and double: 0.0 equals -0.0, and a NaN differs even
	// from itself, so such a value always counts as changed.
	bool Identical(const void* A, const void* B) const override { return *static_cast<const T*>(A) == *static_cast<const T*>(B); }
	void NetSerializeItem(FNetArchive& Archive, void* Value) const override { Archive.Serialize(Value, sizeof(T)); }

private:
	const TCHAR* TypeName;
};

using UInt8Property = TNumericProperty<int8>;
using UInt16Property = TNumericProperty<int16>;
using UIntProperty = TNumericProperty<int32>;
using UInt64Property = TNumericProperty<int64>;
using UUInt16Property = TNumericProperty<uint16>;
using UUInt32Property = TNumericProperty<uint32>;
using UUInt64Property = TNumericProperty<uint64>;
using UFloatProperty = TNumericProperty<float>;
using UDoubleProperty = TNumericProperty<double>;

// uint8, optionally holding a plain enumeration (TEnumAsByte).
class UByteProperty : public TPropertyWithOps<uint8, UNumericProperty>
{
public:
	FString GetCPPType() const override;
	bool Identical(const void* A, const void* B) const override { return *static_cast<const uint8*>(A) == *static_cast<const uint8*>(B); }
	void NetSerializeItem(FNetArchive& Archive, void* Value) const override { Archive.Serialize(Value, 1); }

	// Null for a plain uint8. The factory for TEnumAsByte sets it.
	UEnum* Enum = nullptr;
};

// A scoped enumeration with its underlying integer.
class UEnumProperty : public UProperty
{
public:
	FString GetCPPType() const override;
	// ElementSize is set from outside after construction, and the byte operations here depend on
	// it. For an enumeration based on uint8 it is 1, so exactly one byte is touched.
	void InitializeValue(void* Value) const override { std::memset(Value, 0, ElementSize); }
	void DestroyValue(void* Value) const override {}
	void CopyValue(void* Destination, const void* Source) const override { std::memcpy(Destination, Source, ElementSize); }
	bool Identical(const void* A, const void* B) const override { return std::memcmp(A, B, ElementSize) == 0; }
	void NetSerializeItem(FNetArchive& Archive, void* Value) const override { Archive.Serialize(Value, ElementSize); }

	UEnum* Enum = nullptr;
};

class UBoolProperty : public TPropertyWithOps<bool, UProperty>
{
public:
	FString GetCPPType() const override { return FString(u"bool"); }
	bool Identical(const void* A, const void* B) const override { return *static_cast<const bool*>(A) == *static_cast<const bool*>(B); }
	void NetSerializeItem(FNetArchive& Archive, void* Value) const override;
};

class UStrProperty : public TPropertyWithOps<FString, UProperty>
{
public:
	FString GetCPPType() const override { return FString(u"FString"); }
	// Case counts here, so a change from "abc" to "Abc" is seen as a difference.
	bool Identical(const void* A, const void* B) const override
	{
		return static_cast<const FString*>(A)->Equals(*static_cast<const FString*>(B), ESearchCase::CaseSensitive);
	}
	void NetSerializeItem(FNetArchive& Archive, void* Value) const override;
};

class UNameProperty : public TPropertyWithOps<FName, UProperty>
{
public:
	FString GetCPPType() const override { return FString(u"FName"); }
	bool Identical(const void* A, const void* B) const override { return *static_cast<const FName*>(A) == *static_cast<const FName*>(B); }
	void NetSerializeItem(FNetArchive& Archive, void* Value) const override;
};

class UTextProperty : public TPropertyWithOps<FText, UProperty>
{
public:
	FString GetCPPType() const override { return FString(u"FText"); }
	bool Identical(const void* A, const void* B) const override { return static_cast<const FText*>(A)->EqualTo(*static_cast<const FText*>(B)); }
	void NetSerializeItem(FNetArchive& Archive, void* Value) const override;
};

// A native structure, compared and sent member by member.
class UStructProperty : public UProperty
{
public:
	FString GetCPPType() const override { return Struct->GetCppName(); }
	// The function pointers in Ops are null by default, so the structure's record must have them
	// filled in before any value is made through this property.
	void InitializeValue(void* Value) const override { Struct->Ops.Construct(Value); }
	void DestroyValue(void* Value) const override { Struct->Ops.Destruct(Value); }
	void CopyValue(void* Destination, const void* Source) const override { Struct->Ops.Copy(Destination, Source); }
	bool Identical(const void* A, const void* B) const override;
	void NetSerializeItem(FNetArchive& Archive, void* Value) const override;
	void VisitReferences(void* Value, FReferenceCollector& Collector) const override;
	bool ContainsObjectReference() const override;

	UScriptStruct* Struct = nullptr;
};

// A strong reference to an object of PropertyClass or a subclass.
class UObjectPropertyBase : public TPropertyWithOps<UObject*, UProperty>
{
public:
	// Compares the pointers, not the objects: a change inside the referenced object leaves the
	// property identical.
	bool Identical(const void* A, const void* B) const override { return *static_cast<UObject* const*>(A) == *static_cast<UObject* const*>(B); }
	// Hands the archive the pointer slot itself by reference, so the archive can replace the
	// pointer as well as read it.
	void NetSerializeItem(FNetArchive& Archive, void* Value) const override { Archive.SerializeObject(*static_cast<UObject**>(Value)); }
	void VisitReferences(void* Value, FReferenceCollector& Collector) const override;
	bool ContainsObjectReference() const override { return true; }

	// The class the reference was declared with. Copying through this record does not check an
	// object against it.
	UClass* PropertyClass = nullptr;
};

class UObjectProperty : public UObjectPropertyBase
{
public:
	FString GetCPPType() const override { return PropertyClass->GetCppName() + u"*"; }
};

// A class reference, UClass* or TSubclassOf<MetaClass>.
class UClassProperty : public UObjectPropertyBase
{
public:
	FString GetCPPType() const override;

	// The class that the referenced class must derive from by declaration, whereas PropertyClass
	// is UClass itself. For TSubclassOf<T> it is T; for a bare UClass* it is UObject.
	UClass* MetaClass = nullptr;
	// Tells the two spellings apart, since TSubclassOf<UObject> and UClass* otherwise give records
	// with the same PropertyClass and MetaClass.
	bool bSubclassOf = false;
};

// A reference that neither owns nor keeps its object alive.
class UWeakObjectProperty : public TPropertyWithOps<FWeakObjectPtr, UProperty>
{
public:
	// VisitReferences and ContainsObjectReference are left at the base versions, so a weak pointer
	// reports nothing to the collector and does not keep its target reachable.
	FString GetCPPType() const override { return u"TWeakObjectPtr<" + PropertyClass->GetCppName() + u">"; }
	bool Identical(const void* A, const void* B) const override
	{
		return *static_cast<const FWeakObjectPtr*>(A) == *static_cast<const FWeakObjectPtr*>(B);
	}
	void NetSerializeItem(FNetArchive& Archive, void* Value) const override;

	UClass* PropertyClass = nullptr;
};

// TArray<Inner>. The element operations come from the C++ array type.
class UArrayProperty : public UProperty
{
public:
	// Builds the name from the inside out, so an array of int32 arrays reads
	// "TArray<TArray<int32>>".
	FString GetCPPType() const override { return u"TArray<" + Inner->GetCPPType() + u">"; }
	bool Identical(const void* A, const void* B) const override;
	void NetSerializeItem(FNetArchive& Archive, void* Value) const override;
	void VisitReferences(void* Value, FReferenceCollector& Collector) const override;
	// Lets callers pass over an array such as TArray<int32> without walking its elements.
	bool ContainsObjectReference() const override { return Inner->ContainsObjectReference(); }

	// These three are implemented by TArrayProperty<T>, which knows the real element type. Code in
	// this class can thereby work on any array through Inner and element addresses.
	virtual int32 Num(const void* Value) const = 0;
	virtual void* GetElement(void* Value, int32 Index) const = 0;
	virtual void Resize(void* Value, int32 Count) const = 0;

	// Inner belongs to this record alone; deleting an outer array record also deletes the nested
	// ones in turn.
	~UArrayProperty() override { delete Inner; }
	UProperty* Inner = nullptr;
};

// TMap<Key, Value>. Entries are visited through the C++ map type.
class UMapProperty : public UProperty
{
public:
	// The comma has no space after it, as in "TMap<FName,int32>", which matters to anything that
	// compares type names as text.
	FString GetCPPType() const override { return u"TMap<" + KeyProp->GetCPPType() + u"," + ValueProp->GetCPPType() + u">"; }
	bool Identical(const void* A, const void* B) const override;
	void NetSerializeItem(FNetArchive& Archive, void* Value) const override;
	void VisitReferences(void* Value, FReferenceCollector& Collector) const override;
	// One side is enough: a map from FName to UObject* must be visited even though its keys hold
	// no reference.
	bool ContainsObjectReference() const override { return KeyProp->ContainsObjectReference() || ValueProp->ContainsObjectReference(); }

	// Calls Visitor with the key and value of each entry, in order.
	virtual void ForEachPair(void* Value, const std::function<void(void* Key, void* Value)>& Visitor) const = 0;
	virtual int32 Num(const void* Value) const = 0;
	virtual void Empty(void* Value) const = 0;
	// Adds (or replaces) an entry from a key and value of the map's types.
	virtual void AddPair(void* Value, const void* Key, const void* MapValue) const = 0;

	// Both element records are owned here. Deleting a null pointer is harmless, so a record whose
	// elements were never set can be destroyed too.
	~UMapProperty() override { delete KeyProp; delete ValueProp; }
	UProperty* KeyProp = nullptr;
	UProperty* ValueProp = nullptr;
};

// Properties are not UObjects, so Cast does not apply to them and this uses C++ run-time types. A
// null or non-matching property gives null, and base classes match: a UClassProperty is found as
// UObjectPropertyBase, but not as UObjectProperty, which is its sibling.
template <typename T>
T* CastField(UProperty* Property)
{
	return dynamic_cast<T*>(Property);
}
template <typename T>
const T* CastField(const UProperty* Property)
{
	return dynamic_cast<const T*>(Property);
}
