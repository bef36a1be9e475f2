/*
 * Checks how the plug-in's two settings get from the registry to numbers. The store is a text file
 * in the style of a registry export, and each case writes its own before reading. The first tests
 * look at ReadRegistryString alone, with its handling of raw bytes and its fallback text 400; the
 * last goes through FStridoRegistrySettings::Read, which turns such texts into floats. The store
 * path is global, so TearDown sets it back.
 */
#include "StridoTestSupport.h"
#include "Misc/FileHelper.h"
#include "StridoRegistrySettings.h"
#include "Strido_WinReg.h"
#include "Windows/WindowsRegistry.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
const FString CouplingSection = FString(u"[Software\\Morvid\\SDK\\CouplingPercentage]\n");
const FString OffsetSection = FString(u"[Software\\Morvid\\SDK\\StridoYawOffset]\n");

// Builds a value of Count equal bytes, separated by commas with none at the end; a count of 2 with
// 31 gives hex(1):31,31.
FString HexBytes(const int32 Count, const char* Byte)
{
	std::string Hex = "hex(1):";
	for (int32 Index = 0; Index < Count; ++Index) { Hex += Index == 0 ? Byte : std::string(",") + Byte; }
	return FString(Hex.c_str());
}
}

// Each test writes its own registry store file.
class StridoRegistryTest : public ::testing::Test
{
protected:
	void TearDown() override { FWindowsRegistry::SetStorePath(FString()); }

	void UseRegistry(const FString& Text)
	{
		const FString Path = StridoTest::PrivateStorePath("strido_registry_test");
		ASSERT_TRUE(FFileHelper::SaveStringToFile(Text, *Path));
		FWindowsRegistry::SetStorePath(Path);
	}

	// Reads the key's unnamed value, the one the store writes as @.
	FString ReadCoupling() { return FStrido_WinReg::ReadRegistryString(FStridoRegistrySettings::CouplingPercentageKey, FString()); }
};

TEST_F(StridoRegistryTest, ValueTextUpToItsFirstNulWithinTheData)
{
	// Two bytes make one character, low byte first, so 34,00 is the digit 4 and a single byte left
	// over is dropped. The stored type does not matter. Data that is present but empty gives empty
	// text, while a value that is missing or larger than the buffer of 32768 bytes gives 400; a
	// value that is too long is not cut short.
	const struct
	{
		const char* Name;
		FString Value;
		FString Expected;
	} Cases[] = {
		{"text", FString(u"@=\"0.5\""), FString(u"0.5")},
		{"no NUL", FString(u"@=hex(1):34,00,30,00"), FString(u"40")},
		{"odd byte count", FString(u"@=hex(1):34,00,30"), FString(u"4")},
		{"NUL first", FString(u"@=hex(1):00,00,34,00"), FString()},
		{"NUL inside", FString(u"@=hex(1):31,00,00,00,32,00"), FString(u"1")},
		{"binary type", FString(u"@=hex:32,00,35,00"), FString(u"25")},
		{"one byte", FString(u"@=hex(1):35"), FString()},
		{"empty", FString(u"@=hex(1):"), FString()},
		// 16384 units of 0x3131 with no NUL: every byte of a full buffer.
		{"exactly the buffer", FString(u"@=") + HexBytes(32768, "31"), FString(std::u16string(16384, u'\x3131'))},
		{"past the buffer", FString(u"@=") + HexBytes(32769, "31"), FString(u"400")},
		{"only a named value", FString(u"\"Other\"=\"7\""), FString(u"400")},
	};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		UseRegistry(CouplingSection + Case.Value + u"\n");
		EXPECT_TRUE(ReadCoupling().Equals(Case.Expected)) << "length " << ReadCoupling().Len();
	}
}

TEST_F(StridoRegistryTest, MissingKeyOrNamedValueReads400)
{
	// The coupling key exists here with only a named value, so a missing key and a missing value
	// are tried separately.
	UseRegistry(FString(u"[Software\\Other]\n@=\"1\"\n") + CouplingSection + u"\"Named\"=\"3\"\n");
	EXPECT_TRUE(FStrido_WinReg::ReadRegistryString(FString(u"Software\\Missing"), FString()).Equals(u"400"));
	EXPECT_TRUE(FStrido_WinReg::ReadRegistryString(FStridoRegistrySettings::CouplingPercentageKey, FString(u"Named")).Equals(u"3"));
	EXPECT_TRUE(FStrido_WinReg::ReadRegistryString(FStridoRegistrySettings::CouplingPercentageKey, FString(u"Absent")).Equals(u"400"));
}

TEST_F(StridoRegistryTest, SettingsFromTheRegistry)
{
	// The number is read from the start of the text after any blanks and ends where it stops being
	// one: 0.25deg gives 0.25, x15 gives 0. Empty text gives 0 as well, not the default. For the
	// coupling 400 is compared as a number, so 400.0 also becomes 1; the offset keeps 400. Nothing
	// is scaled or limited, which is why 50 stays 50.
	const struct
	{
		const char* Name;
		FString Store;
		float Coupling;
		float Offset;
	} Cases[] = {
		{"half", CouplingSection + u"@=\"0.5\"\n", 0.5f, 400.f},
		{"fifty is not a percentage", CouplingSection + u"@=\"50\"\n", 50.f, 400.f},
		{"400 stands for 1", CouplingSection + u"@=\"400\"\n", 1.f, 400.f},
		{"400.0 as well", CouplingSection + u"@=\"400.0\"\n", 1.f, 400.f},
		{"absent", FString(), 1.f, 400.f},
		{"empty text", CouplingSection + u"@=\"\"\n" + OffsetSection + u"@=\"\"\n", 0.f, 0.f},
		{"not a number", CouplingSection + u"@=\"abc\"\n" + OffsetSection + u"@=\"x15\"\n", 0.f, 0.f},
		{"offset 15", OffsetSection + u"@=\"15\"\n", 1.f, 15.f},
		{"leading blanks and trailing text", CouplingSection + u"@=\"  0.25deg\"\n" + OffsetSection + u"@=\"-90.5 degrees\"\n", 0.25f, -90.5f},
	};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		UseRegistry(Case.Store);
		const FStridoRegistrySettings Settings = FStridoRegistrySettings::Read();
		EXPECT_EQ(Settings.CouplingPercentage, Case.Coupling);
		EXPECT_EQ(Settings.StridoYawOffset, Case.Offset);
	}
}
