/*
 * Runs the Windows registry calls against a text store and checks which file that store is. The
 * fixture writes a file of sample keys and points FWindowsRegistry at it; the tests then open,
 * query and close keys, comparing error codes, sizes and bytes. The path tests cover the choice of
 * file: a path given to SetStorePath wins over -registry on the command line, which wins over the
 * default in the configuration folder. That choice is global, as are the environment, game name
 * and command line, so tests put back what they change.
 */
#include "CoreMinimal.h"
#include "Misc/App.h"
#include "Misc/CommandLine.h"
#include "Windows/WindowsHWrapper.h"
#include "Windows/WindowsRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace
{
const TCHAR* const CouplingKey = TEXT("Software\\Morvid\\SDK\\CouplingPercentage");
// Size in bytes of the buffer the query cases offer; the Long key holds one byte more, 32769, to
// overflow it.
constexpr DWORD QueryBufferSize = 32768;

// Builds a hex item of ByteCount bytes, each 31: a count of 3 gives hex:31,31,31. The comma goes
// before each item but the first, since a trailing comma would make the parser skip the line.
std::string LongHexValue(int32 ByteCount)
{
	std::string Hex = "hex:";
	for (int32 Index = 0; Index < ByteCount; ++Index)
	{
		Hex += Index == 0 ? "31" : ",31";
	}
	return Hex;
}

// Writes each unit low byte first, as the store keeps text: 0.5 with its NUL gives 30 00 2E 00 35
// 00 00 00, eight bytes.
std::vector<uint8> Utf16Bytes(const char16_t* Text, bool bWithNul)
{
	std::vector<uint8> Bytes;
	for (const char16_t* Unit = Text; *Unit != 0; ++Unit)
	{
		Bytes.push_back(static_cast<uint8>(*Unit & 0xFF));
		Bytes.push_back(static_cast<uint8>(*Unit >> 8));
	}
	if (bWithNul)
	{
		Bytes.insert(Bytes.end(), {0, 0});
	}
	return Bytes;
}

// Points the registry at a store file written by the test, and back to the
// default afterwards.
class WindowsRegistryTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		const ::testing::TestInfo* Info = ::testing::UnitTest::GetInstance()->current_test_info();
		std::string FileName = std::string("Registry_") + Info->test_suite_name() + "_" + Info->name() + ".txt";
		// Names of parameterised tests hold slashes, such as Values/RegistryQueryTest, which would
		// otherwise be taken for folders.
		std::replace(FileName.begin(), FileName.end(), '/', '_');
		StorePath = ::testing::TempDir() + FileName;
		FWindowsRegistry::SetStorePath(FString(StorePath.c_str()));
		// Each key serves one edge: Odd has three bytes, not a whole number of UTF-16 units; NoNul
		// is typed as text but lacks the ending NUL; Long exceeds the query buffer; NoDefault has
		// a named value only.
		WriteStore("[Software\\Morvid\\SDK\\CouplingPercentage]\n"
				   "@=\"0.5\"\n"
				   "[Software\\Morvid\\SDK\\Odd]\n"
				   "@=hex:30,2e,35\n"
				   "[Software\\Morvid\\SDK\\NoNul]\n"
				   "@=hex(1):34,00,30,00\n"
				   "\"Named\"=\"x\"\n"
				   "[Software\\Morvid\\SDK\\Long]\n"
				   "@="
			+ LongHexValue(QueryBufferSize + 1)
			+ "\n"
			  "[Software\\Morvid\\SDK\\NoDefault]\n"
			  "\"Other\"=\"1\"\n");
	}

	void TearDown() override
	{
		FWindowsRegistry::SetStorePath(FString());
		// The result is ignored because a test may have removed the file already.
		std::remove(StorePath.c_str());
	}

	void WriteStore(const std::string& Text)
	{
		// Binary mode keeps the bytes exactly as given. The temporary stream closes at the end of
		// the statement, so the text is in the file before a registry call follows.
		std::ofstream(StorePath, std::ios::binary) << Text;
	}

	std::string StorePath;
};

struct FQueryCase
{
	const char* Label;
	const TCHAR* KeyPath;
	const TCHAR* ValueName;
	// If this is not ERROR_SUCCESS, the test ends after the open and the fields below are not
	// used.
	LONG ExpectedOpen;
	LONG ExpectedQuery;
	// Not compared when the query expects ERROR_FILE_NOT_FOUND.
	DWORD ExpectedSize;
	std::vector<uint8> ExpectedData;
};

void PrintTo(const FQueryCase& Case, std::ostream* Stream)
{
	*Stream << Case.Label;
}

// Takes WithParamInterface rather than TestWithParam, which would bring in a second
// ::testing::Test base beside the fixture's.
class RegistryQueryTest : public WindowsRegistryTest, public ::testing::WithParamInterface<FQueryCase> {};

TEST_P(RegistryQueryTest, OpensQueriesAndClosesAsWindowsDoes)
{
	const FQueryCase& Case = GetParam();
	// Starts as a non-null dummy, so the null check after a failed open proves that the call
	// cleared it.
	HKEY Key = reinterpret_cast<HKEY>(static_cast<UPTRINT>(1));
	ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, Case.KeyPath, 0, KEY_READ, &Key), Case.ExpectedOpen);
	if (Case.ExpectedOpen != ERROR_SUCCESS)
	{
		EXPECT_EQ(Key, nullptr);
		return;
	}
	// The 0xCD fill makes any byte the query writes beyond its data show up in the count below.
	std::vector<uint8> Buffer(QueryBufferSize, 0xCD);
	// Holds the buffer's capacity going in and the value's size coming out, even for
	// ERROR_MORE_DATA, where it tells the caller how much room is needed.
	DWORD Size = QueryBufferSize;
	EXPECT_EQ(RegQueryValueEx(Key, Case.ValueName, 0, nullptr, Buffer.data(), &Size), Case.ExpectedQuery);
	if (Case.ExpectedQuery != ERROR_FILE_NOT_FOUND)
	{
		EXPECT_EQ(Size, Case.ExpectedSize);
	}
	// A failed query must write nothing. For the eight bytes of 0.5, the other 32760 must still be
	// 0xCD.
	const size_t Written = Case.ExpectedQuery == ERROR_SUCCESS ? Case.ExpectedData.size() : 0;
	EXPECT_EQ(std::vector<uint8>(Buffer.begin(), Buffer.begin() + Written), Case.ExpectedData);
	// Nothing past the data is written: no NUL is added, a long value writes nothing.
	EXPECT_EQ(std::count(Buffer.begin() + Written, Buffer.end(), 0xCD), static_cast<long>(QueryBufferSize - Written));
	EXPECT_EQ(RegCloseKey(Key), ERROR_SUCCESS);
}

INSTANTIATE_TEST_SUITE_P(Values, RegistryQueryTest,
	::testing::Values(
		FQueryCase{"TextWithItsNul", CouplingKey, TEXT(""), ERROR_SUCCESS, ERROR_SUCCESS, 8, Utf16Bytes(u"0.5", true)},
		FQueryCase{"NullNameIsDefault", CouplingKey, nullptr, ERROR_SUCCESS, ERROR_SUCCESS, 8, Utf16Bytes(u"0.5", true)},
		FQueryCase{"AnyCase", TEXT("SOFTWARE\\morvid\\Sdk\\couplingPERCENTAGE"), TEXT(""), ERROR_SUCCESS, ERROR_SUCCESS, 8,
			Utf16Bytes(u"0.5", true)},
		FQueryCase{"MissingKey", TEXT("Software\\Morvid\\SDK\\Absent"), TEXT(""), ERROR_FILE_NOT_FOUND, 0, 0, {}},
		FQueryCase{"MissingValue", TEXT("Software\\Morvid\\SDK\\NoDefault"), TEXT(""), ERROR_SUCCESS, ERROR_FILE_NOT_FOUND, 0, {}},
		FQueryCase{"LongerThanBuffer", TEXT("Software\\Morvid\\SDK\\Long"), TEXT(""), ERROR_SUCCESS, ERROR_MORE_DATA,
			QueryBufferSize + 1, {}},
		FQueryCase{"OddByteCount", TEXT("Software\\Morvid\\SDK\\Odd"), TEXT(""), ERROR_SUCCESS, ERROR_SUCCESS, 3, {0x30, 0x2e, 0x35}},
		FQueryCase{"NoNul", TEXT("Software\\Morvid\\SDK\\NoNul"), TEXT(""), ERROR_SUCCESS, ERROR_SUCCESS, 4, {0x34, 0, 0x30, 0}},
		FQueryCase{"NamedValueAnyCase", TEXT("Software\\Morvid\\SDK\\NoNul"), TEXT("NAMED"), ERROR_SUCCESS, ERROR_SUCCESS, 4,
			Utf16Bytes(u"x", true)}),
	[](const auto& Info) { return std::string(Info.param.Label); });

TEST_F(WindowsRegistryTest, ParentKeysExistAndSubKeysOpenBelowThem)
{
	HKEY Parent = nullptr;
	ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, TEXT("Software\\Morvid"), 0, KEY_READ, &Parent), ERROR_SUCCESS);
	HKEY Child = nullptr;
	// An opened key serves as the base here, so the path is relative to Software\Morvid. That
	// parent has no line of its own in the store; it exists because longer keys name it.
	ASSERT_EQ(RegOpenKeyEx(Parent, TEXT("SDK\\CouplingPercentage"), 0, KEY_READ, &Child), ERROR_SUCCESS);
	DWORD Type = REG_NONE;
	DWORD Size = 0;
	// A null buffer asks for the size only.
	EXPECT_EQ(RegQueryValueEx(Child, nullptr, nullptr, &Type, nullptr, &Size), ERROR_SUCCESS);
	EXPECT_EQ(Type, REG_SZ);
	EXPECT_EQ(Size, 8u);
	EXPECT_EQ(RegCloseKey(Child), ERROR_SUCCESS);
	EXPECT_EQ(RegCloseKey(Parent), ERROR_SUCCESS);
	HKEY Partial = nullptr;
	EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, TEXT("Software\\Mor"), 0, KEY_READ, &Partial), ERROR_FILE_NOT_FOUND);
}

TEST_F(WindowsRegistryTest, ClosedAndInventedHandlesAreRefused)
{
	HKEY Key = nullptr;
	ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, CouplingKey, 0, KEY_READ, &Key), ERROR_SUCCESS);
	ASSERT_EQ(RegCloseKey(Key), ERROR_SUCCESS);
	uint8 Buffer[16];
	DWORD Size = sizeof(Buffer);
	// Key still holds the old handle value after the close, so this shows that a closed handle is
	// no longer accepted.
	EXPECT_EQ(RegQueryValueEx(Key, nullptr, nullptr, nullptr, Buffer, &Size), ERROR_INVALID_HANDLE);
	EXPECT_EQ(RegCloseKey(Key), ERROR_INVALID_HANDLE);
	EXPECT_EQ(RegCloseKey(nullptr), ERROR_INVALID_HANDLE);
	EXPECT_EQ(RegOpenKeyEx(nullptr, CouplingKey, 0, KEY_READ, &Key), ERROR_INVALID_HANDLE);
	EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, CouplingKey, 0, KEY_READ, nullptr), ERROR_INVALID_PARAMETER);
	EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, CouplingKey, 0, KEY_WRITE, &Key), ERROR_ACCESS_DENIED);
}

TEST_F(WindowsRegistryTest, MissingOrGarbledStoreHasNoKeys)
{
	// The explicit length of 7 keeps the leading NUL in the text. The second text lacks the
	// closing bracket, so its value line belongs to no key.
	const std::string Garbage[] = {std::string("\0\xff[\n@=\"", 7), "[Software\\Morvid\\SDK\\CouplingPercentage\n@=\"0.5\"\n"};
	for (const std::string& Text : Garbage)
	{
		WriteStore(Text);
		HKEY Key = nullptr;
		EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, CouplingKey, 0, KEY_READ, &Key), ERROR_FILE_NOT_FOUND);
	}
	std::remove(StorePath.c_str());
	HKEY Key = nullptr;
	EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, CouplingKey, 0, KEY_READ, &Key), ERROR_FILE_NOT_FOUND);
	// A null subkey opens the base key itself, which works without a store file and gives back the
	// same predefined handle.
	EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, nullptr, 0, KEY_READ, &Key), ERROR_SUCCESS);
	EXPECT_EQ(Key, HKEY_CURRENT_USER);
}

TEST(WindowsRegistryPathTest, DefaultStoreIsInTheUsersConfigurationFolder)
{
	const char* SavedConfigHome = std::getenv("XDG_CONFIG_HOME");
	// Copied at once, since a later setenv may overwrite the text getenv pointed to; afterwards
	// the pointer only tells whether the variable was set.
	const std::string Saved = SavedConfigHome ? SavedConfigHome : "";
	// HOME keeps its value if it has one and otherwise gets a fixed folder, so an expected path
	// can be built either way.
	setenv("HOME", std::getenv("HOME") ? std::getenv("HOME") : "/home/player", 1);
	const FString Home(std::getenv("HOME"));
	const FString SavedGameName(FApp::GetGameName());
	FApp::SetGameName(TEXT("SomeProject"));
	setenv("XDG_CONFIG_HOME", "/var/config", 1);
	EXPECT_EQ(FWindowsRegistry::GetDefaultStorePath(), TEXT("/var/config/SomeProject/Registry.txt"));
	// A relative folder is not a configuration folder; the home one is used.
	setenv("XDG_CONFIG_HOME", "relative", 1);
	EXPECT_EQ(FWindowsRegistry::GetDefaultStorePath(), Home + TEXT("/.config/SomeProject/Registry.txt"));
	unsetenv("XDG_CONFIG_HOME");
	EXPECT_EQ(FWindowsRegistry::GetDefaultStorePath(), Home + TEXT("/.config/SomeProject/Registry.txt"));
	FApp::SetGameName(*SavedGameName);
	// If the variable was unset at the start, the unsetenv above has already restored that state.
	if (SavedConfigHome)
	{
		setenv("XDG_CONFIG_HOME", Saved.c_str(), 1);
	}

	// Holds only while no path is set and the command line names no store, so earlier tests must
	// have cleared theirs.
	EXPECT_EQ(FWindowsRegistry::GetStorePath(), FWindowsRegistry::GetDefaultStorePath());
}

TEST(WindowsRegistryPathTest, CommandLineAndSetterChooseAnotherStore)
{
	const FString SavedCommandLine(FCommandLine::Get());
	// The quotes let the path hold a space; the value ends at the closing quote, before -log.
	FCommandLine::Set(TEXT("-windowed -registry=\"/tmp/my settings.txt\" -log"));
	EXPECT_EQ(FWindowsRegistry::GetStorePath(), TEXT("/tmp/my settings.txt"));
	// The command line still names its own file here, which shows that the setter takes
	// precedence.
	FWindowsRegistry::SetStorePath(TEXT("/tmp/elsewhere.txt"));
	EXPECT_EQ(FWindowsRegistry::GetStorePath(), TEXT("/tmp/elsewhere.txt"));
	// Clears the setter's choice; otherwise it would hide the restored command line in the last
	// check.
	FWindowsRegistry::SetStorePath(FString());
	FCommandLine::Set(*SavedCommandLine);
	EXPECT_EQ(FWindowsRegistry::GetStorePath(), FWindowsRegistry::GetDefaultStorePath());
}
}
