/*
 * Checks how FCString reads an int32 or a float from the start of a text. Each table row holds a
 * label, a text and the expected value, and the label becomes the name of the generated test. The
 * int32 rows run twice, once as a terminated text and once as a range inside a longer one. Null
 * input is tested apart from the tables.
 */
#include "Misc/CString.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <string>

struct FAtoiCase
{
	const char* Label;
	const TCHAR* Text;
	int32 Expected;
};

class AtoiTest : public ::testing::TestWithParam<FAtoiCase> {};

TEST_P(AtoiTest, ReadsLongestLeadingNumber)
{
	EXPECT_EQ(FCString::Atoi(GetParam().Text), GetParam().Expected);
}

// Read within a longer text, up to the end given: what follows (here digits
// and a separator that would extend or restart the number) is not read.
TEST_P(AtoiTest, ReadsARangeAsTheSameTextAlone)
{
	const std::u16string Text(GetParam().Text);
	// For " 12" the buffer holds " 1295 3", so reading past the given end would return 1295
	// instead of 12.
	const std::u16string Longer = Text + u"95 3";
	EXPECT_EQ(FCString::Atoi(Longer.data(), Longer.data() + Text.size()), GetParam().Expected);
}

// The lowest int32 is spelled -2147483647 - 1 because 2147483648 alone does not fit an int. One
// step past either limit clamps to that limit instead of wrapping.
INSTANTIATE_TEST_SUITE_P(Texts, AtoiTest,
	::testing::Values(FAtoiCase{"LeadingSpace", u" 12", 12}, FAtoiCase{"Negative", u"-3", -3}, FAtoiCase{"Plus", u"+4", 4},
		FAtoiCase{"TrailingText", u"8x", 8}, FAtoiCase{"NoDigits", u"x", 0}, FAtoiCase{"Empty", u"", 0},
		FAtoiCase{"AllWhiteSpaceKinds", u"\t\n\v\f\r 7", 7}, FAtoiCase{"SpaceAfterSign", u"- 5", 0},
		FAtoiCase{"SignOnly", u"-", 0}, FAtoiCase{"TwoSigns", u"+-1", 0}, FAtoiCase{"LeadingZeros", u"007", 7},
		FAtoiCase{"StopsAtPoint", u"3.9", 3}, FAtoiCase{"Max", u"2147483647", 2147483647},
		FAtoiCase{"Min", u"-2147483648", -2147483647 - 1}, FAtoiCase{"OverflowClampsHigh", u"2147483648", 2147483647},
		FAtoiCase{"OverflowClampsLow", u"-2147483649", -2147483647 - 1},
		FAtoiCase{"ManyDigits", u"99999999999999999999999", 2147483647}),
	[](const auto& Info) { return std::string(Info.param.Label); });

TEST(AtoiTest, NullReadsZero)
{
	EXPECT_EQ(FCString::Atoi(nullptr), 0);
}

struct FAtofCase
{
	const char* Label;
	const TCHAR* Text;
	float Expected;
};

class AtofTest : public ::testing::TestWithParam<FAtofCase> {};

TEST_P(AtofTest, ReadsLongestDecimalPrefix)
{
	// Compared exactly, so "0.1" has to give the same float as the literal 0.1f.
	EXPECT_EQ(FCString::Atof(GetParam().Text), GetParam().Expected);
}

// An exponent without digits is ignored: "1e+" reads as 1. Values beyond the float range clamp to
// FLT_MAX with their sign rather than becoming infinite, while a zero mantissa stays 0 whatever
// its exponent. "0x10" stops at the x and gives 0.
INSTANTIATE_TEST_SUITE_P(Texts, AtofTest,
	::testing::Values(FAtofCase{"Integer", u" 12", 12.f}, FAtofCase{"Fraction", u"-2.5x", -2.5f}, FAtofCase{"Plus", u"+0.25", 0.25f},
		FAtofCase{"NoIntegerPart", u".5", 0.5f}, FAtofCase{"NoFraction", u"5.", 5.f}, FAtofCase{"Exponent", u"1e3", 1000.f},
		FAtofCase{"SignedExponent", u"25E-1", 2.5f}, FAtofCase{"ExponentWithoutDigits", u"1e", 1.f},
		FAtofCase{"ExponentSignWithoutDigits", u"1e+", 1.f}, FAtofCase{"PointOnly", u".", 0.f},
		FAtofCase{"SecondPointStops", u"1.5.5", 1.5f}, FAtofCase{"NoDigits", u"x", 0.f}, FAtofCase{"Empty", u"", 0.f},
		FAtofCase{"Hexadecimal", u"0x10", 0.f}, FAtofCase{"InfinityWord", u"inf", 0.f}, FAtofCase{"NanWord", u"nan", 0.f},
		FAtofCase{"NarrowedFromDouble", u"0.1", 0.1f}, FAtofCase{"NearFloatMax", u"3.4e38", 3.4e38f},
		FAtofCase{"TooLargeForFloat", u"1e39", FLT_MAX}, FAtofCase{"TooLargeForDouble", u"-1e999", -FLT_MAX},
		FAtofCase{"HugeExponent", u"1e99999999999999999999", FLT_MAX}, FAtofCase{"TooSmall", u"1e-999", 0.f},
		FAtofCase{"ZeroWithHugeExponent", u"0e999999", 0.f}, FAtofCase{"LeadingZerosThenSmall", u"0.000e-400", 0.f}),
	[](const auto& Info) { return std::string(Info.param.Label); });

TEST(AtofTest, NullReadsZero)
{
	EXPECT_EQ(FCString::Atof(nullptr), 0.f);
}
