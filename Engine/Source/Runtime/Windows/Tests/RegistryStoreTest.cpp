/*
 * Checks how registry text becomes an FRegistryStore. A table of small texts goes through Parse
 * and then FindValue, where a null result means the line was skipped; a found value is compared by
 * type and raw bytes. Two further tests feed Parse broken or random bytes, which must not crash,
 * and check which keys exist after a single key line. The tests share no state, since each parses
 * its own text.
 */
#include "CoreMinimal.h"
#include "Windows/RegistryStore.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace
{
struct FStoreCase
{
	const char* Label;
	std::string Text;
	const TCHAR* KeyPath;
	const TCHAR* ValueName;
	// When false, FindValue must return null, and ExpectedType and ExpectedData are not looked at.
	bool bExpectValue;
	DWORD ExpectedType;
	std::vector<uint8> ExpectedData;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FStoreCase; otherwise a failure prints the case as raw bytes.
void PrintTo(const FStoreCase& Case, std::ostream* Stream)
{
	*Stream << Case.Label;
}

class RegistryStoreParseTest : public ::testing::TestWithParam<FStoreCase> {};

TEST_P(RegistryStoreParseTest, ReadsTheValueOrSkipsTheLine)
{
	const FStoreCase& Case = GetParam();
	const FRegistryStore Store = FRegistryStore::Parse(Case.Text);
	const FRegistryValue* Value = Store.FindValue(Case.KeyPath, Case.ValueName);
	// ASSERT rather than EXPECT: if presence is already wrong, comparing type and data would tell
	// nothing more.
	ASSERT_EQ(Value != nullptr, Case.bExpectValue);
	if (Value != nullptr)
	{
		EXPECT_EQ(Value->Type, Case.ExpectedType);
		EXPECT_EQ(Value->Data.GetStdVector(), Case.ExpectedData);
	}
}

const TCHAR* const Key = TEXT("A\\B");

// Text is stored as UTF-16, low byte first, plus a NUL: 1 and é (C3 A9 in UTF-8) become 31 00 E9
// 00 00 00. Hex bytes are kept as written, so hex(1):34 is a REG_SZ of one byte. Labels become
// test names, so they must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Lines, RegistryStoreParseTest,
	::testing::Values(
		FStoreCase{"QuotedTextIsUtf16WithNul", "[A\\B]\n@=\"1\xC3\xA9\"\n", Key, TEXT(""), true, REG_SZ, {0x31, 0, 0xE9, 0, 0, 0}},
		FStoreCase{"Escapes", "[A\\B]\n\"N\\\"m\"=\"\\\\\\q\"\n", Key, TEXT("N\"m"), true, REG_SZ, {'\\', 0, '\\', 0, 'q', 0, 0, 0}},
		FStoreCase{"HexIsBinary", "[A\\B]\n@=hex: 1 , ff ,0a\n", Key, TEXT(""), true, REG_BINARY, {0x01, 0xFF, 0x0A}},
		FStoreCase{"EmptyHex", "[A\\B]\n@=hex:\n", Key, TEXT(""), true, REG_BINARY, {}},
		FStoreCase{"HexWithType", "[A\\B]\n@=hex(1):34\n", Key, TEXT(""), true, REG_SZ, {0x34}},
		FStoreCase{"CrlfBomAndRootPrefix", "\xEF\xBB\xBF[HKEY_CURRENT_USER\\A\\B]\r\n@=hex:07\r\n", Key, TEXT(""), true, REG_BINARY,
			{0x07}},
		FStoreCase{"ExtraBackslashesInKey", "[\\A\\\\B\\]\n@=hex:07\n", Key, TEXT(""), true, REG_BINARY, {0x07}},
		FStoreCase{"LaterLineReplaces", "[A\\B]\n@=hex:01\n[a\\b]\n@=hex:02\n", Key, TEXT(""), true, REG_BINARY, {0x02}},
		FStoreCase{"CommentsSkipped", "[A\\B]\n;@=hex:01\n#@=hex:02\n", Key, TEXT(""), false, 0, {}},
		FStoreCase{"ValueBeforeAnyKey", "@=hex:01\n[A\\B]\n", Key, TEXT(""), false, 0, {}},
		FStoreCase{"ValueAfterMalformedKey", "[A\\B]\n[C\n@=hex:01\n", Key, TEXT(""), false, 0, {}},
		FStoreCase{"BadHexDigit", "[A\\B]\n@=hex:0g\n", Key, TEXT(""), false, 0, {}},
		FStoreCase{"HexItemTooLong", "[A\\B]\n@=hex:123\n", Key, TEXT(""), false, 0, {}},
		FStoreCase{"TrailingComma", "[A\\B]\n@=hex:01,\n", Key, TEXT(""), false, 0, {}},
		FStoreCase{"UnclosedQuote", "[A\\B]\n@=\"0.5\n", Key, TEXT(""), false, 0, {}},
		FStoreCase{"TextAfterQuote", "[A\\B]\n@=\"0.5\" x\n", Key, TEXT(""), false, 0, {}},
		FStoreCase{"NoEquals", "[A\\B]\n@ \"0.5\"\n", Key, TEXT(""), false, 0, {}},
		FStoreCase{"UnknownForm", "[A\\B]\n@=dword:00000001\n", Key, TEXT(""), false, 0, {}}),
	[](const auto& Info) { return std::string(Info.param.Label); });

TEST(RegistryStoreTest, AnyBytesParseWithoutFailing)
{
	// Each text ends mid-item or holds bytes the format never uses; under the
	// sanitizers this also shows nothing reads past the text.
	const std::string Nasty[] = {"", "[", "]", "[]", "@", "@=", "@=\"", "@=\"\\", "\"", "\"\\\"", "hex(", "[A]\n@=hex(",
		"[A]\n@=hex(1)", "[A]\n@=hex(123456789):00", "[A]\n@=hex(zz):00", "[A]\n@=hex:,", std::string("[A\0B]\n@=\"\0\"", 11),
		"[A]\n\xC3", "[A]\n@=\"\xF0\x9F\"", std::string(5000, '\\'), "[" + std::string(5000, '\\') + "]"};
	for (const std::string& Text : Nasty)
	{
		const FRegistryStore Store = FRegistryStore::Parse(Text);
		Store.FindValue(TEXT("A"), TEXT(""));
		Store.HasKey(TEXT("A\\B"));
	}
	// A fixed seed, with plain modulo instead of a library distribution, gives the same 500 texts
	// on each run, so a failure can be repeated.
	std::mt19937 Random(7);
	const char Alphabet[] = "[]@=\"\\hex(),:;#0123456789abcdefABCDEF \t\r\n\xC3\xFF";
	for (int32 Round = 0; Round < 500; ++Round)
	{
		std::string Text;
		const int32 Length = static_cast<int32>(Random() % 200);
		for (int32 Index = 0; Index < Length; ++Index)
		{
			// The minus one leaves out the NUL that ends the literal.
			Text.push_back(Alphabet[Random() % (sizeof(Alphabet) - 1)]);
		}
		FRegistryStore::Parse(reinterpret_cast<const uint8*>(Text.data()), Text.size()).HasKey(TEXT("a"));
	}
	// A null pointer gives an empty store even when the size claims ten bytes.
	EXPECT_EQ(FRegistryStore::Parse(nullptr, 10).NumKeys(), 0);
}

TEST(RegistryStoreTest, ParentsOfNamedKeysExist)
{
	const FRegistryStore Store = FRegistryStore::Parse("[Software\\Morvid\\SDK\\CouplingPercentage]\n");
	EXPECT_TRUE(Store.HasKey(TEXT("")));
	EXPECT_TRUE(Store.HasKey(TEXT("software\\MORVID")));
	EXPECT_TRUE(Store.HasKey(TEXT("Software\\Morvid\\SDK\\CouplingPercentage")));
	// Names match by whole path parts: Morv is only the start of Morvid, so it is not a key.
	EXPECT_FALSE(Store.HasKey(TEXT("Software\\Morv")));
	EXPECT_FALSE(Store.HasKey(TEXT("Software\\Morvid\\SDK\\CouplingPercentage\\Deeper")));
}
}
