/*
 * Builds the bytes of a text file, one byte per character while the text is ASCII. The first
 * character from 0x80 up converts everything so far to little-endian UTF-16 behind a byte order
 * mark, and later text follows in that form. FFileHelper::DecodeText tells the two forms apart by
 * that mark.
 */
#include "Misc/TextFileBuilder.h"

#include <algorithm>

namespace
{
int32 CountDigits(uint32 Magnitude)
{
	int32 NumDigits = 1;
	// The digit count is tested first because Bound wraps once it passes 1000000000; by then
	// NumDigits is 10, the most a uint32 needs, and the wrapped value is not compared.
	for (uint32 Bound = 10; NumDigits < 10 && Magnitude >= Bound; Bound *= 10) { ++NumDigits; }
	return NumDigits;
}

void WriteUtf16(char* Out, TCHAR Character)
{
	// The low byte goes first, to agree with the FF FE mark.
	Out[0] = static_cast<char>(Character & 0xFF);
	Out[1] = static_cast<char>(Character >> 8);
}
}

// NumCharacters is the expected size of the whole text, not an addition to what is already held.
// In UTF-16 form 10 characters need 22 bytes, mark included.
void FTextFileBuilder::Reserve(int32 NumCharacters)
{
	const size_t Count = static_cast<size_t>(std::max(NumCharacters, 0));
	const size_t Wanted = bUtf16 ? 2 + 2 * Count : Count;
	if (Wanted > Capacity) { Grow(Wanted - Used); }
}

// Count is the number of bytes needed beyond Used. The old contents are copied before Storage is
// replaced, since the assignment frees the old block.
void FTextFileBuilder::Grow(size_t Count)
{
	// Doubling keeps a text built piece by piece from being copied over and over.
	const size_t NewCapacity = std::max(Used + Count, 2 * Capacity);
	std::unique_ptr<char[]> NewStorage(new char[NewCapacity]);
	if (Used > 0) { std::memcpy(NewStorage.get(), Storage.get(), Used); }
	Storage = std::move(NewStorage);
	Capacity = NewCapacity;
}

void FTextFileBuilder::Append(const TCHAR* Characters, int32 Count)
{
	const TCHAR* const End = Characters + std::max(Count, 0);
	const TCHAR* Cursor = Characters;
	if (!bUtf16)
	{
		// The run below 0x80 goes in as bytes; the rest, if any, as UTF-16.
		const TCHAR* const RunEnd = std::find_if(Cursor, End, [](TCHAR Character) { return Character >= 0x80; });
		std::transform(Cursor, RunEnd, Claim(static_cast<size_t>(RunEnd - Cursor)), [](TCHAR Character) { return static_cast<char>(Character); });
		Cursor = RunEnd;
		if (Cursor == End) { return; }
		SwitchToUtf16();
	}
	char* Out = Claim(2 * static_cast<size_t>(End - Cursor));
	for (; Cursor < End; ++Cursor, Out += 2) { WriteUtf16(Out, *Cursor); }
}

void FTextFileBuilder::AppendInt(int32 Value)
{
	// The magnitude as unsigned, so the most negative value has one to print.
	uint32 Magnitude = Value < 0 ? 0u - static_cast<uint32>(Value) : static_cast<uint32>(Value);
	const int32 NumDigits = CountDigits(Magnitude);
	const int32 Length = NumDigits + (Value < 0 ? 1 : 0);
	if (bUtf16)
	{
		// The longest value, -2147483648, takes 11 characters.
		char Digits[12];
		for (int32 Index = Length - 1; Index >= Length - NumDigits; --Index, Magnitude /= 10) { Digits[Index] = static_cast<char>('0' + Magnitude % 10); }
		if (Value < 0) { Digits[0] = '-'; }
		AppendAsciiAsUtf16(std::string_view(Digits, static_cast<size_t>(Length)));
		return;
	}
	// Written in place, last digit first.
	char* const Out = Claim(static_cast<size_t>(Length));
	for (int32 Index = Length - 1; Index >= Length - NumDigits; --Index, Magnitude /= 10) { Out[Index] = static_cast<char>('0' + Magnitude % 10); }
	if (Value < 0) { Out[0] = '-'; }
}

// Rewrites the stored ASCII as mark plus two bytes per character. It must run only once per text,
// as it treats the stored bytes as ASCII.
void FTextFileBuilder::SwitchToUtf16()
{
	const std::unique_ptr<char[]> Ascii = std::move(Storage);
	const size_t AsciiLength = Used;
	// Sized from the old Capacity, which is therefore updated only afterwards: 100 becomes 202, so
	// room reserved for ASCII holds as many characters in UTF-16.
	Storage.reset(new char[2 + 2 * std::max(AsciiLength, Capacity)]);
	Capacity = 2 + 2 * std::max(AsciiLength, Capacity);
	// Reset so that the Claim below starts at the front of the new block, where the mark belongs.
	Used = 0;
	bUtf16 = true;
	char* Out = Claim(2 + 2 * AsciiLength);
	Out[0] = static_cast<char>(0xFF);
	Out[1] = static_cast<char>(0xFE);
	for (size_t Index = 0; Index < AsciiLength; ++Index) { WriteUtf16(Out + 2 + 2 * Index, static_cast<TCHAR>(Ascii[Index])); }
}

void FTextFileBuilder::AppendAsciiAsUtf16(std::string_view Ascii)
{
	char* Out = Claim(2 * Ascii.size());
	for (const char Character : Ascii) { WriteUtf16(Out, static_cast<TCHAR>(Character)); Out += 2; }
}

// Forces the switch even for an ASCII character.
void FTextFileBuilder::AppendCharAsUtf16(TCHAR Character)
{
	if (!bUtf16) { SwitchToUtf16(); }
	WriteUtf16(Claim(2), Character);
}
