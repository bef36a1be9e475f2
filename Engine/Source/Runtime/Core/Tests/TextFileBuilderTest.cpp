#include "Misc/TextFileBuilder.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace
{
// The bytes of Text in the automatic encoding, written out by hand.
std::string Utf16FileBytes(const std::u16string& Text)
{
	std::string Bytes("\xFF\xFE");
	for (const char16_t Character : Text)
	{
		Bytes.push_back(static_cast<char>(Character & 0xFF));
		Bytes.push_back(static_cast<char>(Character >> 8));
	}
	return Bytes;
}

// Every kind of append, so each meets the text in both encodings.
void AppendEveryKind(FTextFileBuilder& Builder)
{
	Builder.AppendAscii("Score: ");
	Builder.AppendInt(0);
	Builder.AppendChar(u' ');
	Builder.AppendInt(-7);
	Builder.AppendChar(u' ');
	Builder.AppendInt(INT_MAX);
	Builder.AppendChar(u' ');
	Builder.AppendInt(INT_MIN);
	Builder.Append(FString(u" 1000000000 "));
	Builder.AppendInt(999999999);
}
const char16_t* const EveryKindText = u"Score: 0 -7 2147483647 -2147483648 1000000000 999999999";
}

TEST(TextFileBuilderTest, AsciiTextIsOneBytePerCharacter)
{
	FTextFileBuilder Builder;
	EXPECT_EQ(Builder.GetBytes(), "");
	AppendEveryKind(Builder);
	EXPECT_EQ(Builder.GetBytes(), FString(EveryKindText).ToUtf8());
	EXPECT_EQ(Builder.Len(), FString(EveryKindText).Len());
}

// The first character above 0x7F turns the whole text, what came before it
// included, into UTF-16 after a byte-order mark; whichever append brings it.
TEST(TextFileBuilderTest, FirstCharacterAbove7FMakesTheWholeTextUtf16)
{
	for (const bool bAsChar : {true, false})
	{
		FTextFileBuilder Builder;
		Builder.Reserve(4);
		AppendEveryKind(Builder);
		if (bAsChar) { Builder.AppendChar(u'\x0416'); }
		else { Builder.Append(FString(u"a\x80z")); }
		AppendEveryKind(Builder);
		const std::u16string Middle = bAsChar ? u"\x0416" : u"a\x80z";
		const std::u16string Expected = std::u16string(EveryKindText) + Middle + EveryKindText;
		EXPECT_EQ(Builder.GetBytes(), Utf16FileBytes(Expected)) << (bAsChar ? "AppendChar" : "Append");
		EXPECT_EQ(Builder.Len(), static_cast<int32>(Expected.size()));
	}
}
