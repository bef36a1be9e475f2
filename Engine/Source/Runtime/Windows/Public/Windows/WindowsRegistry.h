#pragma once

#include "CoreMinimal.h"
#include "Windows/RegistryStore.h"

// Where the registry store lives and how it is read. The store is a text file
// in the user's configuration folder (format: see FRegistryStore), so a user
// sets a value by editing one line. It is read afresh by every RegOpenKeyEx,
// so edits apply to keys opened afterwards.
class FWindowsRegistry
{
public:
	// The store file: the path set with SetStorePath when there is one, else
	// the -registry=<path> option of the command line, else
	// GetDefaultStorePath().
	static FString GetStorePath();

	// Points the registry at another store file (tests); an empty path
	// returns to the command line's choice or the default.
	static void SetStorePath(const FString& Path);

	// $XDG_CONFIG_HOME/<project>/Registry.txt when that variable holds an
	// absolute path, else $HOME/.config/<project>/Registry.txt, where
	// <project> is the compiled-in project's name (FApp::GetGameName); empty
	// when neither folder is known, which reads as an empty store.
	static FString GetDefaultStorePath();

	// Reads and parses the store file. A missing or unreadable file is an
	// empty store: every key under the root is missing.
	static TSharedRef<const FRegistryStore> LoadStore();
};
