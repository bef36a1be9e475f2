/*
 * Tests a component that keeps match records in a raw file of space-separated tokens and in a
 * readable summary. A write loads the raw file where there is one, adds the new record to the
 * history, numbers the records from 1 and saves both files. The tests therefore compare bytes on
 * disk and then read them back by letting another component write one more record. Later ones
 * break into the save through a hook, in a child process that gets killed or in the test itself,
 * to show that existing files stay whole.
 */
#include "Metrics/TarnelPlayerMetrics.h"

#include "GameFolderTest.h"
#include "Misc/FileHelper.h"
#include "Misc/OnScreenDebugMessages.h"
#include "Misc/Paths.h"
#include "OnScreenLinesInThisBuild.h"
#include "UObject/GarbageCollection.h"
#include "UObject/ScriptCall.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
using FCounters = std::array<int32, 15>;

// Counters follow the order of the raw file's tokens, which Describe and the expected strings
// share, so a change of order has to be made in all of them. A shorter list leaves the rest at
// zero: {1} sets Score to 1 and the other fourteen counters to 0.
FPlayerMetrics MakeRecord(bool bWinner, const TCHAR* GameTime, const FCounters& Counters)
{
	FPlayerMetrics Record{};
	Record.isWinner = bWinner;
	Record.GameTime = GameTime;
	Record.Score = Counters[0];
	Record.Kills = Counters[1];
	Record.Deaths = Counters[2];
	Record.AvgTimeAlive = Counters[3];
	Record.PistolDeaths = Counters[4];
	Record.CannonDeaths = Counters[5];
	Record.GrenadeDeaths = Counters[6];
	Record.GrenadesThrown = Counters[7];
	Record.GrenadesDetonated = Counters[8];
	Record.PointsScoredInZoneA = Counters[9];
	Record.PointsScoredInZoneB = Counters[10];
	Record.PointsScoredInZoneC = Counters[11];
	Record.ZoneAKills = Counters[12];
	Record.ZoneBKills = Counters[13];
	Record.ZoneCKills = Counters[14];
	return Record;
}

// One readable line per record, so that a failed comparison shows the fields.
std::string Describe(const FPlayerMetrics& Record)
{
	const FCounters Counters = {Record.Score, Record.Kills, Record.Deaths, Record.AvgTimeAlive, Record.PistolDeaths,
		Record.CannonDeaths, Record.GrenadeDeaths, Record.GrenadesThrown, Record.GrenadesDetonated,
		Record.PointsScoredInZoneA, Record.PointsScoredInZoneB, Record.PointsScoredInZoneC, Record.ZoneAKills,
		Record.ZoneBKills, Record.ZoneCKills};
	std::ostringstream Text;
	// The brackets make an empty game time, or a space at either end of it, visible in a failed
	// comparison.
	Text << (Record.isWinner ? "winner" : "loser") << " [" << Record.GameTime.ToUtf8() << "]";
	for (const int32 Counter : Counters) { Text << ' ' << Counter; }
	return Text.str();
}

std::vector<std::string> DescribeAll(const TArray<FPlayerMetrics>& Records)
{
	std::vector<std::string> Lines;
	for (const FPlayerMetrics& Record : Records) { Lines.push_back(Describe(Record)); }
	return Lines;
}

std::string ReadBytes(const std::string& Path)
{
	std::ifstream Stream(Path, std::ios::binary);
	return std::string(std::istreambuf_iterator<char>(Stream), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& Path, const std::string& Bytes)
{
	std::filesystem::create_directories(std::filesystem::path(Path).parent_path());
	std::ofstream(Path, std::ios::binary) << Bytes;
}

std::string Utf16LittleEndianWithMark(const std::u16string& Text)
{
	std::string Bytes = "\xFF\xFE";
	for (const char16_t Character : Text)
	{
		// Low byte first: U+0416 becomes 16 04, and a plain digit such as 4 becomes 34 00.
		Bytes.push_back(static_cast<char>(Character & 0xFF));
		Bytes.push_back(static_cast<char>(Character >> 8));
	}
	return Bytes;
}

// The record that the tables append after the file under test has been read.
const FPlayerMetrics Appended = MakeRecord(true, u"9:59", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
// Lacks the record number, since that depends on how many records come before it, and ends in a
// space as each token in the file does.
const char* const AppendedRawTail = "true 9:59 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 ";
}

class MetricsTest : public FGameFolderTest
{
protected:
	std::string MetricsFolder() const { return GameFolder + "/Content/Metrics"; }
	std::string RawPath() const { return MetricsFolder() + "/RawGameData.qzr"; }
	std::string SummaryPath() const { return MetricsFolder() + "/GameData.qzr"; }

	static UTarnelPlayerMetrics* NewMetrics() { return NewObject<UTarnelPlayerMetrics>(); }

	// Reads the raw file back as a new component's next write does, and
	// returns what it held (the appended record removed again).
	static std::vector<std::string> ReadBackThroughNewComponent()
	{
		UTarnelPlayerMetrics* Reader = NewMetrics();
		// The raw file is read as part of a write, so one extra record goes in. It stays on disk
		// in both files afterwards, which later checks in the same test have to allow for.
		EXPECT_TRUE(Reader->WriteMetricsToFile(Appended));
		std::vector<std::string> Records = DescribeAll(Reader->MetricsHistory);
		EXPECT_FALSE(Records.empty());
		if (!Records.empty()) { Records.pop_back(); }
		return Records;
	}

};

TEST_F(MetricsTest, ConstructionJoinsTheMetricsFolderAsPlainText)
{
	const UTarnelPlayerMetrics* Metrics = NewMetrics();
	const FString GameDirectory = FString::FromUtf8(GameFolder + "/");
	EXPECT_TRUE(Metrics->GameDirectory.Equals(GameDirectory));
	// The folder text already ends in a slash and the joined part starts with one, so the result
	// holds two in a row; POSIX paths treat them as one, and MetricsFolder names the same folder.
	EXPECT_TRUE(Metrics->MetricsDirectory.Equals(GameDirectory + TEXT("/Content/Metrics")));
	EXPECT_TRUE(Metrics->MetricsFileName.IsEmpty());
	// The record number, the result, the game time and fifteen counters.
	EXPECT_EQ(Metrics->TokensPerRawRecord, 18);
	EXPECT_TRUE(Metrics->MetricsHistory.IsEmpty());
	EXPECT_TRUE(UTarnelPlayerMetrics::StaticClass()->HasAnyClassFlags(CLASS_DefaultToInstanced));
}

TEST_F(MetricsTest, FirstWriteByNameCreatesBothFilesWithRecordOne)
{
	UTarnelPlayerMetrics* Metrics = NewMetrics();
	const FPlayerMetrics Record = MakeRecord(true, u"4:32", {120, 7, 2, 35, 1, 0, 1, 3, 2, 40, 50, 30, 2, 3, 2});

	FScriptCall Call(Metrics, FName(u"WriteMetricsToFile"));
	EXPECT_TRUE(Call.Set<FPlayerMetrics>(u"newEntry", Record).Invoke().Result<bool>());

	EXPECT_EQ(ReadBytes(RawPath()), "1 true 4:32 120 7 2 35 1 0 1 3 2 40 50 30 2 3 2 ");
	EXPECT_TRUE(Metrics->MetricsFileName.Equals(FString(TEXT("RawGameData.qzr"))));
	const std::string Summary = ReadBytes(SummaryPath());
	size_t LineEnds = 0;
	for (size_t Found = Summary.find("\n\r"); Found != std::string::npos; Found = Summary.find("\n\r", Found + 2)) { ++LineEnds; }
	// Five lines from the opening dashes to the blank line, nine single counters, three lines for
	// each of the three zones and the closing dashes: 5 + 9 + 9 + 1 = 24.
	EXPECT_EQ(LineEnds, 24u);
	EXPECT_EQ(Summary.substr(Summary.size() - 5), "---\n\r");
	EXPECT_TRUE(FOnScreenDebugMessages::Get().IsEmpty());
}

// Two records, the second written by the same or by another component: both
// files byte for byte, then read back.
TEST_F(MetricsTest, TwoRecordHistoryIsWrittenByteExactAndReadsBack)
{
	const FPlayerMetrics Winner = MakeRecord(true, u"4:32", {120, 7, 2, 35, 1, 0, 1, 3, 2, 40, 50, 30, 2, 3, 2});
	// An empty game time, negative values and both ends of int32 in one record; the lowest value
	// is a subtraction because 2147483648 does not fit in an int.
	const FPlayerMetrics Loser = MakeRecord(false, u"", {-5, 0, 12, 2147483647, 4, 3, 5, 0, 0, -40, 0, 15, 0, 1, -2147483647 - 1});
	const std::string ExpectedRaw =
		"1 true 4:32 120 7 2 35 1 0 1 3 2 40 50 30 2 3 2 "
		"2 false 0:00 -5 0 12 2147483647 4 3 5 0 0 -40 0 15 0 1 -2147483648 ";
	// The summary groups by zone what the raw file stores as three scores and then three kill
	// counts: 40 50 30 2 3 2 becomes 40 and 2 for zone A, 50 and 3 for B, 30 and 2 for C.
	const std::string ExpectedSummary =
		"---\n\r" "Game: 1\n\r" "Time: 4:32\n\r" "Result: Winner\n\r" "\n\r"
		"Score: 120\n\r" "Kills: 7\n\r" "Deaths: 2\n\r" "Average Time Alive: 35\n\r" "Pistol Deaths: 1\n\r"
		"Cannon Deaths: 0\n\r" "Grenade Deaths: 1\n\r" "Grenades Thrown: 3\n\r" "Grenades Detonated: 2\n\r"
		"Zone A: \n\r" "    Score: 40\n\r" "    Kills: 2\n\r"
		"Zone B: \n\r" "    Score: 50\n\r" "    Kills: 3\n\r"
		"Zone C: \n\r" "    Score: 30\n\r" "    Kills: 2\n\r" "---\n\r"
		"---\n\r" "Game: 2\n\r" "Time: 0:00\n\r" "Result: Loser\n\r" "\n\r"
		"Score: -5\n\r" "Kills: 0\n\r" "Deaths: 12\n\r" "Average Time Alive: 2147483647\n\r" "Pistol Deaths: 4\n\r"
		"Cannon Deaths: 3\n\r" "Grenade Deaths: 5\n\r" "Grenades Thrown: 0\n\r" "Grenades Detonated: 0\n\r"
		"Zone A: \n\r" "    Score: -40\n\r" "    Kills: 0\n\r"
		"Zone B: \n\r" "    Score: 0\n\r" "    Kills: 1\n\r"
		"Zone C: \n\r" "    Score: 15\n\r" "    Kills: -2147483648\n\r" "---\n\r";

	for (const bool bSameComponent : {true, false})
	{
		SCOPED_TRACE(bSameComponent ? "same component" : "another component");
		// The first round ends with three records on disk, the third from the read-back. Left
		// there, they would be loaded as history and the second round would start at game 4.
		std::filesystem::remove_all(MetricsFolder());
		UTarnelPlayerMetrics* First = NewMetrics();
		ASSERT_TRUE(First->WriteMetricsToFile(Winner));
		// The same component holds the first record in memory and on disk and must not count it
		// twice; another one can know it from the file alone.
		UTarnelPlayerMetrics* Second = bSameComponent ? First : NewMetrics();
		ASSERT_TRUE(Second->WriteMetricsToFile(Loser));

		EXPECT_EQ(ReadBytes(RawPath()), ExpectedRaw);
		EXPECT_EQ(ReadBytes(SummaryPath()), ExpectedSummary);
		FPlayerMetrics LoserAsRead = Loser;
		// An empty time is stored as 0:00, since an empty token would be lost between the spaces,
		// so it does not come back empty.
		LoserAsRead.GameTime = u"0:00";
		EXPECT_EQ(ReadBackThroughNewComponent(), (std::vector<std::string>{Describe(Winner), Describe(LoserAsRead)}));
	}
}

struct FRawFileCase
{
	const char* Label;
	std::string RawBytes;
	std::vector<FPlayerMetrics> ExpectedRecords;
	// The raw file after the write, without the appended record's tokens.
	std::string ExpectedRawHead;
	int32 AppendedNumber;
};

void PrintTo(const FRawFileCase& Case, std::ostream* Stream) { *Stream << Case.Label; }

class MetricsRawFileTest : public MetricsTest, public ::testing::WithParamInterface<FRawFileCase> {};

// A fresh component reads the raw file, appends one record and renumbers the
// whole history.
TEST_P(MetricsRawFileTest, ReadsTheRawFileBeforeAppending)
{
	const FRawFileCase& Case = GetParam();
	WriteBytes(RawPath(), Case.RawBytes);
	UTarnelPlayerMetrics* Metrics = NewMetrics();
	ASSERT_TRUE(Metrics->WriteMetricsToFile(Appended));

	std::vector<std::string> Expected;
	for (const FPlayerMetrics& Record : Case.ExpectedRecords) { Expected.push_back(Describe(Record)); }
	Expected.push_back(Describe(Appended));
	EXPECT_EQ(DescribeAll(Metrics->MetricsHistory), Expected);
	EXPECT_EQ(ReadBytes(RawPath()), Case.ExpectedRawHead + std::to_string(Case.AppendedNumber) + " " + AppendedRawTail);
}

// Numbers in the file are ignored: 7, 7 and -30 become 1, 2 and 3. TRUE and True both read as a
// win, while yes reads as a loss. Spaces alone give one default record, but a file without text
// gives none. A record cut off after 9 and 8 has Score 9, Kills 8 and zeros after them. For a
// counter, 8x gives 8, abc and a lone minus give 0, 007 gives 7, and 99999999999 is held at
// 2147483647.
INSTANTIATE_TEST_SUITE_P(Files, MetricsRawFileTest,
	::testing::Values(
		FRawFileCase{"ThreeRecordsWhateverTheirNumbers",
			"7 TRUE 1:00 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 "
			"7 false 2:00 -1 -2 -3 -4 -5 -6 -7 -8 -9 -10 -11 -12 -13 -14 -15 "
			"-30 True 3:00 0 0 0 0 0 0 0 0 0 0 0 0 0 0 99 ",
			{MakeRecord(true, u"1:00", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}),
				MakeRecord(false, u"2:00", {-1, -2, -3, -4, -5, -6, -7, -8, -9, -10, -11, -12, -13, -14, -15}),
				MakeRecord(true, u"3:00", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 99})},
			"1 true 1:00 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 "
			"2 false 2:00 -1 -2 -3 -4 -5 -6 -7 -8 -9 -10 -11 -12 -13 -14 -15 "
			"3 true 3:00 0 0 0 0 0 0 0 0 0 0 0 0 0 0 99 ",
			4},
		FRawFileCase{"SpacesOnlyGiveOneFreshRecord", "     ", {FPlayerMetrics{}},
			"1 false 0:00 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 ", 2},
		FRawFileCase{"EmptyFileGivesNone", "", {}, "", 1},
		FRawFileCase{"ByteOrderMarkAloneGivesNone", "\xFF\xFE", {}, "", 1},
		FRawFileCase{"CutShortRecordKeepsTheRestFresh", "1 yes 5:00 9 8",
			{MakeRecord(false, u"5:00", {9, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})},
			"1 false 5:00 9 8 0 0 0 0 0 0 0 0 0 0 0 0 0 ", 2},
		FRawFileCase{"RunsOfSpacesAndTokensThatAreNoNumbers",
			"  1   true  6:00 8x abc +4 -0 007 - 5 6 7 8 9 10 11 12 99999999999  ",
			{MakeRecord(true, u"6:00", {8, 0, 4, 0, 7, 0, 5, 6, 7, 8, 9, 10, 11, 12, 2147483647})},
			"1 true 6:00 8 0 4 0 7 0 5 6 7 8 9 10 11 12 2147483647 ", 2}),
	[](const ::testing::TestParamInfo<FRawFileCase>& Info) { return std::string(Info.param.Label); });

TEST_F(MetricsTest, ReadableFileReplacesTheHistoryAndMissingFileKeepsIt)
{
	UTarnelPlayerMetrics* Metrics = NewMetrics();
	ASSERT_TRUE(Metrics->WriteMetricsToFile(MakeRecord(true, u"1:00", {})));
	ASSERT_TRUE(Metrics->WriteMetricsToFile(MakeRecord(false, u"2:00", {})));

	// With no file to load, the two records in memory stay and the new one makes three.
	std::filesystem::remove(RawPath());
	ASSERT_TRUE(Metrics->WriteMetricsToFile(Appended));
	EXPECT_EQ(Metrics->MetricsHistory.Num(), 3);
	EXPECT_EQ(ReadBackThroughNewComponent().size(), 3u);

	// An empty file is still a readable one: it replaces the history with nothing, and the new
	// record is left alone in it.
	WriteBytes(RawPath(), "");
	ASSERT_TRUE(Metrics->WriteMetricsToFile(Appended));
	EXPECT_EQ(DescribeAll(Metrics->MetricsHistory), std::vector<std::string>{Describe(Appended)});
}

// The raw file has no escape: a space inside a game time must not split it
// into two tokens, or every later record would shift by one place.
struct FGameTimeCase
{
	const char* Label;
	const TCHAR* GameTime;
};

void PrintTo(const FGameTimeCase& Case, std::ostream* Stream) { *Stream << Case.Label; }

class MetricsGameTimeWhiteSpaceTest : public MetricsTest, public ::testing::WithParamInterface<FGameTimeCase> {};

TEST_P(MetricsGameTimeWhiteSpaceTest, GameTimeReadsBackUnchangedAndLaterRecordsStayInPlace)
{
	const FPlayerMetrics Spaced = MakeRecord(true, GetParam().GameTime, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
	const FPlayerMetrics Later = MakeRecord(false, u"2:00", {-1, -2, -3, -4, -5, -6, -7, -8, -9, -10, -11, -12, -13, -14, -15});
	UTarnelPlayerMetrics* Metrics = NewMetrics();
	ASSERT_TRUE(Metrics->WriteMetricsToFile(Spaced));
	ASSERT_TRUE(Metrics->WriteMetricsToFile(Later));

	FString RawText;
	ASSERT_TRUE(FFileHelper::LoadFileToString(RawText, *FString::FromUtf8(RawPath())));
	TArray<FString> Tokens;
	// Two records of 18 tokens. If spaces were written as they are, the time "4 32" would make 37
	// tokens, a lone space 35, and the time with two runs of spaces 38.
	EXPECT_EQ(RawText.ParseIntoArray(Tokens, TEXT(" "), true), 36);
	EXPECT_EQ(ReadBackThroughNewComponent(), (std::vector<std::string>{Describe(Spaced), Describe(Later)}));
	EXPECT_NE(ReadBytes(SummaryPath()).find("Time: " + FString(GetParam().GameTime).ToUtf8() + "\n\r"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(GameTimes, MetricsGameTimeWhiteSpaceTest,
	::testing::Values(FGameTimeCase{"InnerSpace", u"4 32"}, FGameTimeCase{"LeadingSpace", u" 4:32"},
		FGameTimeCase{"TrailingSpace", u"4:32 "}, FGameTimeCase{"SpaceAlone", u" "},
		FGameTimeCase{"RunsOfSpaces", u"1  :  2"}, FGameTimeCase{"Tab", u"4\t32"},
		FGameTimeCase{"LineBreaks", u"4\n32\r"}),
	[](const ::testing::TestParamInfo<FGameTimeCase>& Info) { return std::string(Info.param.Label); });

TEST_F(MetricsTest, GameTimeAbove0x7FMakesBothFilesUtf16AndReadsBackUnchanged)
{
	const FPlayerMetrics Record = MakeRecord(false, u"4:32\u00E9\u0416", {7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
	ASSERT_TRUE(NewMetrics()->WriteMetricsToFile(Record));

	EXPECT_EQ(ReadBytes(RawPath()), Utf16LittleEndianWithMark(u"1 false 4:32\u00E9\u0416 7 0 0 0 0 0 0 0 0 0 0 0 0 0 0 "));
	const std::string Summary = ReadBytes(SummaryPath());
	EXPECT_EQ(Summary.substr(0, 2), "\xFF\xFE");
	// The byte order mark stands at the start of the file alone, so it is cut from the text
	// searched for.
	EXPECT_NE(Summary.find(Utf16LittleEndianWithMark(u"Time: 4:32\u00E9\u0416\n\r").substr(2)), std::string::npos);
	EXPECT_EQ(ReadBackThroughNewComponent(), std::vector<std::string>{Describe(Record)});
}

namespace
{
// The child gets its own copy at the fork, so its countdown does not change the parent's value.
int32 GSaveStepToKillAt = 0;

// Writes one record in a child process that is killed at the given save step
// (the n-th temporary file about to replace its target); true when the child
// was killed, false when it finished with fewer steps.
bool WriteKilledAtSaveStep(int32 Step, const FPlayerMetrics& Record)
{
	GSaveStepToKillAt = Step;
	const pid_t Child = ::fork();
	if (Child == 0)
	{
		// Set in the child alone, so the parent's later saves run undisturbed. The child leaves by
		// _exit, which skips the exit handlers and stream buffers it has copied from the test
		// process.
		FFileHelper::SetSaveInterruptHookForTesting([](const TCHAR*) {
			// For step 2 the first save lowers the count to 1 and goes on, and the second reaches
			// 0. SIGKILL cannot be caught, so no clean-up code gets to run.
			if (--GSaveStepToKillAt == 0) { ::raise(SIGKILL); }
			return true;
		});
		::_exit(NewObject<UTarnelPlayerMetrics>()->WriteMetricsToFile(Record) ? 0 : 1);
	}
	int Status = 0;
	::waitpid(Child, &Status, 0);
	if (WIFSIGNALED(Status)) { return true; }
	EXPECT_TRUE(WIFEXITED(Status) && WEXITSTATUS(Status) == 0);
	return false;
}
}

// Killed at each step of a write, both files are whole (the old or the new
// bytes, the summary never empty), and the next write leaves no temporary
// file behind.
TEST_F(MetricsTest, WriteKilledAtAnyStepLeavesWholeFilesAndTheNextWriteCleansUp)
{
	const FPlayerMetrics First = MakeRecord(true, u"1:00", {1});
	std::set<std::string> RawSeen;
	std::set<std::string> SummariesSeen;
	std::string OldRaw;
	std::string OldSummary;
	// Has no end of its own: it stops at the first step the child outlives, and that last round
	// leaves the finished new files behind.
	for (int32 Step = 1;; ++Step)
	{
		std::filesystem::remove_all(MetricsFolder());
		ASSERT_TRUE(NewMetrics()->WriteMetricsToFile(First));
		OldRaw = ReadBytes(RawPath());
		OldSummary = ReadBytes(SummaryPath());
		const bool bKilled = WriteKilledAtSaveStep(Step, Appended);
		RawSeen.insert(ReadBytes(RawPath()));
		SummariesSeen.insert(ReadBytes(SummaryPath()));
		if (!bKilled) { break; }
		// Ends the test if the child is killed however high the step, which would otherwise loop
		// without end.
		ASSERT_LT(Step, 10);

		ASSERT_TRUE(NewMetrics()->WriteMetricsToFile(Appended));
		EXPECT_EQ(std::distance(std::filesystem::directory_iterator(MetricsFolder()), std::filesystem::directory_iterator()), 2)
			<< "after a kill at step " << Step;
	}
	const std::string NewRaw = ReadBytes(RawPath());
	const std::string NewSummary = ReadBytes(SummaryPath());
	EXPECT_NE(NewSummary, OldSummary);
	// What remains after the two complete versions are taken out is a torn, empty or missing file.
	RawSeen.erase(OldRaw);
	RawSeen.erase(NewRaw);
	SummariesSeen.erase(OldSummary);
	SummariesSeen.erase(NewSummary);
	EXPECT_TRUE(RawSeen.empty());
	// The message is built on failure alone, so begin() is not dereferenced on an empty set.
	EXPECT_TRUE(SummariesSeen.empty()) << "the summary was found as \"" << *SummariesSeen.begin() << "\"";
}

struct FUnwritableCase
{
	const char* Label;
	// Puts the raw file out of reach after one record has been written.
	void (*MakeRawFileUnwritable)(const std::string& RawPath);
	// Whatever stood at the raw path is still there, untouched.
	bool (*IsUntouched)(const std::string& RawPath, const std::string& EarlierRaw);
};

void PrintTo(const FUnwritableCase& Case, std::ostream* Stream) { *Stream << Case.Label; }

class MetricsUnwritableRawFileTest : public MetricsTest, public ::testing::WithParamInterface<FUnwritableCase> {};

// The history already on disk is never lost: the call reports false, shows
// one red message and still rewrites the summary from its history.
TEST_P(MetricsUnwritableRawFileTest, ReportsFailureKeepsTheFileAndStillWritesTheSummary)
{
	UTarnelPlayerMetrics* Metrics = NewMetrics();
	ASSERT_TRUE(Metrics->WriteMetricsToFile(MakeRecord(true, u"1:00", {})));
	const std::string EarlierRaw = ReadBytes(RawPath());
	GetParam().MakeRawFileUnwritable(RawPath());

	EXPECT_FALSE(Metrics->WriteMetricsToFile(Appended));

	if (LinesShownInThisBuild())
	{
		const TArray<FOnScreenDebugMessage>& Messages = FOnScreenDebugMessages::Get();
		ASSERT_EQ(Messages.Num(), 1);
		EXPECT_TRUE(Messages[0].Text.Equals(FString(TEXT("Failed to Write RawGameData.qzr"))));
		EXPECT_EQ(Messages[0].DisplayColor, FColor::Red);
		EXPECT_FLOAT_EQ(Messages[0].TimeToDisplay, 5.f);
	}
	// The new record joins the history even though the raw file could not be saved, which is where
	// the summary gets game 2 from.
	EXPECT_EQ(Metrics->MetricsHistory.Num(), 2);
	EXPECT_NE(ReadBytes(SummaryPath()).find("Game: 2\n\r" "Time: 9:59\n\r"), std::string::npos);
	EXPECT_TRUE(GetParam().IsUntouched(RawPath(), EarlierRaw));
}

// On POSIX, replacing a file by a rename needs rights on its folder and not on the file, so the
// write-protected case does not fail by itself: the protection has to be noticed before the
// temporary file takes the target's place.
INSTANTIATE_TEST_SUITE_P(Causes, MetricsUnwritableRawFileTest,
	::testing::Values(
		FUnwritableCase{"SaveInterrupted",
			[](const std::string&) {
				// False stops the save. The summary's name, GameData.qzr, does not contain
				// RawGameData.qzr, so its save goes through.
				FFileHelper::SetSaveInterruptHookForTesting([](const TCHAR* Temporary) {
					return !FString(Temporary).Contains(FString(TEXT("RawGameData.qzr")));
				});
			},
			[](const std::string& RawPath, const std::string& EarlierRaw) { return ReadBytes(RawPath) == EarlierRaw; }},
		FUnwritableCase{"RawPathIsAFolder",
			[](const std::string& RawPath) {
				std::filesystem::remove(RawPath);
				std::filesystem::create_directory(RawPath);
			},
			[](const std::string& RawPath, const std::string&) { return std::filesystem::is_empty(RawPath); }},
		FUnwritableCase{"RawFileWriteProtected",
			[](const std::string& RawPath) { std::filesystem::permissions(RawPath, std::filesystem::perms(0444)); },
			[](const std::string& RawPath, const std::string& EarlierRaw) { return ReadBytes(RawPath) == EarlierRaw; }},
		// There but unreadable (a link to itself): saving over it would
		// replace whatever it stands for with this component's history alone.
		FUnwritableCase{"RawFileThereButUnreadable",
			[](const std::string& RawPath) {
				std::filesystem::remove(RawPath);
				// The target is relative to the link's own folder, so the link leads back to
				// itself and opening it fails.
				std::filesystem::create_symlink("RawGameData.qzr", RawPath);
			},
			[](const std::string& RawPath, const std::string&) { return std::filesystem::is_symlink(RawPath); }}),
	[](const ::testing::TestParamInfo<FUnwritableCase>& Info) { return std::string(Info.param.Label); });
