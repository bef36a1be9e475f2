#pragma once

#include "Containers/Array.h"
#include "HAL/Platform.h"
#include "Templates/TypeHash.h"

#include <string>
#include <string_view>

namespace ESearchCase
{
enum Type
{
	CaseSensitive,
	IgnoreCase,
};
}

namespace ESearchDir
{
enum Type
{
	FromStart,
	FromEnd,
};
}

// Text of UTF-16 code units. Like the engine's string, == and the map hash
// ignore case; Equals and Contains let the caller choose.
class FString
{
public:
	FString() = default;
	FString(const TCHAR* Text) : Data(Text ? Text : u"") {}
	FString(const TCHAR* Text, int32 Count) : Data(Text, static_cast<size_t>(Count)) {}
	explicit FString(std::u16string Text) : Data(std::move(Text)) {}
	// Reads UTF-8 (plain ASCII is a subset of it).
	explicit FString(const char* Utf8) : FString(FromUtf8(Utf8 ? std::string_view(Utf8) : std::string_view())) {}

	static FString FromUtf8(std::string_view Utf8);
	std::string ToUtf8() const;

	const TCHAR* operator*() const { return Data.c_str(); }
	int32 Len() const { return static_cast<int32>(Data.size()); }
	bool IsEmpty() const { return Data.empty(); }
	TCHAR& operator[](int32 Index) { return Data[static_cast<size_t>(Index)]; }
	const TCHAR& operator[](int32 Index) const { return Data[static_cast<size_t>(Index)]; }
	void Empty() { Data.clear(); }
	void Reserve(int32 Count) { Data.reserve(static_cast<size_t>(Count)); }

	const std::u16string& GetStdString() const { return Data; }
	std::u16string& GetStdString() { return Data; }

	bool Equals(const FString& Other, ESearchCase::Type SearchCase = ESearchCase::CaseSensitive) const;
	int32 Compare(const FString& Other, ESearchCase::Type SearchCase = ESearchCase::CaseSensitive) const;
	bool Contains(const FString& SubText, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const;
	int32 Find(const FString& SubText, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase, int32 StartPosition = 0) const;
	bool StartsWith(const FString& Prefix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const;
	bool EndsWith(const FString& Suffix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const;

	FString ToLower() const;
	FString ToUpper() const;
	FString Left(int32 Count) const;
	FString Mid(int32 Start, int32 Count = 0x7fffffff) const;
	FString Replace(const TCHAR* From, const TCHAR* To, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const;

	// Splits at Delimiter; with bCullEmpty the empty parts are dropped.
	// Returns the number of parts, which replace the array's contents.
	int32 ParseIntoArray(TArray<FString>& OutParts, const TCHAR* Delimiter, bool bCullEmpty = true) const;

	// Appends the decimal text of Value: "-" when negative, no leading zeros.
	void AppendInt(int32 Value);
	void AppendChar(TCHAR Character) { Data.push_back(Character); }
	FString& Append(const FString& Text) { Data += Text.Data; return *this; }

	static FString FromInt(int32 Value);
	static FString SanitizeFloat(double Value);
	static FString Chr(TCHAR Character) { return FString(std::u16string(1, Character)); }

	// printf-style formatting: %s takes a TCHAR* (or const char* with %hs),
	// %d %i %u %x %c %f %g with flags, width and precision, %% a percent sign.
	static FString Printf(const TCHAR* Format, ...);

	FString& operator+=(const FString& Text) { Data += Text.Data; return *this; }
	FString& operator+=(const TCHAR* Text) { Data += Text; return *this; }
	FString& operator+=(TCHAR Character) { Data.push_back(Character); return *this; }
	friend FString operator+(FString Left, const FString& Right) { Left += Right; return Left; }
	friend FString operator+(FString Left, const TCHAR* Right) { Left += Right; return Left; }
	friend FString operator+(const TCHAR* Left, const FString& Right) { return FString(Left) + Right; }

	// Case-insensitive: names, map keys and paths compare ignoring case.
	friend bool operator==(const FString& A, const FString& B) { return A.Equals(B, ESearchCase::IgnoreCase); }
	friend bool operator!=(const FString& A, const FString& B) { return !(A == B); }
	friend bool operator==(const FString& A, const TCHAR* B) { return A.Equals(FString(B), ESearchCase::IgnoreCase); }
	friend bool operator!=(const FString& A, const TCHAR* B) { return !(A == B); }
	// Case-insensitive ordering, for sorted containers of text.
	friend bool operator<(const FString& A, const FString& B) { return A.Compare(B, ESearchCase::IgnoreCase) < 0; }

	auto begin() { return Data.begin(); }
	auto end() { return Data.end(); }
	auto begin() const { return Data.begin(); }
	auto end() const { return Data.end(); }

private:
	std::u16string Data;
};

// Lower-cases one UTF-16 code unit (ASCII, Latin-1, Greek and Cyrillic letters).
TCHAR ToLowerChar(TCHAR Character);
TCHAR ToUpperChar(TCHAR Character);

// Hash that ignores case, matching operator==.
uint32 GetTypeHash(const FString& Text);

// For test output and printing.
std::ostream& operator<<(std::ostream& Stream, const FString& Text);
