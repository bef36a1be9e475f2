#pragma once

#include "CoreMinimal.h"
#include "Windows/RegistryValue.h"

#include <string_view>

// The keys and values under HKEY_CURRENT_USER, as read from the store text.
//
// Store text: UTF-8 (a leading byte-order mark is skipped), one item per line,
// lines ending in LF or CRLF, spaces and tabs around items ignored.
//
//   ; a comment (so is a line starting with #); blank lines are skipped
//   [Software\Maker\Product\Setting]
//       starts a key; "HKEY_CURRENT_USER\" in front is allowed; [] is the root
//   @="0.5"
//       the key's default value: the text as UTF-16LE followed by a NUL
//       character (two zero bytes), type REG_SZ, as Windows tools store text
//   "Name"="text"
//       a named value, same form; inside quotes \" is a quote and \\ a
//       backslash, any other backslash stands for itself
//   "Name"=hex:30,00,2e
//       raw bytes, two hex digits each, separated by commas; type REG_BINARY;
//       "hex:" alone is a value of zero bytes
//   @=hex(1):30,00,35
//       raw bytes with the type given in hex, here REG_SZ with no NUL and an
//       odd byte count
//
// Key and value names ignore case; "" names the default value like @. A
// later line for the same value replaces the earlier one, and a key named
// twice collects the values of both sections. A line that does not parse is
// skipped, and so are values before the first key line or after a malformed
// key line, so no text can make the reader fail.
class FRegistryStore
{
public:
	// Reads store text. Never fails: any bytes give a store, perhaps empty.
	static FRegistryStore Parse(std::string_view Text);
	static FRegistryStore Parse(const uint8* Bytes, SIZE_T Count);

	// A key exists when the text names it or a key below it; the empty path
	// is the root and always exists. Paths are backslash-separated, any case.
	bool HasKey(const FString& KeyPath) const;

	// The value, or null when the key or the value is missing. An empty name
	// is the key's default value.
	const FRegistryValue* FindValue(const FString& KeyPath, const FString& ValueName) const;

	// Creates the key when missing (the parser's way in).
	void AddKey(const FString& KeyPath);
	void SetValue(const FString& KeyPath, const FString& ValueName, const FRegistryValue& Value);

	int32 NumKeys() const { return Keys.Num(); }

	// The form keys are stored under: single backslashes between components,
	// no empty components, no leading or trailing backslash.
	static FString NormaliseKeyPath(const FString& KeyPath);

private:
	TMap<FString, TMap<FString, FRegistryValue>> Keys;
};
