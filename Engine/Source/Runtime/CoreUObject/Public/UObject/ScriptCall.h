#pragma once

#include "UObject/Class.h"
#include "UObject/UnrealType.h"

#include <vector>

// A view of a reflected function's parameter block by parameter name. Script
// overrides read and write their parameters through it, as content does.
class FScriptParams
{
public:
	FScriptParams(UFunction* InFunction, void* InParms) : Function(InFunction), Parms(static_cast<uint8*>(InParms)) {}

	template <typename T>
	T& Get(const TCHAR* Name) const { return *static_cast<T*>(FindValue(Name, sizeof(T))); }
	template <typename T>
	T& ReturnValue() const { return Get<T>(u"ReturnValue"); }

	UFunction* GetFunction() const { return Function; }

private:
	void* FindValue(const TCHAR* Name, int32 Size) const;

	UFunction* Function;
	uint8* Parms;
};

// A call by function name, as content and the engine make them: the block
// starts at every parameter's default, ProcessEvent delivers it, and the
// result (default when undelivered) is read back by name.
class FScriptCall
{
public:
	// A missing function ends the process ("Failed to find function ...").
	FScriptCall(UObject* InTarget, FName FunctionName);
	~FScriptCall();
	FScriptCall(const FScriptCall&) = delete;
	FScriptCall& operator=(const FScriptCall&) = delete;

	template <typename T>
	FScriptCall& Set(const TCHAR* Name, const T& Value)
	{
		Params().Get<T>(Name) = Value;
		return *this;
	}
	FScriptCall& Invoke();
	template <typename T>
	T Get(const TCHAR* Name) const { return Params().Get<T>(Name); }
	template <typename T>
	T Result() const { return Params().ReturnValue<T>(); }

	UFunction* GetFunction() const { return Function; }
	void* GetParms() { return Block.data(); }

private:
	FScriptParams Params() const { return FScriptParams(Function, const_cast<uint8*>(Block.data())); }

	UObject* Target;
	UFunction* Function;
	std::vector<uint8> Block;
};

// Makes a script class: a class of its own name with a native parent, whose
// objects behave as the parent's but for the event bodies it overrides.
UClass* NewScriptClass(UClass* NativeParent, const TCHAR* Name);

// Overrides an event of a script class with a body that sees its parameters by name.
void SetScriptEvent(UClass* ScriptClass, FName FunctionName, std::function<void(UObject* Self, FScriptParams& Params)> Body);
