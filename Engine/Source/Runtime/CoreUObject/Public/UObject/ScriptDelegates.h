#pragma once

#include "CoreMinimal.h"
#include "UObject/WeakObjectPtr.h"

class UFunction;
class UObject;

// A multicast delegate that scripts bind by object and function name. Its
// signature record is generated from the DECLARE_DYNAMIC_... declaration.
class FMulticastScriptDelegate
{
public:
	void AddDynamic(UObject* Object, FName FunctionName);
	void RemoveDynamic(UObject* Object, FName FunctionName);
	bool IsBound() const { return !Bindings.IsEmpty(); }
	void Clear() { Bindings.Reset(); }

protected:
	// Calls each bound function that still exists with the parameter block.
	void ProcessMulticastDelegate(void* Parms) const;

private:
	struct FBinding
	{
		FWeakObjectPtr Object;
		FName FunctionName;
		bool operator==(const FBinding& Other) const { return Object == Other.Object && FunctionName == Other.FunctionName; }
	};
	TArray<FBinding> Bindings;
};

#define KORVANE_DYNAMIC_MULTICAST_DELEGATE(Name, ...) \
	struct Name : public FMulticastScriptDelegate \
	{ \
		static UFunction* GetSignature(); \
		void Broadcast(__VA_ARGS__) const; \
	}

#define DECLARE_DYNAMIC_MULTICAST_DELEGATE(Name) KORVANE_DYNAMIC_MULTICAST_DELEGATE(Name)
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(Name, T1, P1) KORVANE_DYNAMIC_MULTICAST_DELEGATE(Name, T1 P1)
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(Name, T1, P1, T2, P2) KORVANE_DYNAMIC_MULTICAST_DELEGATE(Name, T1 P1, T2 P2)
