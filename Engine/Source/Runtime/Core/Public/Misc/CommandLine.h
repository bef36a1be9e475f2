#pragma once

#include "HAL/Platform.h"

// The process's command line as one text, for settings such as -gamedir=.
// Game thread only.
struct FCommandLine
{
	// Replaces the command line; a null text empties it. Always true.
	static bool Set(const TCHAR* NewCommandLine);

	// The current command line; valid until the next Set.
	static const TCHAR* Get();

	// Sets the command line from main's arguments (UTF-8), skipping the
	// program name. An argument holding white space is quoted (after its
	// first '=' when it has one), so FParse::Value reads it back whole.
	static bool BuildFromArgV(int32 ArgC, const char* const* ArgV);
};
