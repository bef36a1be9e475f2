/*
 * Keeps a list of weak object and function name pairs and calls them with one shared parameter
 * block, so a handler sees what earlier ones wrote there.
 */
#include "UObject/ScriptDelegates.h"

#include "UObject/Class.h"
#include "UObject/Object.h"

void FMulticastScriptDelegate::AddDynamic(UObject* Object, FName FunctionName)
{
	Bindings.AddUnique(FBinding{FWeakObjectPtr(Object), FunctionName});
}

void FMulticastScriptDelegate::RemoveDynamic(UObject* Object, FName FunctionName)
{
	Bindings.Remove(FBinding{FWeakObjectPtr(Object), FunctionName});
}

void FMulticastScriptDelegate::ProcessMulticastDelegate(void* Parms) const
{
	// Handlers may add or remove bindings while this runs. The copy keeps the loop valid, and such
	// changes count from the next broadcast.
	const TArray<FBinding> Snapshot = Bindings;
	for (const FBinding& Binding : Snapshot)
	{
		UObject* Object = Binding.Object.Get();
		// A destroyed or pending-kill object, or a name its class lacks, is skipped silently.
		UFunction* Function = Object ? Object->FindFunction(Binding.FunctionName) : nullptr;
		if (Function) { Object->ProcessEvent(Function, Parms); }
	}
}
