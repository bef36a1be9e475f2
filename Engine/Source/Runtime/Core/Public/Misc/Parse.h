#pragma once

#include "Containers/UnrealString.h"
#include "HAL/Platform.h"

// Reads settings out of a command-line style text.
struct FParse
{
	// Finds Match (ignoring case; "-gamedir=" or "gamedir=") where it starts
	// the text or follows a character that is not a letter or digit, and
	// reads the value after it: up to the closing quote when it starts with
	// '"', else up to the next white space. True when Match was found (the
	// value may be empty); Value is left unchanged otherwise.
	static bool Value(const TCHAR* Stream, const TCHAR* Match, FString& Value);

	// True when the text holds the switch "-Param" or "/Param" (ignoring
	// case) as a whole word: at the start or after white space, and followed
	// by the end or white space.
	static bool Param(const TCHAR* Stream, const TCHAR* Param);
};
