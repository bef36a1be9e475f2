/*
 * Checks that text files are saved and loaded with the right encoding, and that a save replaces
 * its target completely or leaves it as it was. A save writes a temporary file in the target's
 * folder and then renames it over the target. The interrupt hook runs between these two steps:
 * returning true lets the save go on, false makes it fail, and a test can also inspect the
 * temporary file or kill the process there. Tests count or list the folder's entries afterwards to
 * find leftovers.
 */
#include "Misc/FileHelper.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
std::string ReadBytes(const std::string& Path)
{
	// A file that cannot be opened reads as an empty string, so a check for empty contents alone
	// does not prove that the file exists.
	std::ifstream Stream(Path, std::ios::binary);
	return std::string(std::istreambuf_iterator<char>(Stream), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& Path, const std::string& Bytes)
{
	std::ofstream(Path, std::ios::binary) << Bytes;
}

std::string Bytes(std::initializer_list<unsigned char> Values)
{
	// Built from a range, not from a C string, so that zero bytes inside are kept.
	return std::string(Values.begin(), Values.end());
}
}

// Each test works in a fresh folder of its own.
class FileHelperTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		std::string Template = ::testing::TempDir() + "FileHelperTest.XXXXXX";
		// mkdtemp writes the name it chose over the X characters, so Template holds the real path
		// only after this call.
		ASSERT_NE(::mkdtemp(Template.data()), nullptr);
		Folder = Template;
	}
	void TearDown() override
	{
		// The hook stays set between tests in the same process, so it is cleared here before it
		// can affect a later save.
		FFileHelper::SetSaveInterruptHookForTesting(nullptr);
		std::filesystem::remove_all(Folder);
	}

	std::string PathOf(const std::string& Name) const { return Folder + "/" + Name; }
	static FString Native(const std::string& Path) { return FString::FromUtf8(Path); }
	// Every name in the folder, so a test can see that no temporary file is left.
	int32 CountEntries() const
	{
		return static_cast<int32>(std::distance(std::filesystem::directory_iterator(Folder), std::filesystem::directory_iterator()));
	}

	// The names in the folder, sorted.
	std::set<std::string> Entries() const
	{
		std::set<std::string> Names;
		for (const auto& Entry : std::filesystem::directory_iterator(Folder)) { Names.insert(Entry.path().filename().string()); }
		return Names;
	}

	// Saves Text to Path in a child process that is killed once its temporary
	// file is written, just before the rename; returns the child's process id.
	static pid_t SaveKilledBeforeTheRename(const std::string& Path, const TCHAR* Text)
	{
		const pid_t Child = ::fork();
		if (Child == 0)
		{
			// SIGKILL cannot be caught, so no cleanup code runs in the child and its temporary
			// file stays behind.
			FFileHelper::SetSaveInterruptHookForTesting([](const TCHAR*) {
				::raise(SIGKILL);
				return true;
			});
			FFileHelper::SaveStringToFile(FString(Text), *Native(Path));
			::_exit(0);
		}
		// Waiting also reaps the child, so afterwards its id no longer belongs to a process. If
		// the hook were never reached, the child would exit normally and the signal check below
		// would fail.
		int Status = 0;
		::waitpid(Child, &Status, 0);
		EXPECT_TRUE(WIFSIGNALED(Status) && WTERMSIG(Status) == SIGKILL);
		return Child;
	}

	std::string Folder;
};

struct FSaveCase
{
	const char* Label;
	const TCHAR* Text;
	// A std::string rather than a char pointer, because UTF-16 output contains zero bytes.
	std::string ExpectedBytes;
};

class FileHelperSaveTest : public FileHelperTest, public ::testing::WithParamInterface<FSaveCase> {};

TEST_P(FileHelperSaveTest, WritesAutomaticEncodingByteExact)
{
	const std::string Path = PathOf("Out.qzr");
	// The old text is longer than each new one, so a save that overwrote in place without
	// truncating would leave a visible tail.
	WriteBytes(Path, "an older and much longer text that must not survive in any part");
	ASSERT_TRUE(FFileHelper::SaveStringToFile(FString(GetParam().Text), *Native(Path)));
	EXPECT_EQ(ReadBytes(Path), GetParam().ExpectedBytes);
	EXPECT_EQ(CountEntries(), 1);
}

// Text within 7 bits is written as one byte per character with no mark. A single character from
// 0x80 up switches the whole file to little-endian UTF-16 behind FF FE: U+0416 becomes 16 04. An
// empty text gives an empty file without a mark.
INSTANTIATE_TEST_SUITE_P(Texts, FileHelperSaveTest,
	::testing::Values(FSaveCase{"Ascii", u"1 Ann 7 ", "1 Ann 7 "},
		FSaveCase{"Highest7Bit", u"a\x7F", Bytes({'a', 0x7F})},
		FSaveCase{"OneCharAbove7F", u"a\x80", Bytes({0xFF, 0xFE, 'a', 0x00, 0x80, 0x00})},
		FSaveCase{"Cyrillic", u"0:\x0416", Bytes({0xFF, 0xFE, '0', 0x00, ':', 0x00, 0x16, 0x04})},
		FSaveCase{"Empty", u"", ""}),
	[](const auto& Info) { return std::string(Info.param.Label); });

TEST_F(FileHelperTest, SaveCreatesMissingFoldersUnderUtf8Names)
{
	const std::string Path = PathOf("Content/Leaderboards/R\xC3\xA4nge");
	EXPECT_TRUE(FFileHelper::SaveStringToFile(FString(u"1$Ann$5$"), *Native(Path)));
	EXPECT_EQ(ReadBytes(Path), "1$Ann$5$");
}

TEST_F(FileHelperTest, SaveThatCannotWriteFailsAndKeepsTheOldFile)
{
	// As root every folder is writable, so the failure comes from a path
	// whose parent is the old file itself, and from a target that is a folder.
	const std::string OldFile = PathOf("Old.qzr");
	WriteBytes(OldFile, "old text");
	std::filesystem::create_directory(PathOf("AFolder"));

	// The parent of the first target is a regular file; in the second, a folder would have to be
	// created below that file. Neither can succeed.
	EXPECT_FALSE(FFileHelper::SaveStringToFile(FString(u"new"), *Native(OldFile + "/Inner.qzr")));
	EXPECT_FALSE(FFileHelper::SaveStringToFile(FString(u"new"), *Native(OldFile + "/Deeper/Inner.qzr")));
	EXPECT_FALSE(FFileHelper::SaveStringToFile(FString(u"new"), *Native(PathOf("AFolder"))));
	EXPECT_FALSE(FFileHelper::SaveStringToFile(FString(u"new"), u""));
	EXPECT_EQ(ReadBytes(OldFile), "old text");
	EXPECT_TRUE(std::filesystem::is_empty(PathOf("AFolder")));
	// Just Old.qzr and AFolder: the failed saves left no temporary file.
	EXPECT_EQ(CountEntries(), 2);
}

TEST_F(FileHelperTest, SaveInterruptedAfterTemporaryWriteKeepsTheOldFile)
{
	const std::string Path = PathOf("RawGameData.qzr");
	WriteBytes(Path, "old text");
	// Static, so the lambda can use it without capturing anything.
	static std::string SeenTemporary;
	FFileHelper::SetSaveInterruptHookForTesting([](const TCHAR* Temporary) {
		SeenTemporary = FString(Temporary).ToUtf8();
		return false;
	});

	EXPECT_FALSE(FFileHelper::SaveStringToFile(FString(u"new text \x00E9"), *Native(Path)));
	EXPECT_EQ(ReadBytes(Path), "old text");
	// Sharing the target's folder keeps both names on one file system, where a rename can replace
	// the target in a single step.
	EXPECT_EQ(std::filesystem::path(SeenTemporary).parent_path(), std::filesystem::path(Folder));
	EXPECT_FALSE(std::filesystem::exists(SeenTemporary));
	EXPECT_EQ(CountEntries(), 1);
}

TEST_F(FileHelperTest, TemporaryHoldsTheWholeTextBeforeTheRename)
{
	const std::string Path = PathOf("Board");
	static std::string TemporaryBytes;
	FFileHelper::SetSaveInterruptHookForTesting([](const TCHAR* Temporary) {
		TemporaryBytes = ReadBytes(FString(Temporary).ToUtf8());
		return true;
	});
	EXPECT_TRUE(FFileHelper::SaveStringToFile(FString(u"whole"), *Native(Path)));
	EXPECT_EQ(TemporaryBytes, "whole");
	EXPECT_EQ(ReadBytes(Path), "whole");
	EXPECT_EQ(CountEntries(), 1);
}

TEST_F(FileHelperTest, NextSaveRemovesTheTemporariesOfKilledSavesOfThatFileOnly)
{
	const std::string Path = PathOf("Board");
	WriteBytes(Path, "old text");
	const pid_t Killed = SaveKilledBeforeTheRename(Path, u"lost text");
	// The old file and the killed save's temporary file.
	ASSERT_EQ(CountEntries(), 2);
	// Even a save that is killed itself first removes what earlier ones left.
	SaveKilledBeforeTheRename(Path, u"lost again");
	// Still two: the second save removed the first leftover, then left its own.
	ASSERT_EQ(CountEntries(), 2);
	EXPECT_EQ(ReadBytes(Path), "old text");

	const std::string Dead = std::to_string(Killed);
	// The parent process is still running, so a temporary file carrying its id may belong to a
	// save in progress and must stay.
	const std::string Alive = std::to_string(::getppid());
	// Apart from the one with the living id, each name misses the form .Board.<id>.<number>.tmp in
	// one place: another target, no number, a letter before the id, an extra ending or no leading
	// dot.
	const std::set<std::string> Kept = {".Other." + Dead + ".1.tmp", ".Board." + Alive + ".7.tmp", ".Board." + Dead + ".tmp",
		".Board.x" + Dead + ".1.tmp", ".Board." + Dead + ".1.tmp.keep", "Board." + Dead + ".1.tmp", ".Boards." + Dead + ".1.tmp"};
	for (const std::string& Name : Kept) { WriteBytes(PathOf(Name), "not a leftover of this save"); }
	// This id is alive, but it is the test's own, and this process has not made a file with so
	// high a number. The file is therefore stale and is left out of Expected.
	WriteBytes(PathOf(".Board." + std::to_string(::getpid()) + ".999999.tmp"), "an earlier process with this id");

	ASSERT_TRUE(FFileHelper::SaveStringToFile(FString(u"new text"), *Native(Path)));
	EXPECT_EQ(ReadBytes(Path), "new text");
	std::set<std::string> Expected = Kept;
	Expected.insert("Board");
	EXPECT_EQ(Entries(), Expected);
}

TEST_F(FileHelperTest, SaveRunningAtTheSameTimeKeepsItsTemporary)
{
	static std::string OverlappingPath;
	OverlappingPath = PathOf("Board");
	// The inner save of the same target runs while the outer one's temporary file is waiting for
	// its rename. The inner save calls this hook too, and bInside stops it from starting a third.
	// The outer rename comes last, so the file ends up holding "first".
	FFileHelper::SetSaveInterruptHookForTesting([](const TCHAR*) {
		static bool bInside = false;
		if (bInside) { return true; }
		bInside = true;
		EXPECT_TRUE(FFileHelper::SaveStringToFile(FString(u"overlapping"), *Native(OverlappingPath)));
		bInside = false;
		return true;
	});
	EXPECT_TRUE(FFileHelper::SaveStringToFile(FString(u"first"), *Native(OverlappingPath)));
	EXPECT_EQ(ReadBytes(OverlappingPath), "first");
	EXPECT_EQ(CountEntries(), 1);
}

TEST_F(FileHelperTest, LongNamesSharingTheirStartKeepTheirTemporariesApart)
{
	// The two names differ only in their last character, so a temporary name made from just their
	// start would be taken for a leftover of the other file.
	const std::string Start(230, 'n');
	const std::string First = PathOf(Start + "1");
	const std::string Second = PathOf(Start + "2");
	SaveKilledBeforeTheRename(First, u"first");
	ASSERT_EQ(CountEntries(), 1);

	ASSERT_TRUE(FFileHelper::SaveStringToFile(FString(u"second"), *Native(Second)));
	// The second file and the first one's leftover, which only a save of the first file may
	// remove.
	EXPECT_EQ(CountEntries(), 2);
	ASSERT_TRUE(FFileHelper::SaveStringToFile(FString(u"first"), *Native(First)));
	EXPECT_EQ(Entries(), (std::set<std::string>{Start + "1", Start + "2"}));
}

TEST_F(FileHelperTest, WriteProtectedFileIsNotReplaced)
{
	const std::string Path = PathOf("RawGameData.qzr");
	// A POSIX rename needs write permission on the folder, not on the file it replaces, so the
	// save must respect the file's own protection itself.
	WriteBytes(Path, "old text");
	::chmod(Path.c_str(), 0444);

	EXPECT_FALSE(FFileHelper::SaveStringToFile(FString(u"new text"), *Native(Path)));
	EXPECT_EQ(ReadBytes(Path), "old text");
	EXPECT_EQ(CountEntries(), 1);

	::chmod(Path.c_str(), 0644);
	EXPECT_TRUE(FFileHelper::SaveStringToFile(FString(u"new text"), *Native(Path)));
	EXPECT_EQ(ReadBytes(Path), "new text");
}

struct FLoadCase
{
	const char* Label;
	std::string FileBytes;
	std::u16string Expected;
};

class FileHelperLoadTest : public FileHelperTest, public ::testing::WithParamInterface<FLoadCase> {};

TEST_P(FileHelperLoadTest, DecodesByByteOrderMark)
{
	const std::string Path = PathOf("In.qzr");
	WriteBytes(Path, GetParam().FileBytes);
	FString Result(u"stale");
	ASSERT_TRUE(FFileHelper::LoadFileToString(Result, *Native(Path)));
	EXPECT_EQ(Result.GetStdString(), GetParam().Expected);
}

// The mark chooses the decoder and is not part of the result; without one the bytes are read as
// UTF-8. A malformed byte becomes U+FFFD, and half a UTF-16 unit at the end is dropped. The
// literal u"a\xFFFD" u"b" is split because b is a hex digit and would otherwise extend the escape.
INSTANTIATE_TEST_SUITE_P(Files, FileHelperLoadTest,
	::testing::Values(FLoadCase{"Utf16LittleEndian", Bytes({0xFF, 0xFE, 'a', 0x00, 0x16, 0x04}), u"a\x0416"},
		FLoadCase{"Utf16BigEndian", Bytes({0xFE, 0xFF, 0x00, 'a', 0x04, 0x16}), u"a\x0416"},
		FLoadCase{"Utf8WithMark", Bytes({0xEF, 0xBB, 0xBF, 'a', 0xC3, 0xA9}), u"a\x00E9"},
		FLoadCase{"Utf8WithoutMark", Bytes({'a', 0xC3, 0xA9}), u"a\x00E9"},
		FLoadCase{"MalformedUtf8", Bytes({'a', 0xFF, 'b'}), u"a\xFFFD" u"b"},
		FLoadCase{"ZeroBytes", "", u""}, FLoadCase{"MarkOnly", Bytes({0xFF, 0xFE}), u""},
		FLoadCase{"OddTrailingByteDropped", Bytes({0xFF, 0xFE, 'a', 0x00, 'b'}), u"a"},
		FLoadCase{"SingleByte", "7", u"7"}),
	[](const auto& Info) { return std::string(Info.param.Label); });

TEST_F(FileHelperTest, LoadThatCannotOpenFailsAndKeepsTheText)
{
	std::filesystem::create_directory(PathOf("AFolder"));
	FString Result(u"kept");
	EXPECT_FALSE(FFileHelper::LoadFileToString(Result, *Native(PathOf("Missing.qzr"))));
	EXPECT_FALSE(FFileHelper::LoadFileToString(Result, *Native(PathOf("AFolder"))));
	EXPECT_FALSE(FFileHelper::LoadFileToString(Result, u""));
	EXPECT_EQ(Result.ToUtf8(), "kept");
}

TEST_F(FileHelperTest, SavedTextLoadsBackUnchanged)
{
	const std::string Path = PathOf("RoundTrip");
	// The texts cover plain bytes, UTF-16, a surrogate pair and an empty file, which must clear
	// the stale text.
	for (const TCHAR* Text : {u"plain", u"\x00E9t\x00E9", u"smile \xD83D\xDE00", u""})
	{
		FString Loaded(u"stale");
		ASSERT_TRUE(FFileHelper::SaveStringToFile(FString(Text), *Native(Path)));
		ASSERT_TRUE(FFileHelper::LoadFileToString(Loaded, *Native(Path)));
		EXPECT_EQ(Loaded.GetStdString(), std::u16string(Text));
	}
}
