/*
 * Pins down the text format in which a leaderboard is saved and how tolerant the reader is. A row
 * is stored as key, name and points, with a dollar sign after each field, and the remaining fields
 * return as defaults. Tests either write through the board and compare raw bytes, or place bytes
 * on disk, read them and write the rows back for comparison. A false result from reading has two
 * meanings: a file that cannot be read keeps the old rows, while a file without text clears them.
 */
#include "LeaderboardTestFixture.h"

#include "Misc/FileHelper.h"

using namespace std::string_literals;

using LeaderboardFileTest = LeaderboardTest;

TEST_F(LeaderboardFileTest, WritesKeyNameAndPointsOnlyAndReadsThemBackWithDefaults)
{
	// Kills, deaths, waves and map name get values that differ from the defaults, so that their
	// loss in the round trip can be seen.
	FLeaderboard_Data Ann = MakeRow(u"Ann", 120, 9);
	Ann.MapName = u"Dunes";
	Ann.NumDeaths = 3;
	Ann.SuccessfulWaves = 6;
	Board->AddLeaderboardDataToMap(Ann);
	Board->AddLeaderboardDataToMap(MakeRow(u"Bo", 80, 4));

	EXPECT_TRUE(Board->WriteLeaderboardDataToFile(FString(u"Scores")));
	EXPECT_EQ(ReadFileBytes("Scores"), "1$Ann$120$2$Bo$80$");

	// A fresh board has no rows of its own, so whatever it holds afterwards came from the file.
	ALeaderboard_Base* Reader = NewObject<ALeaderboard_Base>();
	EXPECT_TRUE(Reader->ReadLeaderboardDataFromFile(FString(u"Scores")));
	EXPECT_EQ(Reader->GetSizeOfDataMap(), 2);
	// The expected row is built without kills, since the 9 set above is not stored. RowFields
	// compares the whole row, so the other unsaved fields must also be back at their defaults.
	EXPECT_EQ(RowFields(Reader->GetDataFromIndex(1)), RowFields(MakeRow(u"Ann", 120)));
	EXPECT_EQ(RowFields(Reader->GetDataFromIndex(2)), RowFields(MakeRow(u"Bo", 80)));
}

TEST_F(LeaderboardFileTest, NegativePointsAndOddNamesRoundTrip)
{
	// The lowest 32-bit value is spelled as a subtraction because 2147483648 does not fit in an
	// int32 before the minus sign is applied.
	Board->AddLeaderboardDataToMap(MakeRow(u"  spaced  ", -2147483647 - 1));
	// A name made of digits must stay a name: the reader tells fields apart by position, not by
	// how they look.
	Board->AddLeaderboardDataToMap(MakeRow(u"42", 2147483647));
	EXPECT_EQ(RowsAsFileText(Board), "1$  spaced  $-2147483648$2$42$2147483647$");

	ALeaderboard_Base* Reader = NewObject<ALeaderboard_Base>();
	// RowsAsFileText leaves its output in a file called Snapshot, which is why that call has to
	// come before this read.
	ASSERT_TRUE(Reader->ReadLeaderboardDataFromFile(FString(u"Snapshot")));
	EXPECT_EQ(RowFields(Reader->GetDataFromIndex(1)), RowFields(MakeRow(u"  spaced  ", -2147483647 - 1)));
	EXPECT_EQ(RowFields(Reader->GetDataFromIndex(2)), RowFields(MakeRow(u"42", 2147483647)));
}

TEST_F(LeaderboardFileTest, EmptyBoardWritesAnEmptyFileWhichReadsAsNoRows)
{
	EXPECT_TRUE(Board->WriteLeaderboardDataToFile(FString(u"Empty")));
	ASSERT_TRUE(std::filesystem::exists(FilePath("Empty")));
	EXPECT_EQ(std::filesystem::file_size(FilePath("Empty")), 0u);

	ALeaderboard_Base* Reader = NewObject<ALeaderboard_Base>();
	// This row exists to be removed: the size of 0 below proves that reading an empty file clears
	// the board even though it returns false.
	Reader->AddLeaderboardDataToMap(MakeRow(u"Ann", 1));
	EXPECT_FALSE(Reader->ReadLeaderboardDataFromFile(FString(u"Empty")));
	EXPECT_EQ(Reader->GetSizeOfDataMap(), 0);
}

TEST_F(LeaderboardFileTest, NameBeyondAsciiMakesTheFileUtf16AndReadsBack)
{
	Board->AddLeaderboardDataToMap(MakeRow(u"Ann", 120));
	Board->AddLeaderboardDataToMap(MakeRow(u"Z\u00F6e", 7));
	EXPECT_TRUE(Board->WriteLeaderboardDataToFile(FString(u"Wide")));

	const std::u16string Expected = u"1$Ann$120$2$Z\u00F6e$7$";
	// The two leading bytes are the little-endian UTF-16 byte order mark.
	std::string ExpectedBytes = "\xFF\xFE";
	for (char16_t Unit : Expected)
	{
		ExpectedBytes.push_back(static_cast<char>(Unit & 0xFF));
		ExpectedBytes.push_back(static_cast<char>(Unit >> 8));
	}
	EXPECT_EQ(ReadFileBytes("Wide"), ExpectedBytes);

	ALeaderboard_Base* Reader = NewObject<ALeaderboard_Base>();
	EXPECT_TRUE(Reader->ReadLeaderboardDataFromFile(FString(u"Wide")));
	EXPECT_EQ(RowFields(Reader->GetDataFromIndex(1)), RowFields(MakeRow(u"Ann", 120)));
	EXPECT_EQ(RowFields(Reader->GetDataFromIndex(2)), RowFields(MakeRow(u"Z\u00F6e", 7)));
}

TEST_F(LeaderboardFileTest, UnreadableFileReturnsFalseAndKeepsTheRows)
{
	Board->AddLeaderboardDataToMap(MakeRow(u"Ann", 1));
	// The second name exists on disk but is a directory, so the failure must come from reading it
	// and not from a lookup that finds nothing.
	std::filesystem::create_directories(FilePath("Folder"));
	for (const TCHAR* FileName : {u"Missing", u"Folder"})
	{
		SCOPED_TRACE(FString(FileName).ToUtf8());
		EXPECT_FALSE(Board->ReadLeaderboardDataFromFile(FString(FileName)));
		EXPECT_EQ(Board->GetSizeOfDataMap(), 1);
		EXPECT_EQ(Board->GetDataFromIndex(1).PlayerName.GetStdString(), u"Ann");
	}
}

TEST_F(LeaderboardFileTest, NamesTheFileCannotCarryAreStoredInAFormItCan)
{
	// The reader drops empty fields, so an unchanged empty name would shift everything after it:
	// 1$$1$2$A_B$2$ would give key 1 the name "1" and 2 points. An unchanged dollar sign would
	// split a name in two. Hence the space and the underscore in the stored form.
	Board->AddLeaderboardDataToMap(MakeRow(u"", 1));
	Board->AddLeaderboardDataToMap(MakeRow(u"A$B", 2));
	Board->AddLeaderboardDataToMap(MakeRow(u"$", 3));
	Board->AddLeaderboardDataToMap(MakeRow(u"Di", 4));
	EXPECT_EQ(RowsAsFileText(Board), "1$ $1$2$A_B$2$3$_$3$4$Di$4$");
	// The rows themselves keep their names; only the stored form differs.
	EXPECT_EQ(Board->GetDataFromIndex(1).PlayerName.GetStdString(), u"");
	EXPECT_EQ(Board->GetDataFromIndex(2).PlayerName.GetStdString(), u"A$B");

	// Every later row reads back in its own place.
	ALeaderboard_Base* Reader = NewObject<ALeaderboard_Base>();
	ASSERT_TRUE(Reader->ReadLeaderboardDataFromFile(FString(u"Snapshot")));
	ASSERT_EQ(Reader->GetSizeOfDataMap(), 4);
	// The replacement is not undone on reading: the empty name comes back as a space, and the
	// original dollar signs stay underscores.
	EXPECT_EQ(RowFields(Reader->GetDataFromIndex(1)), RowFields(MakeRow(u" ", 1)));
	EXPECT_EQ(RowFields(Reader->GetDataFromIndex(2)), RowFields(MakeRow(u"A_B", 2)));
	EXPECT_EQ(RowFields(Reader->GetDataFromIndex(3)), RowFields(MakeRow(u"_", 3)));
	EXPECT_EQ(RowFields(Reader->GetDataFromIndex(4)), RowFields(MakeRow(u"Di", 4)));
}

TEST_F(LeaderboardFileTest, FailedSaveReturnsFalseAndLeavesThePreviousFileWhole)
{
	Board->AddLeaderboardDataToMap(MakeRow(u"Ann", 120));
	ASSERT_TRUE(Board->WriteLeaderboardDataToFile(FString(u"Scores")));

	Board->AddLeaderboardDataToMap(MakeRow(u"Bo", 80));
	// A hook that returns false makes the save fail partway. It is cleared before the checks,
	// because it would otherwise also be in force for the folder case below and hide the real
	// reason for that failure.
	FFileHelper::SetSaveInterruptHookForTesting([](const TCHAR*) { return false; });
	const bool bSaved = Board->WriteLeaderboardDataToFile(FString(u"Scores"));
	FFileHelper::SetSaveInterruptHookForTesting(nullptr);
	EXPECT_FALSE(bSaved);
	// Bo is absent and Ann is intact, so the failed save neither replaced nor truncated the
	// earlier file.
	EXPECT_EQ(ReadFileBytes("Scores"), "1$Ann$120$");

	// A name that leaves only the folder itself cannot be written either.
	std::filesystem::create_directories(FilePath("Folder"));
	EXPECT_FALSE(Board->WriteLeaderboardDataToFile(FString(u"Folder")));
}

// File texts that content or a hand edit may leave, and the rows they give,
// shown as the file that the rows write back (map order, with keys).
struct FLeaderboardReadCase
{
	// Becomes the test's name, so it must be unique and made of letters, digits or underscores.
	const char* Label;
	std::string FileBytes;
	bool bExpectedResult;
	// May hold UTF-16 text with zero bytes, which is why such a case needs a literal with the s
	// suffix; a plain one would end at the first zero.
	std::string RowsWrittenBack;
};

class LeaderboardReadTest : public LeaderboardTest, public ::testing::WithParamInterface<FLeaderboardReadCase>
{
};

TEST_P(LeaderboardReadTest, ReadGivesTheseRows)
{
	// The old row must be gone in every case, including the one that returns false with no rows.
	Board->AddLeaderboardDataToMap(MakeRow(u"Old", 1));
	WriteFileBytes("Input", GetParam().FileBytes);
	EXPECT_EQ(Board->ReadLeaderboardDataFromFile(FString(u"Input")), GetParam().bExpectedResult);
	EXPECT_EQ(RowsAsFileText(Board), GetParam().RowsWrittenBack);
}

// Fields are taken in threes and missing ones filled in: "7$" gives key 7, a space as name and 0
// points. Numbers stop at the first character that does not fit, so " 12abc" is 12 and "lots" is
// 0. A text of separators alone still makes one row. The literals are split after some escapes
// because a hex escape would swallow a following 1 or e, and \0 before 3 would be read as one
// octal escape.
INSTANTIATE_TEST_SUITE_P(Texts, LeaderboardReadTest,
	::testing::Values(
		FLeaderboardReadCase{"OneSpace", " ", true, "0$ $0$"},
		FLeaderboardReadCase{"OnlySeparators", "$$$$", true, "0$ $0$"},
		FLeaderboardReadCase{"KeyOnly", "7$", true, "7$ $0$"},
		FLeaderboardReadCase{"LastRowShort", "1$Ann$120$2$Bo$", true, "1$Ann$120$2$Bo$0$"},
		FLeaderboardReadCase{"RepeatedKeyReplacesInPlace", "1$Ann$120$3$Cy$5$1$Bo$80$", true, "1$Bo$80$3$Cy$5$"},
		FLeaderboardReadCase{"NonNumericKeyAndPoints", "x$Ann$lots$", true, "0$Ann$0$"},
		FLeaderboardReadCase{"NumbersReadAsLeadingDigits", " 12abc$Ann$ -8x$", true, "12$Ann$-8$"},
		FLeaderboardReadCase{"EmptyFieldsAreDropped", "1$$Ann$$120$$", true, "1$Ann$120$"},
		FLeaderboardReadCase{"SpacesAreAName", "1$   $5$", true, "1$   $5$"},
		FLeaderboardReadCase{"NoTrailingSeparator", "1$Ann$120", true, "1$Ann$120$"},
		FLeaderboardReadCase{"ByteOrderMarkOnly", "\xFF\xFE", false, ""},
		FLeaderboardReadCase{"Utf8WithMark", "\xEF\xBB\xBF" "1$Z\xC3\xB6" "e$3$", true, "\xFF\xFE" "1\0$\0Z\0\xF6\0e\0$\0" "3\0$\0"s}),
	[](const ::testing::TestParamInfo<FLeaderboardReadCase>& Info) { return std::string(Info.param.Label); });
