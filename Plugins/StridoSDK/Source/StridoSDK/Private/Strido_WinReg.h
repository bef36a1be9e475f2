#pragma once

#include "CoreMinimal.h"

// Reads the treadmill's settings from the registry under
// HKEY_CURRENT_USER. Read access only; nothing is ever written.
class FStrido_WinReg
{
public:
	// What a setting reads as when its key or value cannot be read.
	static constexpr const TCHAR* UnreadableValueText = u"400";
	// The most data a value may hold; a longer one counts as unreadable.
	static constexpr uint32 MaxValueBytes = 32768;

	// The value's data as UTF-16 text, up to its first NUL or the end of the
	// data (a trailing odd byte is not a character and is dropped); an empty
	// ValueName names the key's default value. The value's type is not
	// looked at. "400" when the key or the value cannot be read.
	static FString ReadRegistryString(const FString& SubKey, const FString& ValueName);
};
