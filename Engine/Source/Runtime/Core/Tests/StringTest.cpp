/*
 * Checks splitting, number formatting, case rules and UTF-8 conversion of strings, then the
 * interning of names and the behavior of maps keyed by strings or integers. Ignoring case is the
 * thread through much of it: string equality, hashes, names and map keys must agree on it.
 */
#include "CoreMinimal.h"

#include <gtest/gtest.h>

// One row of the parameterized test; Label becomes part of the test's name.
struct FParseCase
{
	const char* Label;
	const TCHAR* Text;
	const TCHAR* Delimiter;
	TArray<FString> Expected;
};

class ParseIntoArrayTest : public ::testing::TestWithParam<FParseCase> {};

TEST_P(ParseIntoArrayTest, DropsEmptyParts)
{
	// Filled beforehand to show that parsing replaces the old contents instead of adding to them.
	TArray<FString> Parts{FString(u"stale")};
	FString(GetParam().Text).ParseIntoArray(Parts, GetParam().Delimiter, true);
	EXPECT_EQ(Parts, GetParam().Expected);
}

// "//5//8" splits at each slash into "", "", "5", "" and "8"; dropping the empty parts leaves 5
// and 8.
INSTANTIATE_TEST_SUITE_P(Texts, ParseIntoArrayTest,
	::testing::Values(FParseCase{"Slashes", u"//5//8", u"/", {FString(u"5"), FString(u"8")}},
		FParseCase{"OnlyDelimiters", u"$$", u"$", {}}, FParseCase{"Empty", u"", u"$", {}},
		FParseCase{"NoDelimiter", u"abc", u"$", {FString(u"abc")}},
		FParseCase{"Spaces", u" 1 Ann ", u" ", {FString(u"1"), FString(u"Ann")}}),
	[](const auto& Info) { return std::string(Info.param.Label); });

TEST(StringTest, AppendIntWritesSignAndNoLeadingZeros)
{
	// The smallest int32 is written as a subtraction because 2147483648 does not fit an int before
	// the minus sign applies.
	const int32 Values[] = {0, 7, -7, 120, 2147483647, -2147483647 - 1};
	const char* Expected[] = {"0", "7", "-7", "120", "2147483647", "-2147483648"};
	for (int32 Index = 0; Index < 6; ++Index)
	{
		FString Text(u"x");
		Text.AppendInt(Values[Index]);
		EXPECT_EQ(Text.ToUtf8(), std::string("x") + Expected[Index]);
	}
}

TEST(StringTest, CaseRules)
{
	// The == operator ignores case, while Equals respects it unless told otherwise.
	EXPECT_TRUE(FString(u"Team1") == FString(u"TEAM1"));
	EXPECT_FALSE(FString(u"Team1").Equals(FString(u"TEAM1")));
	EXPECT_TRUE(FString(u"Team1").Equals(FString(u"TEAM1"), ESearchCase::IgnoreCase));
	// Strings that compare equal must hash alike, or a map could miss a key spelled differently.
	EXPECT_EQ(GetTypeHash(FString(u"AbC")), GetTypeHash(FString(u"aBc")));
	EXPECT_TRUE(FString(u"\\\\?\\hid#VID_3F5B&PID_0001&MI_04").ToLower().Contains(FString(u"vid_3f5b"), ESearchCase::CaseSensitive));
	EXPECT_EQ(FString(u"ÄÖÜ").ToLower(), FString(u"äöü"));
}

TEST(StringTest, Utf8RoundTripAndPrintf)
{
	const FString Text = FString::FromUtf8("Zoë 😀");
	// Length counts UTF-16 units: three letters, a space and two units for the emoji make 6.
	EXPECT_EQ(Text.Len(), 6);
	EXPECT_EQ(Text.ToUtf8(), "Zoë 😀");
	EXPECT_EQ(FString::Printf(u"Failed to find function %s in %s (%d, %.1f%%)", u"Foo", u"Bar", -3, 2.5).ToUtf8(),
		"Failed to find function Foo in Bar (-3, 2.5%)");
}

TEST(NameTest, InternedIgnoringCaseKeepingEachSpelling)
{
	// A name carries two indices: the comparison index is shared by all spellings, the display
	// index belongs to one spelling.
	const FName First(u"MoveForward");
	EXPECT_EQ(First, FName(u"moveforward"));
	EXPECT_EQ(FName(u"MOVEFORWARD").ToString().ToUtf8(), "MOVEFORWARD");
	EXPECT_EQ(First.ToString().ToUtf8(), "MoveForward");
	EXPECT_EQ(FName(u"MOVEFORWARD").GetComparisonIndex(), First.GetComparisonIndex());
	EXPECT_TRUE(FName().IsNone());
	// FNAME_Find does not create the name, so this holds only while nothing else in the process
	// makes it.
	EXPECT_EQ(FName(u"NeverMadeBefore", FNAME_Find), FName(NAME_None));
	EXPECT_NE(First, FName(u"MoveRight"));
	// A spelling met again is found as it stands, keeping both its indices;
	// a new spelling of a known name is still found ignoring case.
	EXPECT_EQ(FName(u"MOVEFORWARD").GetDisplayIndex(), FName(u"MOVEFORWARD").GetDisplayIndex());
	EXPECT_NE(FName(u"MOVEFORWARD").GetDisplayIndex(), First.GetDisplayIndex());
	// Must run before the next line, which creates this spelling.
	EXPECT_EQ(FName(u"moveFORWARD", FNAME_Find), First);
	EXPECT_EQ(FName(u"moveFORWARD").ToString().ToUtf8(), "moveFORWARD");
	EXPECT_TRUE(FName(u"none").IsNone());
}

TEST(MapTest, KeepsInsertionOrderAndReplacesInPlace)
{
	TMap<FString, int32> Map;
	Map.Add(FString(u"b"), 1);
	Map.Add(FString(u"a"), 2);
	Map.Add(FString(u"c"), 3);
	// Equal to "a" ignoring case, so it replaces the 2 with 20 and leaves the order b, a, c.
	Map.Add(FString(u"A"), 20);
	TArray<FString> Keys;
	Map.GenerateKeyArray(Keys);
	EXPECT_EQ(Keys, (TArray<FString>{FString(u"b"), FString(u"a"), FString(u"c")}));
	EXPECT_EQ(*Map.Find(FString(u"a")), 20);
	// Takes out the first entry; "c" behind it must still be found.
	Map.Remove(FString(u"B"));
	EXPECT_EQ(Map.Num(), 2);
	EXPECT_EQ(*Map.Find(FString(u"C")), 3);
	EXPECT_EQ(Map.Find(FString(u"b")), nullptr);
}

TEST(MapDeathTest, MissingKeyThroughSubscriptEndsTheProcess)
{
	TMap<int32, int32> Map;
	Map.Add(1, 10);
	EXPECT_EQ(Map[1], 10);
	// Unlike std::map, the subscript does not insert a missing key.
	EXPECT_DEATH(Map[2] = 3, "no entry under the requested key");
}
