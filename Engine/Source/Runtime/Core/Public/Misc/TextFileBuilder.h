#pragma once

#include "Containers/UnrealString.h"
#include "HAL/Platform.h"

#include <cstring>
#include <memory>
#include <string_view>

// Builds the bytes of a text file as it grows, in the automatic encoding that
// FFileHelper::SaveStringToFile writes: one byte per character while every
// character is below 0x80; from the first character that is not, FF FE and
// UTF-16 little-endian for the whole text. Saving GetBytes() with
// FFileHelper::SaveBytesToFile writes the same file as saving the text would,
// without the text ever being held as UTF-16 when it need not be.
class FTextFileBuilder
{
public:
	// Room for NumCharacters characters in all.
	void Reserve(int32 NumCharacters);

	// Ascii holds characters below 0x80 only (labels and the like).
	void AppendAscii(std::string_view Ascii)
	{
		if (bUtf16)
		{
			AppendAsciiAsUtf16(Ascii);
			return;
		}
		if (!Ascii.empty()) { std::memcpy(Claim(Ascii.size()), Ascii.data(), Ascii.size()); }
	}
	void Append(const TCHAR* Characters, int32 Count);
	void Append(const FString& Text) { Append(*Text, Text.Len()); }
	void AppendChar(TCHAR Character)
	{
		if (!bUtf16 && Character < 0x80)
		{
			*Claim(1) = static_cast<char>(Character);
			return;
		}
		AppendCharAsUtf16(Character);
	}
	// The decimal text of Value: "-" when negative, no leading zeros.
	void AppendInt(int32 Value);

	// The number of characters appended so far.
	int32 Len() const { return static_cast<int32>(bUtf16 ? (Used - 2) / 2 : Used); }
	std::string_view GetBytes() const { return std::string_view(Storage.get(), Used); }

private:
	// Count more bytes at the end, to be written by the caller.
	char* Claim(size_t Count)
	{
		if (Capacity - Used < Count) { Grow(Count); }
		char* const Out = Storage.get() + Used;
		Used += Count;
		return Out;
	}
	void Grow(size_t Count);
	// Rewrites the bytes so far as UTF-16 little-endian after a byte-order mark.
	void SwitchToUtf16();
	void AppendAsciiAsUtf16(std::string_view Ascii);
	void AppendCharAsUtf16(TCHAR Character);

	std::unique_ptr<char[]> Storage;
	size_t Capacity = 0;
	size_t Used = 0;
	bool bUtf16 = false;
};
