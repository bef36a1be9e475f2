/*
 * Chooses the game directory and tests whether paths may exist. An explicit override wins, then a
 * non-empty -gamedir= on the command line, then the working directory. Without an override, the
 * choice is worked out afresh on each call.
 */
#include "Misc/Paths.h"

#include "Misc/CommandLine.h"
#include "Misc/Parse.h"

#include <filesystem>
#include <system_error>

namespace
{
FString& GetGameDirOverride()
{
	static FString GameDir;
	return GameDir;
}

FString WithTrailingSlash(FString Path)
{
	// Lets callers append a file name directly to the directory.
	if (!Path.EndsWith(FString(u"/"))) { Path += u'/'; }
	return Path;
}

FString GetWorkingDirectory()
{
	std::error_code Error;
	const std::filesystem::path Current = std::filesystem::current_path(Error);
	return Error ? FString(u".") : FString::FromUtf8(Current.string());
}
}

FString FPaths::GameDir()
{
	if (!GetGameDirOverride().IsEmpty()) { return GetGameDirOverride(); }
	FString FromCommandLine;
	if (FParse::Value(FCommandLine::Get(), u"-gamedir=", FromCommandLine) && !FromCommandLine.IsEmpty())
	{
		return WithTrailingSlash(FromCommandLine);
	}
	return WithTrailingSlash(GetWorkingDirectory());
}

void FPaths::SetGameDir(const FString& InGameDir)
{
	// An empty directory removes the override, so GameDir falls back to the command line.
	GetGameDirOverride() = InGameDir.IsEmpty() ? FString() : WithTrailingSlash(InGameDir);
}

bool FPaths::FileMayExist(const FString& Path)
{
	std::error_code Error;
	const std::filesystem::file_status Status = std::filesystem::status(Path.ToUtf8(), Error);
	// Only a definite "not found" gives false. Other failures, such as a denied permission, leave
	// the type unknown or none and count as possibly existing.
	return Status.type() != std::filesystem::file_type::not_found;
}
