/*
 * Maps a C++ type to a newly allocated property record at compile time. MakeProperty checks the
 * type, lets the matching TPropertyFactory specialization create the record with its type-specific
 * data, then fills in name, offset and flags. Arrays and maps build the records of their elements
 * through the same route, so nested containers resolve recursively. The array and map classes at
 * the end give the type-erased property interface access to the real C++ container.
 */
#pragma once

#include "Templates/SubclassOf.h"
#include "UObject/UnrealType.h"

#include <type_traits>

// Makes the property record for a member or parameter of C++ type T. The
// generated reflection code calls MakeProperty<decltype(Member)>, so the
// record always matches the declaration.
namespace UE4CodeGen
{
// Declared without a body on purpose: a type that matches no specialization has no Create, which
// is what TIsPropertyType detects. Supporting a new type means adding a specialization.
template <typename T>
struct TPropertyFactory;

// The types a reflected member or parameter may have, for the message that
// refuses any other at compile time.
#define KORVANE_SUPPORTED_PROPERTY_TYPES                                                                  \
	"supported types: int8, int16, int32, int64, uint8, uint16, uint32, uint64, float, double, bool, "     \
	"FString, FName, FText, a UENUM (enum class or TEnumAsByte), a USTRUCT or core math structure, "       \
	"a pointer to a UObject class, UClass*, TSubclassOf<T>, TWeakObjectPtr<T>, and TArray and TMap of these"

// A type that has a property factory; arrays and maps only when their
// elements have one too.
template <typename T>
struct TIsPropertyType
{
	// The requires expression turns a missing Create into false instead of a compile error. It
	// sees the declaration of Create, not its body.
	static constexpr bool Value = requires { TPropertyFactory<T>::Create(); };
};
// The factory for TArray<T> declares Create whatever T is, so the general test would accept an
// array of an unsupported type. Asking about the element closes that gap, at any depth:
// TArray<TArray<int32>> is reduced to TArray<int32> and then to int32.
template <typename T>
struct TIsPropertyType<TArray<T>>
{
	static constexpr bool Value = TIsPropertyType<std::remove_cv_t<T>>::Value;
};
template <typename K, typename V>
struct TIsPropertyType<TMap<K, V>>
{
	static constexpr bool Value = TIsPropertyType<std::remove_cv_t<K>>::Value && TIsPropertyType<std::remove_cv_t<V>>::Value;
};

// Const is stripped first, so a const FString parameter is judged, and later built, as FString.
template <typename T>
concept CPropertyType = TIsPropertyType<std::remove_cv_t<T>>::Value;

template <typename T>
UProperty* MakeProperty(FName Name, int32 Offset, EPropertyFlags Flags)
{
	// The assertion reports an unsupported type, and the if constexpr below keeps the factory call
	// from being compiled for it, which would bury the message under further errors.
	static_assert(CPropertyType<T>, "this type cannot be reflected; " KORVANE_SUPPORTED_PROPERTY_TYPES);
	if constexpr (CPropertyType<T>)
	{
		// The caller receives a raw pointer from new and takes over its ownership. Owner is not
		// set here and stays null until someone assigns it.
		UProperty* Property = TPropertyFactory<std::remove_cv_t<T>>::Create();
		Property->Name = Name;
		Property->Offset = Offset;
		Property->PropertyFlags = Flags;
		return Property;
	}
	else
	{
		return nullptr;
	}
}

// Element records carry no name and offset 0, because they are handed the address of the element
// itself rather than that of a container.
template <typename T>
UProperty* MakeInnerProperty()
{
	return MakeProperty<T>(NAME_None, 0, CPF_None);
}

template <typename T>
concept CReflectedStruct = requires { TBaseStructure<T>::Get(); };

// is_base_of needs the complete definition of T when T is another class than UObject, so a forward
// declaration is not enough where the property is made.
template <typename T>
concept CObjectType = std::is_base_of_v<UObject, T>;

// The type token is also turned into text, so int32 yields a record whose GetCPPType returns
// "int32".
#define KORVANE_NUMERIC_PROPERTY(Type)                                                          \
	template <>                                                                                  \
	struct TPropertyFactory<Type>                                                                \
	{                                                                                            \
		static UProperty* Create() { return new TNumericProperty<Type>(TEXT(#Type)); }          \
	};
// uint8 is missing from this list because it gets UByteProperty below, which can also carry an
// enumeration.
KORVANE_NUMERIC_PROPERTY(int8)
KORVANE_NUMERIC_PROPERTY(int16)
KORVANE_NUMERIC_PROPERTY(int32)
KORVANE_NUMERIC_PROPERTY(int64)
KORVANE_NUMERIC_PROPERTY(uint16)
KORVANE_NUMERIC_PROPERTY(uint32)
KORVANE_NUMERIC_PROPERTY(uint64)
KORVANE_NUMERIC_PROPERTY(float)
KORVANE_NUMERIC_PROPERTY(double)
#undef KORVANE_NUMERIC_PROPERTY

template <>
struct TPropertyFactory<uint8>
{
	static UProperty* Create() { return new UByteProperty(); }
};
template <>
struct TPropertyFactory<bool>
{
	static UProperty* Create() { return new UBoolProperty(); }
};
template <>
struct TPropertyFactory<FString>
{
	static UProperty* Create() { return new UStrProperty(); }
};
template <>
struct TPropertyFactory<FName>
{
	static UProperty* Create() { return new UNameProperty(); }
};
template <>
struct TPropertyFactory<FText>
{
	static UProperty* Create() { return new UTextProperty(); }
};

template <typename E>
struct TPropertyFactory<TEnumAsByte<E>>
{
	static UProperty* Create()
	{
		UByteProperty* Property = new UByteProperty();
		Property->Enum = StaticEnum<E>();
		return Property;
	}
};

template <typename T>
	requires std::is_enum_v<T>
struct TPropertyFactory<T>
{
	static UProperty* Create()
	{
		UEnumProperty* Property = new UEnumProperty();
		// UEnumProperty does not take its size from a C++ type as TPropertyWithOps does. Its copy,
		// compare and send all work on ElementSize bytes, so leaving this at 0 would make them do
		// nothing.
		Property->ElementSize = sizeof(T);
		Property->Alignment = alignof(T);
		Property->Enum = StaticEnum<T>();
		return Property;
	}
};

template <typename T>
	requires CReflectedStruct<T>
struct TPropertyFactory<T>
{
	static UProperty* Create()
	{
		UStructProperty* Property = new UStructProperty();
		Property->Struct = TBaseStructure<T>::Get();
		Property->ElementSize = sizeof(T);
		Property->Alignment = alignof(T);
		return Property;
	}
};

template <typename T>
	requires CObjectType<T>
struct TPropertyFactory<T*>
{
	static UProperty* Create()
	{
		UObjectProperty* Property = new UObjectProperty();
		Property->PropertyClass = T::StaticClass();
		return Property;
	}
};

// A full specialization is chosen over the T* one above, so UClass* becomes a class property with
// UObject as its widest meta class.
template <>
struct TPropertyFactory<UClass*>
{
	static UProperty* Create()
	{
		UClassProperty* Property = new UClassProperty();
		Property->PropertyClass = UClass::StaticClass();
		Property->MetaClass = UObject::StaticClass();
		return Property;
	}
};

template <typename T>
struct TPropertyFactory<TSubclassOf<T>>
{
	// UClassProperty reads and writes the value as a bare UObject*, so any extra member in
	// TSubclassOf would break that view of the memory.
	static_assert(sizeof(TSubclassOf<T>) == sizeof(UClass*), "TSubclassOf must hold exactly a class pointer");
	static UProperty* Create()
	{
		UClassProperty* Property = new UClassProperty();
		Property->PropertyClass = UClass::StaticClass();
		Property->MetaClass = T::StaticClass();
		Property->bSubclassOf = true;
		return Property;
	}
};

template <typename T>
struct TPropertyFactory<TWeakObjectPtr<T>>
{
	// The record handles the value as an FWeakObjectPtr, whatever T is, which is valid only while
	// both have the same layout.
	static_assert(sizeof(TWeakObjectPtr<T>) == sizeof(FWeakObjectPtr), "TWeakObjectPtr must hold exactly a weak pointer");
	static UProperty* Create()
	{
		UWeakObjectProperty* Property = new UWeakObjectProperty();
		Property->PropertyClass = T::StaticClass();
		return Property;
	}
};

// Value must point to a live TArray of exactly this T; the casts check nothing at run time.
template <typename T>
class TArrayProperty final : public TPropertyWithOps<TArray<T>, UArrayProperty>
{
public:
	int32 Num(const void* Value) const override { return static_cast<const TArray<T>*>(Value)->Num(); }
	// The address points into the array's own storage, so a later Resize may leave it dangling.
	void* GetElement(void* Value, int32 Index) const override { return &(*static_cast<TArray<T>*>(Value))[Index]; }
	void Resize(void* Value, int32 Count) const override { static_cast<TArray<T>*>(Value)->SetNum(Count); }
};

template <typename T>
struct TPropertyFactory<TArray<T>>
{
	static UProperty* Create()
	{
		TArrayProperty<T>* Property = new TArrayProperty<T>();
		// The array record owns Inner and deletes it in ~UArrayProperty, so the element record
		// must not be shared.
		Property->Inner = MakeInnerProperty<T>();
		return Property;
	}
};

template <typename K, typename V>
class TMapProperty final : public TPropertyWithOps<TMap<K, V>, UMapProperty>
{
public:
	void ForEachPair(void* Value, const std::function<void(void*, void*)>& Visitor) const override
	{
		// The visitor gets pointers to the stored entries, not copies. Values may be changed in
		// place, but changing a key would bypass the map's own lookup structure.
		for (auto& Pair : *static_cast<TMap<K, V>*>(Value)) { Visitor(&Pair.Key, &Pair.Value); }
	}
	int32 Num(const void* Value) const override { return static_cast<const TMap<K, V>*>(Value)->Num(); }
	void Empty(void* Value) const override { static_cast<TMap<K, V>*>(Value)->Empty(); }
	void AddPair(void* Value, const void* Key, const void* MapValue) const override
	{
		static_cast<TMap<K, V>*>(Value)->Add(*static_cast<const K*>(Key), *static_cast<const V*>(MapValue));
	}
};

template <typename K, typename V>
struct TPropertyFactory<TMap<K, V>>
{
	static UProperty* Create()
	{
		TMapProperty<K, V>* Property = new TMapProperty<K, V>();
		Property->KeyProp = MakeInnerProperty<K>();
		Property->ValueProp = MakeInnerProperty<V>();
		return Property;
	}
};
}
