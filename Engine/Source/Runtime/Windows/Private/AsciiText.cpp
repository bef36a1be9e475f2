/*
 * Compares byte text without regard to case and reads hex numbers from it. The other functions
 * rest on a ToLower that changes only A to Z, so results do not vary with the C locale.
 */
#include "AsciiText.h"

char FAsciiText::ToLower(const char Character)
{
	return Character >= 'A' && Character <= 'Z' ? static_cast<char>(Character + ('a' - 'A')) : Character;
}

bool FAsciiText::EqualsIgnoringCase(const std::string_view A, const std::string_view B)
{
	if (A.size() != B.size()) { return false; }
	for (size_t Index = 0; Index < A.size(); ++Index)
	{
		if (ToLower(A[Index]) != ToLower(B[Index])) { return false; }
	}
	return true;
}

bool FAsciiText::StartsWithIgnoringCase(const std::string_view Text, const std::string_view Prefix)
{
	return Text.size() >= Prefix.size() && EqualsIgnoringCase(Text.substr(0, Prefix.size()), Prefix);
}

int32 FAsciiText::HexDigitValue(const char Digit)
{
	const char Lower = ToLower(Digit);
	if (Lower >= '0' && Lower <= '9') { return Lower - '0'; }
	// For 'F', Lower is 'f' and the result is 5 + 10 = 15.
	if (Lower >= 'a' && Lower <= 'f') { return Lower - 'a' + 10; }
	return -1;
}

bool FAsciiText::ParseHex(const std::string_view Digits, const size_t MaxDigits, uint32& OutValue)
{
	if (Digits.empty() || Digits.size() > MaxDigits) { return false; }
	uint32 Value = 0;
	for (const char Digit : Digits)
	{
		const int32 DigitValue = HexDigitValue(Digit);
		if (DigitValue < 0) { return false; }
		// "1f" gives 1, then 1 * 16 + 15 = 31. Eight digits fill the 32 bits, so a larger
		// MaxDigits would let high digits be lost.
		Value = Value * 16 + static_cast<uint32>(DigitValue);
	}
	OutValue = Value;
	return true;
}
