#pragma once

#include "CoreMinimal.h"

class UObject;

// A reference that does not keep its object alive: it reads none once the
// object has been freed or is being destroyed.
struct FWeakObjectPtr
{
	FWeakObjectPtr() = default;
	FWeakObjectPtr(const UObject* Object) { *this = Object; }
	FWeakObjectPtr& operator=(const UObject* Object);

	// None when the object is gone or being destroyed.
	UObject* Get() const;
	// Also gives an object that is being destroyed but not yet freed.
	UObject* GetEvenIfPendingKill() const;
	bool IsValid() const { return Get() != nullptr; }
	bool IsExplicitlyNull() const { return ObjectIndex == INDEX_NONE; }
	void Reset() { ObjectIndex = INDEX_NONE; ObjectSerialNumber = 0; }

	friend bool operator==(const FWeakObjectPtr& A, const FWeakObjectPtr& B)
	{
		return A.ObjectIndex == B.ObjectIndex && A.ObjectSerialNumber == B.ObjectSerialNumber;
	}
	friend uint32 GetTypeHash(const FWeakObjectPtr& Pointer) { return GetTypeHash(Pointer.ObjectIndex) ^ uint32(Pointer.ObjectSerialNumber); }

private:
	int32 ObjectIndex = INDEX_NONE;
	int32 ObjectSerialNumber = 0;
};

template <typename T>
class TWeakObjectPtr
{
public:
	using ElementType = T;

	TWeakObjectPtr() = default;
	TWeakObjectPtr(std::nullptr_t) {}
	TWeakObjectPtr(const T* Object) : Pointer(reinterpret_cast<const UObject*>(Object)) {}
	template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
	TWeakObjectPtr(const TWeakObjectPtr<U>& Other) : Pointer(Other.GetWeakPtr()) {}

	T* Get() const { return reinterpret_cast<T*>(Pointer.Get()); }
	T* GetEvenIfPendingKill() const { return reinterpret_cast<T*>(Pointer.GetEvenIfPendingKill()); }
	bool IsValid() const { return Pointer.IsValid(); }
	void Reset() { Pointer.Reset(); }
	T* operator->() const { return Get(); }
	T& operator*() const { return *Get(); }
	explicit operator bool() const { return IsValid(); }

	const FWeakObjectPtr& GetWeakPtr() const { return Pointer; }

	friend bool operator==(const TWeakObjectPtr& A, const TWeakObjectPtr& B) { return A.Pointer == B.Pointer; }
	friend bool operator!=(const TWeakObjectPtr& A, const TWeakObjectPtr& B) { return !(A == B); }
	friend bool operator==(const TWeakObjectPtr& A, const T* B) { return A.Get() == B; }
	friend uint32 GetTypeHash(const TWeakObjectPtr& Weak) { return GetTypeHash(Weak.Pointer); }

private:
	FWeakObjectPtr Pointer;
};
