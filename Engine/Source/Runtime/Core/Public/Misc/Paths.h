#pragma once

#include "Containers/UnrealString.h"

// Folders of the running game. Paths are plain text joined by the caller.
class FPaths
{
public:
	// The game's folder, always ending in "/": the folder set by SetGameDir
	// when there is one, else the command line's -gamedir=<path>, else the
	// working directory.
	static FString GameDir();

	// Sets the game folder for the rest of the process ("/" is added when
	// missing); an empty text clears it, so GameDir falls back as above.
	static void SetGameDir(const FString& InGameDir);
};
