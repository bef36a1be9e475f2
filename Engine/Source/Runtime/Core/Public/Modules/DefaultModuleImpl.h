#pragma once

#include "Modules/ModuleInterface.h"

// A module with nothing to start or shut down.
class FDefaultModuleImpl : public IModuleInterface
{
};

// The same for a game module.
class FDefaultGameModuleImpl : public FDefaultModuleImpl
{
public:
	bool IsGameModule() const override { return true; }
};
