/*
 * Implements a string held as UTF-16 units: conversion from and to UTF-8, searching, slicing,
 * splitting, number formatting, printf-style building and hashing. Case-blind work goes through
 * ToLowerChar, so equality, order, search and the hash agree on which letters match. Contains and
 * Replace are built on Find, while StartsWith and EndsWith cut out a piece and hand it to Equals.
 * Positions count UTF-16 units, so a character beyond 0xFFFF takes up two.
 */
#include "Containers/UnrealString.h"

#include <cstdarg>
#include <cstdio>
#include <ostream>

// Folds by fixed offsets within ASCII, Latin-1, Greek and Cyrillic; other units come back
// unchanged. One unit maps to exactly one unit, so folding keeps a string's length.
TCHAR ToLowerChar(TCHAR C)
{
	if (C >= u'A' && C <= u'Z') { return static_cast<TCHAR>(C + 32); }
	if (C < 0xC0) { return C; }
	// 0xD7 is the multiplication sign, which sits among the capitals but has no small form.
	if (C <= 0xDE && C != 0xD7) { return static_cast<TCHAR>(C + 32); }
	// 0x3A2 is an unassigned slot; shifting it would give 0x3C2, the final sigma.
	if (C >= 0x391 && C <= 0x3AB && C != 0x3A2) { return static_cast<TCHAR>(C + 32); }
	if (C >= 0x410 && C <= 0x42F) { return static_cast<TCHAR>(C + 32); }
	// These capitals lie 80 below their small letters, not 32: 0x401 becomes 0x451.
	if (C >= 0x400 && C <= 0x40F) { return static_cast<TCHAR>(C + 80); }
	return C;
}

// Mirrors the ranges of ToLowerChar. Small letters without a partner in them, such as 0xDF, 0xFF
// and the final sigma 0x3C2, stay as they are.
TCHAR ToUpperChar(TCHAR C)
{
	if (C >= u'a' && C <= u'z') { return static_cast<TCHAR>(C - 32); }
	if (C < 0xE0) { return C; }
	if (C <= 0xFE && C != 0xF7) { return static_cast<TCHAR>(C - 32); }
	if (C >= 0x3B1 && C <= 0x3CB && C != 0x3C2) { return static_cast<TCHAR>(C - 32); }
	if (C >= 0x430 && C <= 0x44F) { return static_cast<TCHAR>(C - 32); }
	if (C >= 0x450 && C <= 0x45F) { return static_cast<TCHAR>(C - 80); }
	return C;
}

namespace
{
bool CharsEqual(TCHAR A, TCHAR B, ESearchCase::Type SearchCase)
{
	return SearchCase == ESearchCase::CaseSensitive ? A == B : ToLowerChar(A) == ToLowerChar(B);
}

// Each trailing byte carries six bits and the lead byte the rest: 0xE9 becomes 0xC3 0xA9, as 0xE9
// >> 6 is 3 and 0xE9 & 0x3F is 0x29.
void AppendUtf8(std::string& Out, uint32 CodePoint)
{
	if (CodePoint < 0x80) { Out.push_back(static_cast<char>(CodePoint)); }
	else if (CodePoint < 0x800)
	{
		Out.push_back(static_cast<char>(0xC0 | (CodePoint >> 6)));
		Out.push_back(static_cast<char>(0x80 | (CodePoint & 0x3F)));
	}
	else if (CodePoint < 0x10000)
	{
		Out.push_back(static_cast<char>(0xE0 | (CodePoint >> 12)));
		Out.push_back(static_cast<char>(0x80 | ((CodePoint >> 6) & 0x3F)));
		Out.push_back(static_cast<char>(0x80 | (CodePoint & 0x3F)));
	}
	else
	{
		Out.push_back(static_cast<char>(0xF0 | (CodePoint >> 18)));
		Out.push_back(static_cast<char>(0x80 | ((CodePoint >> 12) & 0x3F)));
		Out.push_back(static_cast<char>(0x80 | ((CodePoint >> 6) & 0x3F)));
		Out.push_back(static_cast<char>(0x80 | (CodePoint & 0x3F)));
	}
}

void AppendUtf16(std::u16string& Out, uint32 CodePoint)
{
	if (CodePoint < 0x10000) { Out.push_back(static_cast<TCHAR>(CodePoint)); return; }
	// The 20 bits left are split over two surrogates: 0x1F600 leaves 0xF600, which gives 0xD83D
	// and 0xDE00.
	CodePoint -= 0x10000;
	Out.push_back(static_cast<TCHAR>(0xD800 + (CodePoint >> 10)));
	Out.push_back(static_cast<TCHAR>(0xDC00 + (CodePoint & 0x3FF)));
}
}

// Decodes without ever failing: bad bytes turn into 0xFFFD and decoding goes on with the next
// byte.
FString FString::FromUtf8(std::string_view Utf8)
{
	std::u16string Out;
	// Enough for any input, since no sequence yields more units than it has bytes.
	Out.reserve(Utf8.size());
	size_t Index = 0;
	while (Index < Utf8.size())
	{
		const uint8 Lead = static_cast<uint8>(Utf8[Index]);
		if (Lead < 0x80)
		{
			// Plain ASCII, by far the common case in text files: the whole run at once.
			size_t RunEnd = Index + 1;
			while (RunEnd < Utf8.size() && static_cast<uint8>(Utf8[RunEnd]) < 0x80) { ++RunEnd; }
			const size_t Start = Out.size();
			Out.resize(Start + (RunEnd - Index));
			for (size_t Offset = 0; Offset < RunEnd - Index; ++Offset) { Out[Start + Offset] = static_cast<TCHAR>(static_cast<uint8>(Utf8[Index + Offset])); }
			Index = RunEnd;
			continue;
		}
		// The lead byte's top bits tell how many bytes follow: 0xC3 >> 5 is 6, so one. A stray
		// continuation byte such as 0x80 fits no pattern and gives -1.
		int32 Extra = Lead < 0x80 ? 0 : (Lead >> 5) == 0x6 ? 1 : (Lead >> 4) == 0xE ? 2 : (Lead >> 3) == 0x1E ? 3 : -1;
		if (Extra < 0 || Index + Extra >= Utf8.size())
		{
			// A malformed or cut-short sequence reads as the replacement character.
			Out.push_back(0xFFFD);
			++Index;
			continue;
		}
		// Drops the length marker from the lead byte: with one byte to follow the mask is 0x1F, so
		// 0xC3 leaves 3, and a following 0xA9 makes that 0xE9.
		uint32 CodePoint = Extra == 0 ? Lead : Lead & (0x3F >> Extra);
		bool bValid = true;
		for (int32 Offset = 1; Offset <= Extra; ++Offset)
		{
			const uint8 Next = static_cast<uint8>(Utf8[Index + Offset]);
			if ((Next & 0xC0) != 0x80) { bValid = false; break; }
			CodePoint = (CodePoint << 6) | (Next & 0x3F);
		}
		if (!bValid || CodePoint > 0x10FFFF)
		{
			Out.push_back(0xFFFD);
			// Steps over the lead byte alone, so a good character right after a broken lead is
			// still read.
			++Index;
			continue;
		}
		AppendUtf16(Out, CodePoint);
		Index += static_cast<size_t>(Extra) + 1;
	}
	return FString(std::move(Out));
}

std::string FString::ToUtf8() const
{
	std::string Out;
	Out.reserve(Data.size());
	for (size_t Index = 0; Index < Data.size(); ++Index)
	{
		uint32 Unit = Data[Index];
		// A high surrogate is joined only with a low one right behind it: 0xD83D and 0xDE00 give
		// 0x1F600. The bounds test comes first, so the last unit never looks past the end.
		if (Unit >= 0xD800 && Unit < 0xDC00 && Index + 1 < Data.size() && Data[Index + 1] >= 0xDC00 && Data[Index + 1] < 0xE000)
		{
			Unit = 0x10000 + ((Unit - 0xD800) << 10) + (Data[Index + 1] - 0xDC00);
			++Index;
		}
		AppendUtf8(Out, Unit);
	}
	return Out;
}

bool FString::Equals(const FString& Other, ESearchCase::Type SearchCase) const
{
	if (Data.size() != Other.Data.size()) { return false; }
	for (size_t Index = 0; Index < Data.size(); ++Index)
	{
		if (!CharsEqual(Data[Index], Other.Data[Index], SearchCase)) { return false; }
	}
	return true;
}

// Orders by the first differing unit, folded if asked, not by any language's alphabet. When one
// text begins the other, the shorter comes first: "ab" before "abc".
int32 FString::Compare(const FString& Other, ESearchCase::Type SearchCase) const
{
	const size_t Common = std::min(Data.size(), Other.Data.size());
	for (size_t Index = 0; Index < Common; ++Index)
	{
		TCHAR A = Data[Index];
		TCHAR B = Other.Data[Index];
		if (SearchCase == ESearchCase::IgnoreCase) { A = ToLowerChar(A); B = ToLowerChar(B); }
		if (A != B) { return A < B ? -1 : 1; }
	}
	if (Data.size() == Other.Data.size()) { return 0; }
	return Data.size() < Other.Data.size() ? -1 : 1;
}

// Tries each start in turn. A negative StartPosition counts as 0, and an empty SubText matches at
// once at any start up to the length.
int32 FString::Find(const FString& SubText, ESearchCase::Type SearchCase, int32 StartPosition) const
{
	const int32 Length = Len();
	const int32 SubLength = SubText.Len();
	for (int32 Start = std::max(StartPosition, 0); Start + SubLength <= Length; ++Start)
	{
		int32 Matched = 0;
		while (Matched < SubLength && CharsEqual(Data[Start + Matched], SubText.Data[Matched], SearchCase)) { ++Matched; }
		if (Matched == SubLength) { return Start; }
	}
	return INDEX_NONE;
}

bool FString::Contains(const FString& SubText, ESearchCase::Type SearchCase) const
{
	return Find(SubText, SearchCase) != INDEX_NONE;
}

bool FString::StartsWith(const FString& Prefix, ESearchCase::Type SearchCase) const
{
	// The length test spares the copy made by Left when the prefix cannot fit.
	return Prefix.Len() <= Len() && Left(Prefix.Len()).Equals(Prefix, SearchCase);
}

bool FString::EndsWith(const FString& Suffix, ESearchCase::Type SearchCase) const
{
	return Suffix.Len() <= Len() && Mid(Len() - Suffix.Len()).Equals(Suffix, SearchCase);
}

FString FString::ToLower() const
{
	std::u16string Out(Data);
	for (TCHAR& Character : Out) { Character = ToLowerChar(Character); }
	return FString(std::move(Out));
}

FString FString::ToUpper() const
{
	std::u16string Out(Data);
	for (TCHAR& Character : Out) { Character = ToUpperChar(Character); }
	return FString(std::move(Out));
}

FString FString::Left(int32 Count) const
{
	return FString(Data.substr(0, static_cast<size_t>(std::clamp(Count, 0, Len()))));
}

// Out-of-range arguments are clamped, not refused: Start -2 with Count 3 on "hello" gives "hel".
// Count is held against what remains after Start, so a huge Count cannot overflow a sum.
FString FString::Mid(int32 Start, int32 Count) const
{
	const int32 First = std::clamp(Start, 0, Len());
	const int32 Available = Len() - First;
	return FString(Data.substr(static_cast<size_t>(First), static_cast<size_t>(std::clamp(Count, 0, Available))));
}

FString FString::Replace(const TCHAR* From, const TCHAR* To, ESearchCase::Type SearchCase) const
{
	const FString Needle(From);
	// An empty needle would match at the same position for ever, and the loop below would not end.
	if (Needle.IsEmpty()) { return *this; }
	FString Out;
	int32 Position = 0;
	for (int32 Hit = Find(Needle, SearchCase); Hit != INDEX_NONE; Hit = Find(Needle, SearchCase, Position))
	{
		Out.Data.append(Data, static_cast<size_t>(Position), static_cast<size_t>(Hit - Position));
		Out.Data += To;
		// The search resumes behind the match, so matches do not overlap and inserted text is not
		// searched again: "aaa" with "aa" replaced by "b" gives "ba".
		Position = Hit + Needle.Len();
	}
	Out.Data.append(Data, static_cast<size_t>(Position), std::u16string::npos);
	return Out;
}

// Replaces what OutParts held and returns the number of parts. The delimiter is matched exactly,
// case included; a null or empty one leaves the text whole.
int32 FString::ParseIntoArray(TArray<FString>& OutParts, const TCHAR* Delimiter, bool bCullEmpty) const
{
	OutParts.Reset();
	const std::u16string_view Delim(Delimiter ? Delimiter : u"");
	if (Delim.empty())
	{
		if (!(bCullEmpty && Data.empty())) { OutParts.Add(*this); }
		return OutParts.Num();
	}
	size_t Start = 0;
	// Start may equal the size, so a trailing delimiter still yields a last empty part: "a,b,"
	// gives "a", "b" and "", or just two parts when empties are culled.
	while (Start <= Data.size())
	{
		const size_t Hit = Data.find(Delim, Start);
		const size_t End = Hit == std::u16string::npos ? Data.size() : Hit;
		if (!(bCullEmpty && End == Start))
		{
			OutParts.Add(FString(Data.substr(Start, End - Start)));
		}
		if (Hit == std::u16string::npos) { break; }
		Start = Hit + Delim.size();
	}
	return OutParts.Num();
}

void FString::AppendInt(int32 Value)
{
	// Widened first, so the most negative value has a magnitude to print.
	int64 Wide = Value;
	if (Wide < 0) { Data.push_back(u'-'); Wide = -Wide; }
	TCHAR Digits[16];
	int32 First = 16;
	// Digits come out lowest first, so the buffer is filled from its end. Testing after the first
	// pass makes 0 print as one digit.
	do
	{
		Digits[--First] = static_cast<TCHAR>(u'0' + Wide % 10);
		Wide /= 10;
	} while (Wide != 0);
	Data.append(Digits + First, Digits + 16);
}

FString FString::FromInt(int32 Value)
{
	FString Out;
	Out.AppendInt(Value);
	return Out;
}

// Prints six decimals, then trims zeros but keeps one after the point: 1.5 stays "1.5" and 2
// becomes "2.0".
FString FString::SanitizeFloat(double Value)
{
	char Buffer[64];
	std::snprintf(Buffer, sizeof(Buffer), "%f", Value);
	std::string Text(Buffer);
	while (!Text.empty() && Text.back() == '0') { Text.pop_back(); }
	if (!Text.empty() && Text.back() == '.') { Text.push_back('0'); }
	return FString(Text.c_str());
}

// Rebuilds each conversion as a narrow spec for snprintf, while text and characters are appended
// directly. Arguments must match the format in type and order, as va_arg cannot check them.
FString FString::Printf(const TCHAR* Format, ...)
{
	std::u16string Out;
	va_list Args;
	va_start(Args, Format);
	for (const TCHAR* Cursor = Format; Cursor && *Cursor; ++Cursor)
	{
		if (*Cursor != u'%') { Out.push_back(*Cursor); continue; }
		std::string Spec = "%";
		++Cursor;
		while (*Cursor && std::u16string_view(u"-+ #0123456789.").find(*Cursor) != std::u16string_view::npos)
		{
			Spec.push_back(static_cast<char>(*Cursor++));
		}
		bool bNarrowText = false;
		bool bLong = false;
		// An h makes %s read UTF-8 char text instead of TCHAR text; any l makes an integer be read
		// as long long.
		while (*Cursor == u'h' || *Cursor == u'l')
		{
			bNarrowText = bNarrowText || *Cursor == u'h';
			bLong = bLong || *Cursor == u'l';
			++Cursor;
		}
		const TCHAR Conversion = *Cursor;
		char Buffer[128];
		switch (Conversion)
		{
		case u'%': Out.push_back(u'%'); break;
		case u's':
			if (bNarrowText)
			{
				const char* Text = va_arg(Args, const char*);
				Out += FString::FromUtf8(Text ? Text : "(null)").Data;
			}
			else
			{
				const TCHAR* Text = va_arg(Args, const TCHAR*);
				Out += Text ? Text : u"(null)";
			}
			break;
		case u'c': Out.push_back(static_cast<TCHAR>(va_arg(Args, int))); break;
		case u'd': case u'i': case u'u': case u'x': case u'X':
			Spec += bLong ? "ll" : "";
			Spec.push_back(static_cast<char>(Conversion));
			if (bLong) { std::snprintf(Buffer, sizeof(Buffer), Spec.c_str(), va_arg(Args, long long)); }
			else { std::snprintf(Buffer, sizeof(Buffer), Spec.c_str(), va_arg(Args, int)); }
			Out += FString(Buffer).Data;
			break;
		case u'f': case u'g': case u'e': case u'F': case u'G': case u'E':
			Spec.push_back(static_cast<char>(Conversion));
			std::snprintf(Buffer, sizeof(Buffer), Spec.c_str(), va_arg(Args, double));
			Out += FString(Buffer).Data;
			break;
		// The format ended inside a conversion. Stepping back lets the loop's own increment land
		// on the terminator instead of beyond it.
		case 0: --Cursor; break;
		default: Out.push_back(u'%'); Out.push_back(Conversion); break;
		}
	}
	va_end(Args);
	return FString(std::move(Out));
}

// Hashes the folded units, so texts differing only in case hash alike, as the name table's
// case-blind lookup needs. The arithmetic is unsigned and wraps.
uint32 GetTypeHash(const FString& Text)
{
	uint32 Hash = 2166136261u;
	for (TCHAR Character : Text)
	{
		Hash = (Hash ^ ToLowerChar(Character)) * 16777619u;
	}
	return Hash;
}

std::ostream& operator<<(std::ostream& Stream, const FString& Text)
{
	return Stream << Text.ToUtf8();
}
