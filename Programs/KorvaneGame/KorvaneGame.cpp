// The headless game program: starts the engine layer, loads the project's
// modules and reports what they registered.
//
//   KorvaneGame [-gamedir=<folder>] [-dumpreflection]

#include "CoreMinimal.h"
#include "EngineLoop.h"
#include "Misc/App.h"
#include "Misc/CommandLine.h"
#include "Misc/Parse.h"
#include "Modules/ModuleManager.h"
#include "UObject/Class.h"
#include "UObject/GarbageCollection.h"
#include "UObject/Package.h"
#include "UObject/ReflectionDump.h"
#include "UObject/UObjectGlobals.h"

#include <cstdio>

namespace
{
const TCHAR* const ProjectName = TEXT("Korvane_UE4_Project");

void Print(const FString& Line)
{
	std::printf("%s\n", Line.ToUtf8().c_str());
}

// The engine refuses to run a project whose name does not match the game
// module compiled into it.
bool CheckProjectName()
{
	if (FString(FApp::GetGameName()).Equals(FString(ProjectName))) { return true; }
	Print(FString::Printf(TEXT("The compiled-in game is %s, not %s."), FApp::GetGameName(), ProjectName));
	return false;
}

void LoadRegisteredModules()
{
	for (const FName& Name : FModuleManager::Get().GetRegisteredModuleNames())
	{
		if (FModuleManager::Get().LoadModule(Name)) { Print(FString::Printf(TEXT("Loaded module %s"), *Name.ToString())); }
	}
}

void PrintPackages()
{
	for (UObject* Object : GetObjectsOfClass(UPackage::StaticClass()))
	{
		if (!Object->GetName().StartsWith(FString(TEXT("/Script/")))) { continue; }
		int32 Classes = 0;
		for (UObject* Class : GetObjectsOfClass(UClass::StaticClass())) { Classes += Class->GetOuter() == Object ? 1 : 0; }
		Print(FString::Printf(TEXT("Package %s: %d classes"), *Object->GetName(), Classes));
	}
}
}

int main(int ArgC, char** ArgV)
{
	FCommandLine::BuildFromArgV(ArgC, ArgV);
	FEngineLoop::PreInit();
	if (!CheckProjectName()) { return 1; }

	if (FParse::Param(FCommandLine::Get(), TEXT("dumpreflection")))
	{
		Print(DumpReflectionAsJson());
		return 0;
	}
	LoadRegisteredModules();
	PrintPackages();
	FModuleManager::Get().UnloadModulesAtShutdown();
	return 0;
}
