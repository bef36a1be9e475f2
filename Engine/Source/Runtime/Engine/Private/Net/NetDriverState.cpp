/*
 * Provides three tools for replication: storage for copies of property values, a two-way table
 * between objects and network ids, and an archive that writes object references in a form another
 * machine can resolve. SerializeObject picks an id, a map actor's name or a path, marks the choice
 * with a tag, and on loading looks the object up by the means the tag names.
 * SanitizeObjectReferences clears references whose type the property does not allow.
 */
#include "NetDriverState.h"

#include "Engine/Level.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "UObject/Class.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/UnrealType.h"

#include <new>

FShadowValues::FShadowValues(const TArray<UProperty*>& InProperties) : Properties(InProperties)
{
	size_t Size = 0;
	for (UProperty* Property : Properties)
	{
		const size_t PropertyAlignment = static_cast<size_t>(FMath::Max(Property->Alignment, 1));
		Alignment = FMath::Max(Alignment, PropertyAlignment);
		// Rounds Size up to the property's alignment: 5 bytes used and an alignment of 4 give (5 +
		// 3) / 4 * 4 = 8.
		Size = (Size + PropertyAlignment - 1) / PropertyAlignment * PropertyAlignment;
		Offsets.push_back(static_cast<int32>(Size));
		Size += static_cast<size_t>(Property->ElementSize);
	}
	// Without properties Size is 0, and one byte is still allocated. The destructor must free with
	// this same alignment.
	Memory = static_cast<uint8*>(::operator new(FMath::Max<size_t>(Size, 1), std::align_val_t(Alignment)));
	for (int32 Index = 0; Index < Properties.Num(); ++Index) { Properties[Index]->InitializeValue(GetValue(Index)); }
}

FShadowValues::~FShadowValues()
{
	// Values go before the memory that holds them, since a string or array value owns memory of
	// its own.
	for (int32 Index = 0; Index < Properties.Num(); ++Index) { Properties[Index]->DestroyValue(GetValue(Index)); }
	::operator delete(Memory, std::align_val_t(Alignment));
}

uint64 FNetGUIDMap::KeyOf(const UObject* Object)
{
	// The unique id fills the upper 32 bits and the serial number the lower: 3 and 7 give
	// 0x0000000300000007. Casting to uint32 first keeps a negative serial from spreading its sign
	// into the upper half.
	return (static_cast<uint64>(static_cast<uint32>(Object->GetUniqueID())) << 32) | static_cast<uint32>(Object->GetSerialNumber());
}

uint32 FNetGUIDMap::FindGUID(const UObject* Object) const
{
	// 0 means no id, both for null and for an unknown object, so it must not be assigned to an
	// object.
	if (!Object) { return 0; }
	const auto Found = ObjectToGUID.find(KeyOf(Object));
	return Found == ObjectToGUID.end() ? 0 : Found->second;
}

UObject* FNetGUIDMap::FindObject(uint32 NetGUID) const
{
	const auto Found = GUIDToObject.find(NetGUID);
	return Found == GUIDToObject.end() ? nullptr : Found->second.Get();
}

void FNetGUIDMap::Assign(UObject* Object, uint32 NetGUID)
{
	ObjectToGUID[KeyOf(Object)] = NetGUID;
	GUIDToObject[NetGUID] = Object;
}

uint32 FNetGUIDMap::AssignNew(UObject* Object)
{
	const uint32 NetGUID = NextGUID++;
	Assign(Object, NetGUID);
	return NetGUID;
}

void FNetGUIDMap::Remove(uint32 NetGUID)
{
	const auto Found = GUIDToObject.find(NetGUID);
	if (Found == GUIDToObject.end()) { return; }
	// Only the id is given, and KeyOf would need the object, so the table is searched by value.
	// The cost grows with the number of objects.
	for (auto It = ObjectToGUID.begin(); It != ObjectToGUID.end(); ++It)
	{
		if (It->second == NetGUID)
		{
			ObjectToGUID.erase(It);
			break;
		}
	}
	GUIDToObject.erase(Found);
}

namespace
{
// The tag is serialized as one byte, so writer and reader must agree on the order of these values.
enum class EObjectRefTag : uint8
{
	None,
	NetGUID,
	Path,
	MapActor,
};

// Reflection records are the same on every machine.
bool HasStablePath(const UObject* Object)
{
	return Object->IsA(UField::StaticClass());
}

bool IsMapActor(const UObject* Object)
{
	const AActor* Actor = Cast<AActor>(Object);
	return Actor && Actor->bNetStartup;
}

AActor* FindMapActor(UWorld* World, FName Name)
{
	if (!World || !World->PersistentLevel) { return nullptr; }
	return Cast<AActor>(StaticFindObject(AActor::StaticClass(), World->PersistentLevel, Name.ToString()));
}
}

FNetObjectArchive::FNetObjectArchive(const FNetGUIDMap& InMap, const std::unordered_map<uint32, FActorChannel>* InChannels)
	: FNetArchive(false), Map(InMap), Channels(InChannels)
{
}

FNetObjectArchive::FNetObjectArchive(const FNetGUIDMap& InMap, UWorld* InWorld, std::vector<uint8> InBytes)
	: FNetArchive(true), Map(InMap), World(InWorld)
{
	GetBytes() = std::move(InBytes);
}

void FNetObjectArchive::SerializeObject(UObject*& Object)
{
	if (IsSaving())
	{
		EObjectRefTag Tag = EObjectRefTag::None;
		const uint32 NetGUID = IsValid(Object) ? Map.FindGUID(Object) : 0;
		// With a channel table, an id is written only if it has a channel there; without a table
		// each known id will do. An object that fails this can still go by map name or path.
		// Failing those too, one with an id, or a valid replicated actor, is written as None and
		// counted in NumUnmapped.
		if (NetGUID && (!Channels || Channels->count(NetGUID))) { Tag = EObjectRefTag::NetGUID; }
		else if (IsValid(Object) && IsMapActor(Object)) { Tag = EObjectRefTag::MapActor; }
		else if (IsValid(Object) && HasStablePath(Object)) { Tag = EObjectRefTag::Path; }
		else if (IsValid(Object) && NetGUID) { ++NumUnmapped; }
		else if (const AActor* Actor = Cast<AActor>(Object); IsValid(Actor) && Actor->bReplicates) { ++NumUnmapped; }
		Serialize(&Tag, sizeof(Tag));
		if (Tag == EObjectRefTag::NetGUID)
		{
			uint32 Value = NetGUID;
			Serialize(&Value, sizeof(Value));
		}
		else if (Tag == EObjectRefTag::MapActor)
		{
			FString Name = Object->GetName();
			SerializeString(Name);
		}
		else if (Tag == EObjectRefTag::Path)
		{
			FString Path = Object->GetPathName();
			SerializeString(Path);
		}
		return;
	}
	EObjectRefTag Tag = EObjectRefTag::None;
	Serialize(&Tag, sizeof(Tag));
	Object = nullptr;
	switch (Tag)
	{
	case EObjectRefTag::None:
		break;
	case EObjectRefTag::NetGUID:
	{
		uint32 NetGUID = 0;
		Serialize(&NetGUID, sizeof(NetGUID));
		// An id this machine never received reads as none.
		Object = Map.FindObject(NetGUID);
		break;
	}
	case EObjectRefTag::MapActor:
	{
		FString Name;
		SerializeString(Name);
		// After a failed read Name may be incomplete, so no lookup is made with it.
		Object = IsError() ? nullptr : FindMapActor(World, FName(*Name));
		break;
	}
	case EObjectRefTag::Path:
	{
		FString Path;
		SerializeString(Path);
		UObject* Found = IsError() ? nullptr : StaticFindObject(nullptr, nullptr, Path);
		// Repeats the writer's condition, so a received path can yield only a reflection record
		// and not just any object.
		Object = Found && HasStablePath(Found) ? Found : nullptr;
		break;
	}
	default:
		// The length of an unknown kind of reference cannot be told, so the data after it could
		// not be read correctly.
		SetError();
		break;
	}
}

void SanitizeObjectReferences(const UProperty* Property, void* Value)
{
	// Tested before the general object case because a class property is an object property too,
	// and that branch does not check MetaClass.
	if (const UClassProperty* ClassProperty = CastField<UClassProperty>(Property))
	{
		UObject*& Object = *static_cast<UObject**>(Value);
		const UClass* Class = Cast<UClass>(Object);
		const UClass* Required = ClassProperty->MetaClass ? ClassProperty->MetaClass : UObject::StaticClass();
		if (Object && (!Class || !Class->IsChildOf(Required))) { Object = nullptr; }
	}
	else if (const UObjectPropertyBase* ObjectProperty = CastField<UObjectPropertyBase>(Property))
	{
		UObject*& Object = *static_cast<UObject**>(Value);
		if (Object && ObjectProperty->PropertyClass && !Object->IsA(ObjectProperty->PropertyClass)) { Object = nullptr; }
	}
	else if (const UArrayProperty* ArrayProperty = CastField<UArrayProperty>(Property))
	{
		if (!ArrayProperty->Inner->ContainsObjectReference()) { return; }
		for (int32 Index = 0; Index < ArrayProperty->Num(Value); ++Index)
		{
			// Going through the inner property again covers arrays of structs as well as arrays of
			// plain references.
			SanitizeObjectReferences(ArrayProperty->Inner, ArrayProperty->GetElement(Value, Index));
		}
	}
	else if (const UStructProperty* StructProperty = CastField<UStructProperty>(Property))
	{
		for (UProperty* Member : StructProperty->Struct->GetAllProperties())
		{
			// Value is the start of the struct, so each member's own address is worked out before
			// going down into it.
			if (Member->ContainsObjectReference()) { SanitizeObjectReferences(Member, Member->ContainerPtrToValuePtr(Value)); }
		}
	}
	else if (const UMapProperty* MapProperty = CastField<UMapProperty>(Property))
	{
		if (!MapProperty->ContainsObjectReference()) { return; }
		MapProperty->ForEachPair(Value, [MapProperty](void* Key, void* MapValue) {
			SanitizeObjectReferences(MapProperty->KeyProp, Key);
			SanitizeObjectReferences(MapProperty->ValueProp, MapValue);
		});
	}
}
