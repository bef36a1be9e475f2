#pragma once

#include "Containers/Array.h"
#include "Containers/Map.h"
#include "Delegates/Delegate.h"
#include "HAL/Platform.h"
#include "Misc/App.h"
#include "Modules/DefaultModuleImpl.h"
#include "Modules/ModuleInterface.h"
#include "Templates/SharedPointer.h"
#include "UObject/NameTypes.h"

// Creates a module's object; the module manager takes ownership of it.
DECLARE_DELEGATE_RetVal(IModuleInterface*, FInitializeStaticallyLinkedModule);

// The process's modules: the table of statically linked modules (name and
// factory, filled before main by the registrants of IMPLEMENT_MODULE) and
// the modules loaded from it. Names compare ignoring case. Game thread only.
class FModuleManager
{
public:
	static FModuleManager& Get();

	// Adds a module to the table; a name that is already there gets the new
	// factory (a module already loaded stays as it is).
	void RegisterStaticallyLinkedModule(FName ModuleName, const FInitializeStaticallyLinkedModule& Factory);

	// The registered names, in the order they were first registered.
	TArray<FName> GetRegisteredModuleNames() const;

	bool IsModuleLoaded(FName ModuleName) const;

	// The loaded module, loading it first when needed: the factory runs, then
	// StartupModule. Loading a loaded module answers the same object. Null
	// when the name is not in the table or its factory makes nothing. A
	// module that loads another from StartupModule gets it loaded first, so
	// that one is shut down after it.
	IModuleInterface* LoadModule(FName ModuleName);

	// As LoadModule; a module that cannot be loaded is a fatal error.
	IModuleInterface& LoadModuleChecked(FName ModuleName);

	// The loaded module, or null; never loads.
	IModuleInterface* GetModule(FName ModuleName) const;

	// Shuts the module down (PreUnloadCallback, ShutdownModule) and deletes
	// it; it stays in the table and can be loaded again. False when it was
	// not loaded.
	bool UnloadModule(FName ModuleName);

	// At engine exit: every loaded module that supports automatic shutdown
	// gets PreUnloadCallback, then ShutdownModule and deletion, both passes
	// in reverse load order.
	void UnloadModulesAtShutdown();

	template <typename TModuleInterface>
	static TModuleInterface& LoadModuleChecked(FName ModuleName)
	{
		return static_cast<TModuleInterface&>(Get().LoadModuleChecked(ModuleName));
	}

	template <typename TModuleInterface>
	static TModuleInterface* GetModulePtr(FName ModuleName)
	{
		return static_cast<TModuleInterface*>(Get().GetModule(ModuleName));
	}

private:
	struct FModuleInfo
	{
		FInitializeStaticallyLinkedModule Factory;
		TSharedPtr<IModuleInterface> Module;
		// Set once StartupModule has returned; 0 while not loaded.
		int64 LoadOrder = 0;
	};

	TArray<FName> GetLoadedInReverseOrder() const;

	TMap<FName, FModuleInfo> Modules;
	int64 NextLoadOrder = 1;
};

// Adds a module class to the table during static initialisation.
template <typename ModuleClass>
class FStaticallyLinkedModuleRegistrant
{
public:
	explicit FStaticallyLinkedModuleRegistrant(const TCHAR* ModuleName)
	{
		FModuleManager::Get().RegisterStaticallyLinkedModule(FName(ModuleName), FInitializeStaticallyLinkedModule::CreateStatic(&InitializeModule));
	}

	static IModuleInterface* InitializeModule() { return new ModuleClass(); }
};

// Sets the compiled-in game name during static initialisation.
class FPrimaryGameNameRegistrant
{
public:
	explicit FPrimaryGameNameRegistrant(const TCHAR* GameName) { FApp::SetGameName(GameName); }
};

// Registers ModuleImplClass as the module ModuleName (an identifier). Place
// it in one source of the module; the module's library must be linked whole
// so the registrant is kept.
#define IMPLEMENT_MODULE(ModuleImplClass, ModuleName) \
	static FStaticallyLinkedModuleRegistrant<ModuleImplClass> ModuleName##ModuleRegistrant(TEXT(#ModuleName));

#define IMPLEMENT_GAME_MODULE(ModuleImplClass, ModuleName) IMPLEMENT_MODULE(ModuleImplClass, ModuleName)

// The game's own module, which also supplies the project name (a text
// literal of at most 63 characters) that FApp::GetGameName answers.
#define IMPLEMENT_PRIMARY_GAME_MODULE(ModuleImplClass, ModuleName, GameName) \
	static_assert(sizeof(TEXT(GameName)) / sizeof(TCHAR) <= 64, "The game name must fit GInternalGameName (63 characters)."); \
	static FPrimaryGameNameRegistrant ModuleName##GameNameRegistrant(TEXT(GameName)); \
	IMPLEMENT_MODULE(ModuleImplClass, ModuleName)
