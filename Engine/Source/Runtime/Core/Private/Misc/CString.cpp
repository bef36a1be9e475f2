/*
 * Converts text to numbers and counts separated tokens, without using the C locale. Integers are
 * accumulated directly and clamped to int32. Floating-point text is first copied as an ASCII
 * prefix, which std::from_chars then converts, and the result is clamped to the float range. Text
 * that holds no number gives zero rather than an error.
 */
#include "Misc/CString.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>

namespace
{
bool IsWhiteSpace(TCHAR Character)
{
	// The range from tab to carriage return also takes in line feed, vertical tab and form feed.
	return Character == u' ' || (Character >= u'\t' && Character <= u'\r');
}

bool IsDigit(TCHAR Character)
{
	return Character >= u'0' && Character <= u'9';
}

// Skips white space and reads an optional sign; returns true for '-'.
bool SkipSpaceAndSign(const TCHAR*& Cursor)
{
	// Relies on a terminating zero to stop, so it suits whole strings but not a Start/End range.
	while (IsWhiteSpace(*Cursor)) { ++Cursor; }
	const bool bNegative = *Cursor == u'-';
	if (*Cursor == u'-' || *Cursor == u'+') { ++Cursor; }
	return bNegative;
}

// The decimal prefix of a floating-point number, copied as ASCII so the
// locale-free standard reader can take it, with the order of magnitude of its
// first significant digit (used to tell overflow from underflow).
struct FDecimalPrefix
{
	std::string Text;
	// A nonzero value lies from 10^(Magnitude-1) up to, but not including, 10^Magnitude: 123.4 has
	// 3 and 0.001 has -2.
	int64 Magnitude = 0;
	bool bHasSignificantDigit = false;
};

FDecimalPrefix ReadDecimalPrefix(const TCHAR* Cursor)
{
	// Exponents are capped while read: far beyond any double, and no int64 overflow.
	constexpr int64 ExponentCap = 100000;
	FDecimalPrefix Prefix;
	int64 IntegerDigits = 0;
	int64 FractionLeadingZeros = 0;
	int32 MantissaDigits = 0;
	for (; IsDigit(*Cursor); ++Cursor, ++MantissaDigits)
	{
		Prefix.Text.push_back(static_cast<char>(*Cursor));
		// Leading zeros are copied to the text but not counted, so "007" has one integer digit.
		if (Prefix.bHasSignificantDigit || *Cursor != u'0')
		{
			Prefix.bHasSignificantDigit = true;
			IntegerDigits = std::min(IntegerDigits + 1, ExponentCap);
		}
	}
	if (*Cursor == u'.')
	{
		Prefix.Text.push_back('.');
		for (++Cursor; IsDigit(*Cursor); ++Cursor, ++MantissaDigits)
		{
			Prefix.Text.push_back(static_cast<char>(*Cursor));
			if (Prefix.bHasSignificantDigit) { continue; }
			// Only zeros before the first significant digit shift the magnitude; in "0.0050" that
			// is two, and the last zero is ignored.
			if (*Cursor == u'0') { FractionLeadingZeros = std::min(FractionLeadingZeros + 1, ExponentCap); }
			else { Prefix.bHasSignificantDigit = true; }
		}
	}
	// Digits on either side of the point are enough, so "5." and ".5" pass, but a lone "." is
	// cleared and the empty Text tells Atof there is no number.
	if (MantissaDigits == 0)
	{
		Prefix.Text.clear();
		return Prefix;
	}
	int64 Exponent = 0;
	if (*Cursor == u'e' || *Cursor == u'E')
	{
		const TCHAR* ExponentCursor = Cursor + 1;
		const bool bNegativeExponent = *ExponentCursor == u'-';
		if (*ExponentCursor == u'-' || *ExponentCursor == u'+') { ++ExponentCursor; }
		// The exponent is taken only if a digit follows, so "2e" and "2e+" read as 2. The separate
		// cursor lets the marker and sign be looked at before anything is copied.
		if (IsDigit(*ExponentCursor))
		{
			Prefix.Text.push_back('e');
			Prefix.Text.push_back(bNegativeExponent ? '-' : '+');
			for (; IsDigit(*ExponentCursor); ++ExponentCursor)
			{
				Prefix.Text.push_back(static_cast<char>(*ExponentCursor));
				Exponent = std::min(Exponent * 10 + (*ExponentCursor - u'0'), ExponentCap);
			}
			Exponent = bNegativeExponent ? -Exponent : Exponent;
		}
	}
	// For "0.001e5" there are no integer digits and two leading zeros, giving -2 + 5 = 3, which
	// fits the value 100.
	Prefix.Magnitude = (IntegerDigits > 0 ? IntegerDigits : -FractionLeadingZeros) + Exponent;
	return Prefix;
}
}

int32 FCString::Atoi(const TCHAR* String)
{
	if (!String) { return 0; }
	return Atoi(String, String + std::char_traits<TCHAR>::length(String));
}

// Reads only inside [Start, End), so a number can be parsed in the middle of a longer string.
// Parsing stops at the first character that is not a digit: "12ab" gives 12.
int32 FCString::Atoi(const TCHAR* Start, const TCHAR* End)
{
	if (!Start || End <= Start) { return 0; }
	const TCHAR* Cursor = Start;
	// Every read is preceded by a bounds test because the range need not end in a zero.
	while (Cursor < End && IsWhiteSpace(*Cursor)) { ++Cursor; }
	const bool bNegative = Cursor < End && *Cursor == u'-';
	if (Cursor < End && (*Cursor == u'-' || *Cursor == u'+')) { ++Cursor; }
	// Accumulated as a magnitude and stopped just past the int32 range, so
	// any number of digits clamps without overflowing.
	constexpr int64 Limit = static_cast<int64>(std::numeric_limits<int32>::max()) + 1;
	int64 Magnitude = 0;
	for (; Cursor < End && IsDigit(*Cursor); ++Cursor)
	{
		// Once Limit is reached it stays there, since Limit * 10 still fits int64. Limit is one
		// above the int32 maximum so that "-2147483648" comes out exact, while "2147483648" is
		// clamped to 2147483647 below.
		Magnitude = std::min(Magnitude * 10 + (*Cursor - u'0'), Limit);
	}
	const int64 Value = bNegative ? -Magnitude : Magnitude;
	return static_cast<int32>(std::clamp<int64>(Value, std::numeric_limits<int32>::min(), std::numeric_limits<int32>::max()));
}

int32 FCString::CountTokens(const TCHAR* Start, const TCHAR* End, TCHAR Separator)
{
	int32 Count = 0;
	bool bInToken = false;
	for (const TCHAR* Cursor = Start; Cursor < End; ++Cursor)
	{
		const bool bSeparator = *Cursor == Separator;
		// Counts a token at its first character, so repeated, leading and trailing separators add
		// nothing: ",a,,b," holds two tokens with ',' as separator.
		Count += !bSeparator && !bInToken;
		bInToken = !bSeparator;
	}
	return Count;
}

float FCString::Atof(const TCHAR* String)
{
	if (!String) { return 0.f; }
	const TCHAR* Cursor = String;
	const bool bNegative = SkipSpaceAndSign(Cursor);
	const FDecimalPrefix Prefix = ReadDecimalPrefix(Cursor);
	if (Prefix.Text.empty()) { return 0.f; }

	double Value = 0.0;
	const auto [End, Error] = std::from_chars(Prefix.Text.data(), Prefix.Text.data() + Prefix.Text.size(), Value);
	if (Error == std::errc::result_out_of_range)
	{
		// from_chars reports overflow and underflow with the same error and leaves Value alone, so
		// the magnitude decides: "1e400" has 401 and becomes DBL_MAX, "1e-400" has -399 and
		// becomes zero.
		Value = Prefix.bHasSignificantDigit && Prefix.Magnitude > 0 ? DBL_MAX : 0.0;
	}
	else if (Error != std::errc()) { return 0.f; }

	// Clamped before the cast, as converting a double outside the float range is undefined; "1e39"
	// gives FLT_MAX. The sign was held back, so one upper bound serves both directions.
	const float Narrowed = Value > FLT_MAX ? FLT_MAX : static_cast<float>(Value);
	return bNegative ? -Narrowed : Narrowed;
}
