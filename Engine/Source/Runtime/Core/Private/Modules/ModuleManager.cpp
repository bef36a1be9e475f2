#include "Modules/ModuleManager.h"

#include "Misc/AssertionMacros.h"

#include <algorithm>

FModuleManager& FModuleManager::Get()
{
	// Never destroyed: modules may still reach the manager (or the modular
	// features) from their destructors while static objects are torn down.
	static FModuleManager* Manager = new FModuleManager();
	return *Manager;
}

void FModuleManager::RegisterStaticallyLinkedModule(FName ModuleName, const FInitializeStaticallyLinkedModule& Factory)
{
	Modules.FindOrAdd(ModuleName).Factory = Factory;
}

TArray<FName> FModuleManager::GetRegisteredModuleNames() const
{
	TArray<FName> Names;
	for (const auto& Entry : Modules) { Names.Add(Entry.Key); }
	return Names;
}

bool FModuleManager::IsModuleLoaded(FName ModuleName) const
{
	return GetModule(ModuleName) != nullptr;
}

IModuleInterface* FModuleManager::LoadModule(FName ModuleName)
{
	FModuleInfo* Info = Modules.Find(ModuleName);
	if (!Info) { return nullptr; }
	if (Info->Module) { return Info->Module.get(); }
	if (!Info->Factory.IsBound()) { return nullptr; }

	const FInitializeStaticallyLinkedModule Factory = Info->Factory;
	IModuleInterface* Created = Factory.Execute();
	if (!Created) { return nullptr; }
	// The factory and the start-up may register or load other modules, which
	// can move the table's entries: the entry is looked up again after each.
	// Kept before start-up, so a module that looks itself up while starting
	// finds the same object.
	Modules.Find(ModuleName)->Module = TSharedPtr<IModuleInterface>(Created);
	Created->StartupModule();
	Modules.Find(ModuleName)->LoadOrder = NextLoadOrder++;
	return Created;
}

IModuleInterface& FModuleManager::LoadModuleChecked(FName ModuleName)
{
	IModuleInterface* Module = LoadModule(ModuleName);
	if (!Module) { LowLevelFatalError(u"Unable to load module '%s'", *ModuleName.ToString()); }
	return *Module;
}

IModuleInterface* FModuleManager::GetModule(FName ModuleName) const
{
	const FModuleInfo* Info = Modules.Find(ModuleName);
	return Info ? Info->Module.get() : nullptr;
}

bool FModuleManager::UnloadModule(FName ModuleName)
{
	FModuleInfo* Info = Modules.Find(ModuleName);
	if (!Info || !Info->Module) { return false; }
	const TSharedPtr<IModuleInterface> Module = Info->Module;
	Module->PreUnloadCallback();
	Module->ShutdownModule();
	// The callbacks may have changed the table: look the entry up again.
	FModuleInfo* Current = Modules.Find(ModuleName);
	if (Current && Current->Module == Module)
	{
		Current->Module.reset();
		Current->LoadOrder = 0;
	}
	return true;
}

TArray<FName> FModuleManager::GetLoadedInReverseOrder() const
{
	TArray<TPair<int64, FName>> Loaded;
	for (const auto& Entry : Modules)
	{
		if (Entry.Value.Module) { Loaded.Add(TPair<int64, FName>{Entry.Value.LoadOrder, Entry.Key}); }
	}
	// A module still starting up (order 0) counts as the newest.
	Loaded.StableSort([](const auto& A, const auto& B) {
		const int64 OrderA = A.Key == 0 ? INT64_MAX : A.Key;
		const int64 OrderB = B.Key == 0 ? INT64_MAX : B.Key;
		return OrderA > OrderB;
	});
	TArray<FName> Names;
	for (const auto& Pair : Loaded) { Names.Add(Pair.Value); }
	return Names;
}

void FModuleManager::UnloadModulesAtShutdown()
{
	TArray<TSharedPtr<IModuleInterface>> ToShutDown;
	TArray<FName> Names;
	for (FName Name : GetLoadedInReverseOrder())
	{
		IModuleInterface* Module = GetModule(Name);
		if (Module && Module->SupportsAutomaticShutdown())
		{
			ToShutDown.Add(Modules.Find(Name)->Module);
			Names.Add(Name);
		}
	}
	for (const TSharedPtr<IModuleInterface>& Module : ToShutDown) { Module->PreUnloadCallback(); }
	for (int32 Index = 0; Index < ToShutDown.Num(); ++Index)
	{
		// A module that an earlier shutdown already unloaded is not shut down twice.
		FModuleInfo* Info = Modules.Find(Names[Index]);
		if (!Info || Info->Module != ToShutDown[Index]) { continue; }
		ToShutDown[Index]->ShutdownModule();
		Info = Modules.Find(Names[Index]);
		if (Info && Info->Module == ToShutDown[Index])
		{
			Info->Module.reset();
			Info->LoadOrder = 0;
		}
		// Deleted here, in order, rather than all at the end.
		ToShutDown[Index].reset();
	}
}
