#pragma once

#include "CoreMinimal.h"

#include <string_view>

// Byte text that the platform stand-ins read (registry text, device paths):
// letters compare in either case and hex digits read in either case. Bytes
// outside ASCII compare as they are.
struct FAsciiText
{
	static char ToLower(char Character);
	static bool EqualsIgnoringCase(std::string_view A, std::string_view B);
	static bool StartsWithIgnoringCase(std::string_view Text, std::string_view Prefix);

	// 0..15 for a hex digit, -1 for anything else.
	static int32 HexDigitValue(char Digit);
	// One to MaxDigits hex digits and nothing else. False, with OutValue
	// unchanged, for any other text.
	static bool ParseHex(std::string_view Digits, size_t MaxDigits, uint32& OutValue);
};
