#pragma once

#include "Containers/Array.h"
#include "HAL/Platform.h"
#include "Templates/SharedPointer.h"

#include <functional>
#include <utility>

// Identifies one binding of a multicast delegate or registry, for removal.
class FDelegateHandle
{
public:
	FDelegateHandle() = default;
	static FDelegateHandle GenerateNew();

	bool IsValid() const { return Id != 0; }
	void Reset() { Id = 0; }
	friend bool operator==(FDelegateHandle A, FDelegateHandle B) { return A.Id == B.Id; }
	friend bool operator!=(FDelegateHandle A, FDelegateHandle B) { return A.Id != B.Id; }

private:
	uint64 Id = 0;
};

template <typename Signature>
class TDelegate;

// Single-cast delegate: a callable bound to a function, lambda or member.
// The bound callable is shared between copies and never changed in place
// (binding again replaces it), so copying a delegate never allocates: input
// and event dispatch copy delegates before calling them every frame.
template <typename RetType, typename... ParamTypes>
class TDelegate<RetType(ParamTypes...)>
{
public:
	using FunctionType = std::function<RetType(ParamTypes...)>;

	TDelegate() = default;

	template <typename FunctorType>
	static TDelegate CreateLambda(FunctorType&& Functor)
	{
		TDelegate Delegate;
		Delegate.BindLambda(std::forward<FunctorType>(Functor));
		return Delegate;
	}
	static TDelegate CreateStatic(RetType (*Function)(ParamTypes...)) { return CreateLambda(Function); }
	template <typename UserClass>
	static TDelegate CreateRaw(UserClass* Object, RetType (UserClass::*Method)(ParamTypes...))
	{
		return CreateLambda([Object, Method](ParamTypes... Params) { return (Object->*Method)(std::forward<ParamTypes>(Params)...); });
	}
	template <typename UserClass>
	static TDelegate CreateSP(const TSharedRef<UserClass>& Object, RetType (UserClass::*Method)(ParamTypes...))
	{
		TWeakPtr<UserClass> Weak = Object;
		return CreateLambda([Weak, Method](ParamTypes... Params) -> RetType {
			if (TSharedPtr<UserClass> Pinned = Weak.lock()) { return (Pinned.get()->*Method)(std::forward<ParamTypes>(Params)...); }
			return RetType();
		});
	}
	template <typename FunctorType>
	void BindLambda(FunctorType&& Functor)
	{
		FunctionType Bound(std::forward<FunctorType>(Functor));
		Function = Bound ? std::make_shared<const FunctionType>(std::move(Bound)) : nullptr;
	}
	template <typename UserClass>
	void BindRaw(UserClass* Object, RetType (UserClass::*Method)(ParamTypes...)) { *this = CreateRaw(Object, Method); }

	bool IsBound() const { return Function != nullptr; }
	void Unbind() { Function = nullptr; }
	RetType Execute(ParamTypes... Params) const { return (*Function)(std::forward<ParamTypes>(Params)...); }
	bool ExecuteIfBound(ParamTypes... Params) const
	{
		if (!Function) { return false; }
		(*Function)(std::forward<ParamTypes>(Params)...);
		return true;
	}

private:
	std::shared_ptr<const FunctionType> Function;
};

template <typename Signature>
class TMulticastDelegate;

// Multicast delegate: bindings called in the order they were added; each
// addition gives a handle that removes it again, also from inside a call.
template <typename... ParamTypes>
class TMulticastDelegate<void(ParamTypes...)>
{
public:
	using FDelegate = TDelegate<void(ParamTypes...)>;

	FDelegateHandle Add(FDelegate Delegate)
	{
		const FDelegateHandle Handle = FDelegateHandle::GenerateNew();
		Bindings.Add(FBinding{Handle, std::move(Delegate)});
		return Handle;
	}
	template <typename FunctorType>
	FDelegateHandle AddLambda(FunctorType&& Functor) { return Add(FDelegate::CreateLambda(std::forward<FunctorType>(Functor))); }

	bool Remove(FDelegateHandle Handle)
	{
		return Bindings.RemoveAll([Handle](const FBinding& Binding) { return Binding.Handle == Handle; }) > 0;
	}
	void Clear() { Bindings.Reset(); }
	bool IsBound() const { return !Bindings.IsEmpty(); }

	void Broadcast(ParamTypes... Params) const
	{
		// A copy, so a binding may add or remove bindings while it runs.
		const TArray<FBinding> Snapshot = Bindings;
		for (const FBinding& Binding : Snapshot) { Binding.Delegate.ExecuteIfBound(Params...); }
	}

private:
	struct FBinding
	{
		FDelegateHandle Handle;
		FDelegate Delegate;
		bool operator==(const FBinding& Other) const { return Handle == Other.Handle; }
	};
	TArray<FBinding> Bindings;
};

#define DECLARE_DELEGATE(Name) using Name = TDelegate<void()>
#define DECLARE_DELEGATE_OneParam(Name, P1) using Name = TDelegate<void(P1)>
#define DECLARE_DELEGATE_RetVal(Ret, Name) using Name = TDelegate<Ret()>
#define DECLARE_DELEGATE_RetVal_OneParam(Ret, Name, P1) using Name = TDelegate<Ret(P1)>
#define DECLARE_MULTICAST_DELEGATE(Name) using Name = TMulticastDelegate<void()>
#define DECLARE_MULTICAST_DELEGATE_OneParam(Name, P1) using Name = TMulticastDelegate<void(P1)>
