#pragma once

#include "HAL/Platform.h"

// Number reading with the C runtime's wide-text rules (_wtoi, _wtof), which
// game data files and registry values are written for.
struct FCString
{
	// Skips leading white space (space, tab, line feed, vertical tab, form
	// feed, carriage return), takes an optional sign and then the longest run
	// of decimal digits; whatever follows is ignored ("8x" reads 8). A text
	// with no digits there, or none at all, reads 0. A value beyond the int32
	// range reads as the nearest end of it (2147483647 or -2147483648).
	static int32 Atoi(const TCHAR* String);
	// Reads [Start, End) as Atoi reads that text alone, so a token can be read
	// where it stands in a longer text.
	static int32 Atoi(const TCHAR* Start, const TCHAR* End);

	// The tokens of [Start, End) split at Separator with empty parts dropped:
	// the runs of other characters. Lets a reader size its results up front.
	static int32 CountTokens(const TCHAR* Start, const TCHAR* End, TCHAR Separator);

	// Skips white space and an optional sign as Atoi does, then reads the
	// longest decimal floating-point prefix: digits with an optional '.' and
	// fraction (at least one digit in all), then an optional exponent ('e' or
	// 'E', optional sign, digits; an 'e' without digits is not taken). The
	// value is read in double precision and then narrowed. No number there
	// reads 0; hexadecimal and the words "inf" and "nan" are not numbers
	// here, so they read 0 as well and never bring a non-finite value in.
	// A magnitude too large for float reads as the largest float of that
	// sign; one too small reads 0.
	static float Atof(const TCHAR* String);
};
