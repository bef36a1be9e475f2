#include "Korvane_UE4_Project.h"

#include "Modules/ModuleManager.h"

// The game module has no start-up or shut-down work of its own; registering
// it also supplies the project name that the engine checks.
IMPLEMENT_PRIMARY_GAME_MODULE(FDefaultGameModuleImpl, Korvane_UE4_Project, "Korvane_UE4_Project");
