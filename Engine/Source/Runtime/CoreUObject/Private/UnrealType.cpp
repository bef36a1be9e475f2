/*
 * Gives each property kind its C++ type name, comparison, network form and reference walk, working
 * on untyped value addresses. Containers and structures do no work on the data themselves but
 * recurse into their members, elements, keys and values. NetSerializeItem serves both directions:
 * it writes the value when saving and replaces it when loading, so both ends must walk the same
 * properties in the same order.
 */
#include "UObject/UnrealType.h"

#include "UObject/GarbageCollection.h"

FString UByteProperty::GetCPPType() const
{
	return Enum ? u"TEnumAsByte<" + Enum->GetName() + u">" : FString(u"uint8");
}

FString UEnumProperty::GetCPPType() const
{
	return Enum ? Enum->GetName() : FString(u"uint8");
}

FString UClassProperty::GetCPPType() const
{
	return bSubclassOf ? u"TSubclassOf<" + MetaClass->GetCppName() + u">" : FString(u"UClass*");
}

void UBoolProperty::NetSerializeItem(FNetArchive& Archive, void* Value) const
{
	// A bool travels as one byte, and any non-zero byte reads back as true.
	uint8 Byte = *static_cast<bool*>(Value) ? 1 : 0;
	Archive.Serialize(&Byte, 1);
	if (Archive.IsLoading()) { *static_cast<bool*>(Value) = Byte != 0; }
}

void UStrProperty::NetSerializeItem(FNetArchive& Archive, void* Value) const
{
	Archive.SerializeString(*static_cast<FString*>(Value));
}

void UNameProperty::NetSerializeItem(FNetArchive& Archive, void* Value) const
{
	FName& Name = *static_cast<FName*>(Value);
	// The name travels as text and is looked up again from it on loading, so no table index has to
	// match between the two ends.
	FString Text = Name.ToString();
	Archive.SerializeString(Text);
	if (Archive.IsLoading()) { Name = FName(Text); }
}

void UTextProperty::NetSerializeItem(FNetArchive& Archive, void* Value) const
{
	FText& Text = *static_cast<FText*>(Value);
	// Only the string that ToString gives travels; loading builds a new text from it.
	FString Source = Text.ToString();
	Archive.SerializeString(Source);
	if (Archive.IsLoading()) { Text = FText::FromString(Source); }
}

bool UStructProperty::Identical(const void* A, const void* B) const
{
	// Compares member by member rather than as raw memory, so padding and unreflected members play
	// no part. A structure without properties is always identical.
	for (UProperty* Member : Struct->GetAllProperties())
	{
		if (!Member->Identical(Member->ContainerPtrToValuePtr(A), Member->ContainerPtrToValuePtr(B))) { return false; }
	}
	return true;
}

void UStructProperty::NetSerializeItem(FNetArchive& Archive, void* Value) const
{
	for (UProperty* Member : Struct->GetAllProperties()) { Member->NetSerializeItem(Archive, Member->ContainerPtrToValuePtr(Value)); }
}

void UStructProperty::VisitReferences(void* Value, FReferenceCollector& Collector) const
{
	for (UProperty* Member : Struct->GetAllProperties())
	{
		if (Member->ContainsObjectReference()) { Member->VisitReferences(Member->ContainerPtrToValuePtr(Value), Collector); }
	}
}

bool UStructProperty::ContainsObjectReference() const
{
	// Recurses through nested structures and stops at the first reference found, which lets
	// callers skip values that hold none.
	for (UProperty* Member : Struct->GetAllProperties())
	{
		if (Member->ContainsObjectReference()) { return true; }
	}
	return false;
}

void UObjectPropertyBase::VisitReferences(void* Value, FReferenceCollector& Collector) const
{
	// Passes the stored pointer itself by reference, so the collector can clear it in place.
	Collector.AddReferencedObject(*static_cast<UObject**>(Value));
}

void UWeakObjectProperty::NetSerializeItem(FNetArchive& Archive, void* Value) const
{
	FWeakObjectPtr& Weak = *static_cast<FWeakObjectPtr*>(Value);
	// Get gives null for a destroyed or pending-kill object, so a stale reference is sent as null.
	UObject* Object = Weak.Get();
	Archive.SerializeObject(Object);
	if (Archive.IsLoading()) { Weak = Object; }
}

bool UArrayProperty::Identical(const void* A, const void* B) const
{
	const int32 Count = Num(A);
	if (Count != Num(B)) { return false; }
	for (int32 Index = 0; Index < Count; ++Index)
	{
		if (!Inner->Identical(GetElement(const_cast<void*>(A), Index), GetElement(const_cast<void*>(B), Index))) { return false; }
	}
	return true;
}

void UArrayProperty::NetSerializeItem(FNetArchive& Archive, void* Value) const
{
	int32 Count = Num(Value);
	Archive.SerializeCount(Count);
	// A refused count returns before Resize, so the array keeps its old elements and no memory is
	// taken for a bad length.
	if (Archive.IsError()) { return; }
	if (Archive.IsLoading()) { Resize(Value, Count); }
	for (int32 Index = 0; Index < Count && !Archive.IsError(); ++Index) { Inner->NetSerializeItem(Archive, GetElement(Value, Index)); }
}

void UArrayProperty::VisitReferences(void* Value, FReferenceCollector& Collector) const
{
	const int32 Count = Num(Value);
	for (int32 Index = 0; Index < Count; ++Index) { Inner->VisitReferences(GetElement(Value, Index), Collector); }
}

bool UMapProperty::Identical(const void* A, const void* B) const
{
	if (Num(A) != Num(B)) { return false; }
	// Same entries in the same order.
	TArray<std::pair<void*, void*>> Left;
	// B is walked in step with the pairs collected from A. The equal counts checked above keep
	// Left[Index] in range. Maps {1: a, 2: b} and {2: b, 1: a} compare as different.
	ForEachPair(const_cast<void*>(A), [&Left](void* Key, void* Value) { Left.Add({Key, Value}); });
	int32 Index = 0;
	bool bSame = true;
	ForEachPair(const_cast<void*>(B), [&](void* Key, void* Value) {
		bSame = bSame && KeyProp->Identical(Left[Index].first, Key) && ValueProp->Identical(Left[Index].second, Value);
		++Index;
	});
	return bSame;
}

void UMapProperty::NetSerializeItem(FNetArchive& Archive, void* Value) const
{
	int32 Count = Num(Value);
	Archive.SerializeCount(Count);
	if (Archive.IsSaving())
	{
		ForEachPair(Value, [&](void* Key, void* MapValue) {
			KeyProp->NetSerializeItem(Archive, Key);
			ValueProp->NetSerializeItem(Archive, MapValue);
		});
		// Saving ends here; what follows replaces the map with the pairs read.
		return;
	}
	if (Archive.IsError()) { return; }
	// Emptied only after the count was accepted, so a refused count leaves the old entries in
	// place.
	Empty(Value);
	std::vector<uint8> KeyBuffer(static_cast<size_t>(KeyProp->ElementSize) + 16);
	std::vector<uint8> ValueBuffer(static_cast<size_t>(ValueProp->ElementSize) + 16);
	void* Key = KeyBuffer.data();
	void* MapValue = ValueBuffer.data();
	for (int32 Index = 0; Index < Count && !Archive.IsError(); ++Index)
	{
		// Each pair is read into scratch values that start from their defaults and are destroyed
		// after AddPair, so nothing carries over from one pair to the next.
		KeyProp->InitializeValue(Key);
		ValueProp->InitializeValue(MapValue);
		KeyProp->NetSerializeItem(Archive, Key);
		ValueProp->NetSerializeItem(Archive, MapValue);
		AddPair(Value, Key, MapValue);
		KeyProp->DestroyValue(Key);
		ValueProp->DestroyValue(MapValue);
	}
}

void UMapProperty::VisitReferences(void* Value, FReferenceCollector& Collector) const
{
	ForEachPair(Value, [&](void* Key, void* MapValue) {
		if (KeyProp->ContainsObjectReference()) { KeyProp->VisitReferences(Key, Collector); }
		if (ValueProp->ContainsObjectReference()) { ValueProp->VisitReferences(MapValue, Collector); }
	});
}
