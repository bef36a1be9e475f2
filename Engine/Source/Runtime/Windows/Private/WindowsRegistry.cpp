/*
 * Locates the registry's text file and parses it anew on each load. The override wins over the
 * command line, which wins over the environment. An empty path or a file that does not open gives
 * an empty store, so callers need no failure branch. The override is the shared state here, and
 * its mutex guards both reads and writes.
 */
#include "Windows/WindowsRegistry.h"

#include "Misc/App.h"
#include "Misc/CommandLine.h"
#include "Misc/Parse.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>

namespace
{
std::mutex StorePathMutex;
FString StorePathOverride;

bool IsAbsolute(const char* Path)
{
	return Path != nullptr && Path[0] == '/';
}

// The store of each project keeps to a folder of its own name.
FString StoreInFolder(const FString& ConfigurationFolder)
{
	return ConfigurationFolder + TEXT("/") + FApp::GetGameName() + TEXT("/Registry.txt");
}
}

FString FWindowsRegistry::GetStorePath()
{
	{
		std::lock_guard<std::mutex> Lock(StorePathMutex);
		if (!StorePathOverride.IsEmpty())
		{
			return StorePathOverride;
		}
	}
	FString FromCommandLine;
	if (FParse::Value(FCommandLine::Get(), TEXT("-registry="), FromCommandLine) && !FromCommandLine.IsEmpty())
	{
		return FromCommandLine;
	}
	return GetDefaultStorePath();
}

void FWindowsRegistry::SetStorePath(const FString& Path)
{
	std::lock_guard<std::mutex> Lock(StorePathMutex);
	StorePathOverride = Path;
}

FString FWindowsRegistry::GetDefaultStorePath()
{
	const char* ConfigHome = std::getenv("XDG_CONFIG_HOME");
	// A relative or empty XDG_CONFIG_HOME counts as unset and falls through to HOME.
	if (IsAbsolute(ConfigHome))
	{
		return StoreInFolder(FString(ConfigHome));
	}
	const char* Home = std::getenv("HOME");
	if (Home != nullptr && Home[0] != '\0')
	{
		// With HOME=/home/u and a project named Demo this gives /home/u/.config/Demo/Registry.txt.
		return StoreInFolder(FString(Home) + TEXT("/.config"));
	}
	return FString();
}

TSharedRef<const FRegistryStore> FWindowsRegistry::LoadStore()
{
	const FString Path = GetStorePath();
	if (Path.IsEmpty())
	{
		return MakeShared<const FRegistryStore>();
	}
	std::ifstream File(Path.ToUtf8(), std::ios::binary);
	if (!File)
	{
		return MakeShared<const FRegistryStore>();
	}
	const std::string Text((std::istreambuf_iterator<char>(File)), std::istreambuf_iterator<char>());
	return MakeShared<const FRegistryStore>(FRegistryStore::Parse(Text));
}
