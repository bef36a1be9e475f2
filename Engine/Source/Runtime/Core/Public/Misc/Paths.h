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

	// False only when nothing is at Path (a link to nothing counts as
	// nothing). A path that cannot be looked at, for want of rights to its
	// folder or through a failing disk, may hold a file and answers true, so
	// a caller never takes a file it could not read for one that is absent.
	static bool FileMayExist(const FString& Path);
};
