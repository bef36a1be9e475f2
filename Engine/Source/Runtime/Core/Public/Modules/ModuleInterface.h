#pragma once

// What every engine, plug-in and game module implements. The module manager
// owns the object: it creates it through the module's factory, starts it and
// later shuts it down and deletes it.
class IModuleInterface
{
public:
	virtual ~IModuleInterface() = default;

	// Called right after the module object is created by a load.
	virtual void StartupModule() {}

	// Called before the module is unloaded, while every other module is still loaded.
	virtual void PreUnloadCallback() {}

	// Called after a module has been reloaded.
	virtual void PostLoadCallback() {}

	// Called before the module object is deleted.
	virtual void ShutdownModule() {}

	virtual bool SupportsDynamicReloading() { return true; }

	// False keeps the module loaded through UnloadModulesAtShutdown.
	virtual bool SupportsAutomaticShutdown() { return true; }

	virtual bool IsGameModule() const { return false; }
};
