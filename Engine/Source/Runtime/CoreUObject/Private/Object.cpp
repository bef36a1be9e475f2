/*
 * Creates, names, finds and frees objects, and dispatches events to them. StaticConstructObject
 * leads to AllocateObject, which picks a name, pushes an initializer on a per-thread stack and
 * runs the class constructor; the UObject constructor reads its identity from the top of that
 * stack and files the object in the table. Lookups by name or path go through the same table.
 * ProcessEvent sends a call to a remote peer, to a script override or to the native function.
 */
#include "UObject/Object.h"

#include "ObjectInternals.h"
#include "ObjectTable.h"
#include "UObject/Class.h"
#include "UObject/GarbageCollection.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/UnrealType.h"

#include <cstring>
#include <new>
#include <vector>

namespace
{
// A stack is needed because a constructor may create sub-objects, each with an initializer of its
// own. It is per thread, so constructions on two threads do not see each other's entries.
std::vector<FObjectInitializer>& GetInitializerStack()
{
	static thread_local std::vector<FObjectInitializer> Stack;
	return Stack;
}

// An object counts as inside itself, so a reference to the default object itself is also found.
bool IsInside(const UObject* Object, const UObject* Outer)
{
	for (const UObject* Current = Object; Current; Current = Current->GetOuter())
	{
		if (Current == Outer) { return true; }
	}
	return false;
}

// Tells whether a value refers to any object inside the given one.
class FInsideReferenceFinder final : public FReferenceCollector
{
public:
	explicit FInsideReferenceFinder(const UObject* InOuter) : Outer(InOuter) {}
	void AddReferencedObject(UObject*& Object) override { bFound = bFound || (Object && IsInside(Object, Outer)); }

	const UObject* Outer;
	bool bFound = false;
};

// Objects of a script class start from the values content gave the class's
// default object, as content's objects do. A value that refers to the
// default object's own sub-objects is left as the constructor made it: the
// new object has sub-objects of its own.
void CopyScriptClassDefaults(UObject* Object, UClass* Class)
{
	// Passing false asks only for a default object that already exists; without one the
	// constructor's values stand.
	UObject* Defaults = Class->GetDefaultObject(false);
	if (!Defaults) { return; }
	for (UProperty* Property : Class->GetAllProperties())
	{
		void* Source = Property->ContainerPtrToValuePtr(Defaults);
		if (Property->ContainsObjectReference())
		{
			FInsideReferenceFinder Finder(Defaults);
			Property->VisitReferences(Source, Finder);
			// Skipping is per property: one inside reference in a container leaves the whole
			// container as constructed.
			if (Finder.bFound) { continue; }
		}
		Property->CopyValue(Property->ContainerPtrToValuePtr(Object), Source);
	}
}

// A free BaseName is used as it is. A taken one, say Door, gives Door_1, then Door_2. With no
// BaseName the class name is used and numbering starts at 0, as in Actor_0.
FName MakeUniqueObjectName(UObject* Outer, UClass* Class, FName BaseName)
{
	const FString Base = BaseName.IsNone() ? (Class ? Class->GetName() : FString(u"Object")) : BaseName.ToString();
	if (!BaseName.IsNone() && !FObjectTable::Get().Find(BaseName, Outer)) { return BaseName; }
	// Engine-made names take the lowest free suffix of the class's name;
	// the table's hint skips those known to be taken, so making many objects
	// of one class under one outer does not try every earlier name again.
	FObjectTable& Table = FObjectTable::Get();
	const FName HintBase = !BaseName.IsNone() ? NAME_None : Class ? Class->GetFName() : FName(*Base);
	const int32 FirstSuffix = BaseName.IsNone() ? Table.GetFirstFreeSuffixHint(HintBase, Outer) : 1;
	for (int32 Suffix = FirstSuffix;; ++Suffix)
	{
		FString Candidate = Base + u"_";
		Candidate.AppendInt(Suffix);
		const FName CandidateName(*Candidate);
		if (Table.Find(CandidateName, Outer)) { continue; }
		// The loop has just found every suffix from the old hint up to this one taken, and the
		// caller is about to use this one, so the next search can start after it. Names built on a
		// given BaseName start at 1 and record no hint.
		if (BaseName.IsNone()) { Table.SetFirstFreeSuffixHint(HintBase, Outer, Suffix + 1); }
		return CandidateName;
	}
}

UObject* FindByPath(const FString& Path)
{
	// "/Script/Package.Object.Inner": the package, then each dotted name.
	TArray<FString> Parts;
	Path.ParseIntoArray(Parts, u".", true);
	if (Parts.IsEmpty()) { return nullptr; }
	// FNAME_Find keeps a lookup of an unknown path from adding its parts to the name table. The
	// first part must have no outer, and each later part is searched for directly inside the
	// object found before it.
	UObject* Current = FObjectTable::Get().Find(FName(*Parts[0], FNAME_Find), nullptr);
	for (int32 Index = 1; Current && Index < Parts.Num(); ++Index)
	{
		Current = FObjectTable::Get().Find(FName(*Parts[Index], FNAME_Find), Current);
	}
	return Current;
}
}

FObjectInitializer& FObjectInitializer::Get()
{
	std::vector<FObjectInitializer>& Stack = GetInitializerStack();
	if (Stack.empty()) { ObjectSystemFatal(FString(u"An object was constructed outside NewObject")); }
	return Stack.back();
}

void FObjectInternals::SetOuter(UObject* Object, UObject* Outer)
{
	// The table's key is made from the outer, so the object must leave under the old one and be
	// filed again under the new one. Filing gives it a new serial number.
	FObjectTable::Get().Remove(Object);
	Object->OuterPrivate = Outer;
	FObjectTable::Get().Add(Object);
}

UObject* AllocateObject(UClass* Class, int32 Size, int32 Alignment, UClass::FConstructor Constructor, UObject* Outer, FName Name,
	EObjectFlags Flags)
{
	void* Memory = ::operator new(static_cast<size_t>(Size), std::align_val_t(static_cast<size_t>(Alignment)));
	// The fill must precede the constructor, which runs on this memory and files the object.
	std::memset(Memory, 0, static_cast<size_t>(Size));
	FObjectInitializer Initializer;
	// Treating the start of the block as the object requires UObject to sit at offset zero in each
	// class built here.
	Initializer.Object = static_cast<UObject*>(Memory);
	Initializer.Class = Class;
	Initializer.Outer = Outer;
	Initializer.Name = MakeUniqueObjectName(Outer, Class, Name);
	Initializer.Flags = Flags;
	GetInitializerStack().push_back(Initializer);
	Constructor(Memory);
	// The entry stays in place for the whole constructor, so nested constructions push and pop
	// above it and leave it on top again.
	GetInitializerStack().pop_back();
	UObject* Object = static_cast<UObject*>(Memory);
	// The class default object is the source of these values, so it is not copied onto itself.
	// Copying comes before PostInitProperties, which therefore sees the final defaults.
	if (Class && Class->IsScriptClass() && !(Flags & RF_ClassDefaultObject)) { CopyScriptClassDefaults(Object, Class); }
	Object->PostInitProperties();
	return Object;
}

size_t GetAllocationAlignment(const UObject* Object)
{
	const UClass* Class = Object->GetClass();
	return Class ? static_cast<size_t>(Class->GetMinAlignment()) : alignof(UObject);
}

// Alignment must equal the one used for allocation. It is passed in because the object's class may
// already be freed by the time this runs.
void FreeObject(UObject* Object, size_t Alignment)
{
	FObjectTable::Get().Remove(Object);
	Object->~UObject();
	::operator delete(static_cast<void*>(Object), std::align_val_t(Alignment));
}

UObject::UObject()
{
	const FObjectInitializer& Initializer = FObjectInitializer::Get();
	ClassPrivate = Initializer.Class;
	NamePrivate = Initializer.Name;
	OuterPrivate = Initializer.Outer;
	ObjectFlags = Initializer.Flags;
	// Filing comes last because the table builds its key from the name and outer set above.
	FObjectTable::Get().Add(this);
}

UObject::~UObject()
{
	// Does nothing when FreeObject has already taken the object out, since its slot no longer
	// points to it.
	FObjectTable::Get().Remove(this);
}

FString UObject::GetPathName() const
{
	// The outermost name comes first, for example /Engine/Transient.Door_1.Mesh, which is the form
	// FindByPath takes apart.
	if (!OuterPrivate) { return GetName(); }
	return OuterPrivate->GetPathName() + u"." + GetName();
}

bool UObject::IsA(const UClass* SomeBase) const
{
	return ClassPrivate && ClassPrivate->IsChildOf(SomeBase);
}

void UObject::MarkPendingKill()
{
	// Only a mark: the object stays in memory and in the table. The next collection no longer
	// treats it as a root and clears the references to it that the collector visits.
	bPendingKill = true;
}

UWorld* UObject::GetWorld() const
{
	// This version only passes the question outward, so a world can come only from an override
	// somewhere along the chain of outers.
	return OuterPrivate ? OuterPrivate->GetWorld() : nullptr;
}

UFunction* UObject::FindFunction(FName Name) const
{
	return ClassPrivate ? ClassPrivate->FindFunctionByName(Name) : nullptr;
}

void CastCheckedFailed(const UObject* Object, UClass* TargetClass)
{
	if (!Object) { ObjectSystemFatal(FString::Printf(u"Cast of nullptr to %s failed", *TargetClass->GetName())); }
	ObjectSystemFatal(FString::Printf(u"Cast of %s %s to %s failed", *Object->GetClass()->GetName(), *Object->GetName(),
		*TargetClass->GetName()));
}

UFunction* UObject::FindFunctionChecked(FName Name) const
{
	UFunction* Function = FindFunction(Name);
	if (!Function)
	{
		// The process ends here, so callers such as FFunctionLookupCache need no null test.
		ObjectSystemFatal(FString::Printf(u"Failed to find function %s in %s", *Name.ToString(), *GetName()));
	}
	return Function;
}

// Parms must be laid out as Function's own properties describe; the same block serves the remote
// call and the local body.
void UObject::ProcessEvent(UFunction* Function, void* Parms)
{
	if (!Function || IsGarbageCollecting() || !CanReceiveEvents()) { return; }
	if (Function->HasAnyFunctionFlags(FUNC_Net))
	{
		const int32 Callspace = GetFunctionCallspace(Function, Parms, nullptr);
		// A call may be both remote and local. Sending first means the peer gets the parameters
		// before a local body can change them.
		if (Callspace & FunctionCallspace::Remote) { CallRemoteFunction(Function, Parms, nullptr); }
		if (!(Callspace & FunctionCallspace::Local)) { return; }
	}
	// While this is above zero CollectGarbage returns at once, so objects held only by the running
	// body survive. Each path below must reach the matching decrement, or collection would stop
	// for good.
	++GEventProcessingDepth;
	// Only events can be given a body by content; every other function runs as declared.
	const bool bOverridable = Function->HasAnyFunctionFlags(FUNC_BlueprintEvent) && ClassPrivate->IsScriptClass();
	// An override replaces the native function for this call. With neither one, the event does
	// nothing.
	const FScriptFunctionBody* Override = bOverridable ? ClassPrivate->FindScriptOverride(Function->GetFName()) : nullptr;
	if (Override)
	{
		(*Override)(this, Function, Parms);
	}
	else if (Function->Func)
	{
		FFrame Stack{Function, this, static_cast<uint8*>(Parms)};
		Function->Func(this, Stack, nullptr);
	}
	--GEventProcessingDepth;
}

UObject* CreateDefaultSubobjectOfClass(UObject* Outer, UClass* Class, FName Name, bool bTransient)
{
	EObjectFlags Flags = RF_DefaultSubObject;
	if (bTransient) { Flags |= RF_Transient; }
	// The archetype flag passes down through nested sub-objects of a default object. It does not
	// make them roots: they live only as long as something reachable refers to them.
	if (Outer && Outer->HasAnyFlags(RF_ClassDefaultObject | RF_ArchetypeObject)) { Flags |= RF_ArchetypeObject; }
	return StaticConstructObject(Class, Outer, Name, Flags);
}

UObject* StaticConstructObject(UClass* Class, UObject* Outer, FName Name, EObjectFlags Flags)
{
	if (!Class || !Class->ClassConstructor) { return nullptr; }
	// Only packages are meant to have no outer, so objects made without one go into the transient
	// package.
	if (!Outer) { Outer = GetTransientPackage(); }
	return AllocateObject(Class, Class->GetPropertiesSize(), Class->GetMinAlignment(), Class->ClassConstructor, Outer, Name, Flags);
}

UObject* StaticFindObject(UClass* Class, UObject* Outer, const FString& NameOrPath)
{
	// With an outer, the text is a single name looked up directly inside it and is not split at
	// dots; without one, it is a path starting at a package.
	UObject* Found = Outer ? FObjectTable::Get().Find(FName(*NameOrPath, FNAME_Find), Outer) : FindByPath(NameOrPath);
	// A match of the wrong class gives null; the search does not go on. A null Class accepts any
	// object.
	return Found && (!Class || Found->IsA(Class)) ? Found : nullptr;
}

UPackage* FindOrCreateScriptPackage(const TCHAR* PackageName)
{
	const FName Name(PackageName);
	// The package class may be built by this very call, and its record asks
	// for the same package: look again once it exists.
	UClass* PackageClass = UPackage::StaticClass();
	if (UObject* Existing = FObjectTable::Get().Find(Name, nullptr)) { return static_cast<UPackage*>(Existing); }
	// StaticConstructObject cannot be used here: it would replace the null outer with the
	// transient package, which is itself made by this function.
	UObject* Package = AllocateObject(PackageClass, sizeof(UPackage), alignof(UPackage), &UPackage::InternalConstructor,
		nullptr, Name, RF_Public);
	// Rooted because callers such as GetTransientPackage keep a plain pointer that the collector
	// does not see.
	Package->AddToRoot();
	return static_cast<UPackage*>(Package);
}

UPackage* GetTransientPackage()
{
	static UPackage* Package = FindOrCreateScriptPackage(u"/Engine/Transient");
	return Package;
}

// Returns a snapshot in slot order, derived classes and default objects included. The array does
// not keep its objects alive.
TArray<UObject*> GetObjectsOfClass(const UClass* Class, bool bIncludePendingKill)
{
	TArray<UObject*> Objects;
	for (const FObjectSlot& Slot : FObjectTable::Get().GetSlots())
	{
		if (Slot.Object && Slot.Object->IsA(Class) && (bIncludePendingKill || !Slot.Object->IsPendingKill()))
		{
			Objects.Add(Slot.Object);
		}
	}
	return Objects;
}
