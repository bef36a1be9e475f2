#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

class UClass;
class UFunction;
class UObject;
class UWorld;
struct FFrame;
struct FLifetimeProperty;
class FReferenceCollector;
class FObjectInitializer;

UObject* CreateDefaultSubobjectOfClass(UObject* Outer, UClass* Class, FName Name, bool bTransient);

// Where a remote call runs, as the object's net layer decides it.
namespace FunctionCallspace
{
enum Type
{
	Absorbed = 0,
	Remote = 1,
	Local = 2,
};
}

// Declares the reflection entry points of a class whose records are made by
// hand in the object system itself (the object, class and field types). Every
// other class gets the same from its generated body.
#define DECLARE_CLASS_INTRINSIC(TClass, TSuperClass) \
public: \
	using Super = TSuperClass; \
	using ThisClass = TClass; \
	static UClass* StaticClass(); \
	static void InternalConstructor(void* Memory) { new (Memory) TClass(); }

// The base of every reflected object. Objects are made by NewObject (or
// CreateDefaultSubobject in a constructor) into zero-filled memory; their
// class, name, outer and flags are set before the constructor body runs.
class UObject
{
public:
	using Super = UObject;
	using ThisClass = UObject;
	static UClass* StaticClass();
	static void InternalConstructor(void* Memory) { new (Memory) UObject(); }

	UObject();
	virtual ~UObject();
	UObject(const UObject&) = delete;
	UObject& operator=(const UObject&) = delete;

	UClass* GetClass() const { return ClassPrivate; }
	FName GetFName() const { return NamePrivate; }
	FString GetName() const { return NamePrivate.ToString(); }
	UObject* GetOuter() const { return OuterPrivate; }
	FString GetPathName() const;
	int32 GetUniqueID() const { return InternalIndex; }
	int32 GetSerialNumber() const { return SerialNumber; }

	EObjectFlags GetFlags() const { return ObjectFlags; }
	bool HasAnyFlags(EObjectFlags Flags) const { return (ObjectFlags & Flags) != 0; }
	void SetFlags(EObjectFlags Flags) { ObjectFlags |= Flags; }
	void ClearFlags(EObjectFlags Flags) { ObjectFlags &= ~Flags; }
	bool IsTemplate() const { return HasAnyFlags(RF_ClassDefaultObject | RF_ArchetypeObject); }

	bool IsA(const UClass* SomeBase) const;
	template <typename T>
	bool IsA() const { return IsA(T::StaticClass()); }

	// Marked for destruction: references to it are cleared by the next
	// garbage collection and it is freed once nothing reaches it.
	bool IsPendingKill() const { return bPendingKill; }
	void MarkPendingKill();
	void AddToRoot() { bRooted = true; }
	void RemoveFromRoot() { bRooted = false; }
	bool IsRooted() const { return bRooted; }

	// The world this object lives in, following the outer chain.
	virtual UWorld* GetWorld() const;

	// Reflection.
	UFunction* FindFunction(FName Name) const;
	// As FindFunction; a missing function ends the process.
	UFunction* FindFunctionChecked(FName Name) const;

	// The one door for events and remote calls: runs the script override of
	// the object's class, else the native body, else nothing.
	virtual void ProcessEvent(UFunction* Function, void* Parms);
	// Whether an event fired at this object now is delivered at all.
	virtual bool CanReceiveEvents() const { return true; }
	// For remote calls: where the call runs and, if remote, how it is sent.
	virtual int32 GetFunctionCallspace(UFunction* Function, void* Parms, FFrame* Stack) { return FunctionCallspace::Local; }
	virtual bool CallRemoteFunction(UFunction* Function, void* Parms, FFrame* Stack) { return false; }

	// Lifecycle hooks.
	virtual void PostInitProperties() {}
	virtual void BeginDestroy() {}
	virtual void FinishDestroy() {}
	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const {}
	// Native references that the reflected members do not show.
	virtual void AddReferencedObjects(FReferenceCollector& Collector) {}

	// Inside a constructor: a sub-object under a fixed name, made for class
	// default objects too.
	template <typename T>
	T* CreateDefaultSubobject(FName SubobjectName, bool bTransient = false)
	{
		return static_cast<T*>(CreateDefaultSubobjectOfClass(this, T::StaticClass(), SubobjectName, bTransient));
	}

	// For the object system's own bookkeeping.
	void SetInternalIndex(int32 Index, int32 Serial) { InternalIndex = Index; SerialNumber = Serial; }
	void Rename(FName NewName) { NamePrivate = NewName; }

private:
	friend struct FObjectInternals;

	UClass* ClassPrivate = nullptr;
	FName NamePrivate;
	UObject* OuterPrivate = nullptr;
	EObjectFlags ObjectFlags = RF_NoFlags;
	int32 InternalIndex = INDEX_NONE;
	int32 SerialNumber = 0;
	bool bPendingKill = false;
	bool bRooted = false;
};

template <typename T>
T* Cast(UObject* Object)
{
	return Object && Object->IsA(T::StaticClass()) ? static_cast<T*>(Object) : nullptr;
}
template <typename T>
const T* Cast(const UObject* Object)
{
	return Object && Object->IsA(T::StaticClass()) ? static_cast<const T*>(Object) : nullptr;
}
// Ends the process with "Cast of <class> <object> to <class> failed" (or
// "Cast of nullptr to <class> failed").
[[noreturn]] void CastCheckedFailed(const UObject* Object, UClass* TargetClass);

// A cast that must succeed: an object of another class, or none, stops the
// process instead of handing on a pointer of the wrong type.
template <typename T>
T* CastChecked(UObject* Object)
{
	T* Result = Cast<T>(Object);
	if (!Result) { CastCheckedFailed(Object, T::StaticClass()); }
	return Result;
}

// Set and not being destroyed.
inline bool IsValid(const UObject* Object)
{
	return Object && !Object->IsPendingKill();
}
