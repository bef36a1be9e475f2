/*
 * Plays whole matches and whole program runs in a scratch game directory, then checks the states,
 * scores and files they leave. MatchTest prepares the directory and loads the modules before each
 * test. Its Play method turns arguments into options, a setup and a match, and returns the result
 * with the events gathered on the way. ProgramTest uses the same fixture but calls RunKorvaneGame
 * and captures both output streams. Records are read back from the scratch directory, so they must
 * be checked before TearDown removes it.
 */
#include "GameProgram.h"
#include "KorvaneMatch.h"
#include "MatchReport.h"

#include "EngineLoop.h"
#include "Leaderboard/Leaderboard_Base.h"
#include "Metrics/TarnelPlayerMetrics.h"
#include "Misc/CommandLine.h"
#include "Misc/Paths.h"
#include "UObject/GarbageCollection.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace
{
const std::string ProjectDir = KORVANE_PROJECT_DIR;

// The match fills Events while it plays, and Result is taken from it at the end; both remain when
// the match is gone.
struct FPlayedMatch
{
	FMatchEvents Events;
	FMatchResult Result;
};

// Every test plays in a game directory of its own, with the project's input
// settings and a registry file that does not exist (the defaults).
class MatchTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		const ::testing::TestInfo* Info = ::testing::UnitTest::GetInstance()->current_test_info();
		// The process id and test name keep parallel runs apart. A parameterised name holds a
		// slash, as in "RunsToThanksWithConsistentRecords/OnePlayer", so the path can be nested
		// and create_directories has to make the parents.
		GameDir = std::filesystem::path(::testing::TempDir()) / ("KorvaneMatch_" + std::to_string(::getpid()) + "_" + Info->name());
		// Leftovers must go first: copy_file without options fails when its target already exists.
		std::filesystem::remove_all(GameDir);
		std::filesystem::create_directories(GameDir / "Config");
		std::filesystem::copy_file(ProjectDir + "/Config/DefaultInput.ini", GameDir / "Config/DefaultInput.ini");
		// Directory and command line are set before PreInit, so that anything start-up looks up
		// there belongs to this test.
		FPaths::SetGameDir(FString::FromUtf8(GameDir.string()));
		FCommandLine::Set(*FString::FromUtf8("-registry=" + (GameDir / "Registry.txt").string()));
		FEngineLoop::PreInit();
		LoadProjectModules();
	}

	void TearDown() override
	{
		CollectGarbage();
		FPaths::SetGameDir(FString());
		std::filesystem::remove_all(GameDir);
	}

	// Plays the shipped arena and waves with these options to the end.
	FPlayedMatch Play(std::vector<std::string> Arguments)
	{
		Arguments.push_back("-map=" + ProjectDir + "/Content/Maps/Arena.ini");
		Arguments.push_back("-waves=" + ProjectDir + "/Content/Waves/Default.xml");
		const FMatchOptionsResult Options = ParseMatchOptions(Arguments);
		EXPECT_TRUE(Options.IsValid()) << Options.Error;
		FMatchSetup Setup;
		std::string Error;
		EXPECT_TRUE(MakeMatchSetup(Options.Options, Setup, Error)) << Error;
		FPlayedMatch Played;
		{
			FKorvaneMatch Match(Setup, Played.Events);
			int ExitCode = 0;
			EXPECT_TRUE(Match.Start(Error, ExitCode)) << Error;
			PlayToTheEnd(Match);
			Played.Result = Match.GetResult();
		}
		CollectGarbage();
		return Played;
	}

	std::filesystem::path GameDir;
};

std::vector<std::string> ExpectedStates(int32 NumPlayers)
{
	// A single player's one team has no second team to move: no Team2 step
	// is seen.
	if (NumPlayers == 1) { return {"Loading", "Team1", "InPlay", "Scoring", "Thanks"}; }
	return {"Loading", "Team1", "Team2", "InPlay", "Scoring", "Thanks"};
}

// Adds up the rows of each team and compares the sums with the result's own totals. Rows of 30 for
// team 0, 20 for team 1 and 15 for team 0 must give {45, 20}. The team is checked before it serves
// as an index, since a negative one would turn into a huge size_t.
void ExpectTeamScoresAreTheirPlayersPoints(const FMatchResult& Result)
{
	std::vector<int32> Sums(Result.TeamScores.size(), 0);
	for (const FScoreRow& Row : Result.Rows)
	{
		ASSERT_GE(Row.Team, 0) << Row.Name << " has no team";
		ASSERT_LT(static_cast<size_t>(Row.Team), Sums.size());
		Sums[static_cast<size_t>(Row.Team)] += Row.Score;
	}
	EXPECT_EQ(Sums, Result.TeamScores);
}

// Expects exactly one match to have been played in this test's directory, because the metrics
// history grows with each match and a second one would raise its count. A failed ASSERT leaves
// only this function, and the calling test goes on.
void ExpectRecordsReadBack(const FMatchResult& Result)
{
	ALeaderboard_Base* Board = NewObject<ALeaderboard_Base>();
	ASSERT_TRUE(Board->ReadLeaderboardDataFromFile(FString(u"Arena_Leaderboard.txt")));
	EXPECT_EQ(Board->GetSizeOfDataMap(), static_cast<int32>(Result.Rows.size()));
	for (const FScoreRow& Row : Result.Rows)
	{
		const TArray<FLeaderboard_Data> Found = Board->GetDataFromPlayerName(FString::FromUtf8(Row.Name));
		ASSERT_EQ(Found.Num(), 1) << Row.Name;
		EXPECT_EQ(Found[0].TotalPoints, Row.Score);
	}
	// The metrics writer reads the whole history back before it appends.
	UTarnelPlayerMetrics* Metrics = NewObject<UTarnelPlayerMetrics>();
	// Writing an empty record gets the history loaded, and that record joins it at the end. After
	// four players the count is 5, and indices 0 to 3 are the match's rows in the order of
	// Result.Rows.
	ASSERT_TRUE(Metrics->WriteMetricsToFile(FPlayerMetrics()));
	ASSERT_EQ(Metrics->MetricsHistory.Num(), static_cast<int32>(Result.Rows.size()) + 1);
	for (size_t Index = 0; Index < Result.Rows.size(); ++Index)
	{
		EXPECT_EQ(Metrics->MetricsHistory[static_cast<int32>(Index)].Score, Result.Rows[Index].Score);
		EXPECT_EQ(Metrics->MetricsHistory[static_cast<int32>(Index)].Deaths, Result.Rows[Index].Deaths);
	}
}

struct FMatchCase
{
	const char* Label;
	std::vector<std::string> Arguments;
	int32 NumPlayers;
	// Turns on the checks for deaths, respawns and regeneration. The 40 second cases leave it off,
	// as nobody has to die in them.
	bool bLongEnoughToDie;
};

// Adds WithParamInterface instead of TestWithParam, which would bring in ::testing::Test a second
// time next to the one MatchTest derives from.
class MatchSizeTest : public MatchTest, public ::testing::WithParamInterface<FMatchCase>
{
};

TEST_P(MatchSizeTest, RunsToThanksWithConsistentRecords)
{
	std::vector<std::string> Arguments = GetParam().Arguments;
	Arguments.insert(Arguments.end(), {"-seed=11", "-quiet"});
	const FPlayedMatch Played = Play(Arguments);
	const FMatchResult& Result = Played.Result;
	EXPECT_EQ(Played.Events.StatesReached, ExpectedStates(GetParam().NumPlayers));
	ASSERT_EQ(Result.Rows.size(), static_cast<size_t>(GetParam().NumPlayers));
	ExpectTeamScoresAreTheirPlayersPoints(Result);
	int32 Deaths = 0;
	for (const FScoreRow& Row : Result.Rows) { Deaths += Row.Deaths; }
	// Deaths arrive both in the rows and in the events, so a death lost or counted twice on one
	// side shows here. Respawns may be fewer, since a match can end while a player is still dead.
	EXPECT_EQ(Deaths, Played.Events.Deaths);
	EXPECT_LE(Played.Events.Respawns, Played.Events.Deaths);
	if (GetParam().bLongEnoughToDie)
	{
		EXPECT_GT(Played.Events.Deaths, 0);
		EXPECT_GT(Played.Events.Respawns, 0);
		EXPECT_GT(Played.Events.RegenerationsStarted, 0);
	}
	EXPECT_GT(Played.Events.Kills, 0);
	ExpectRecordsReadBack(Result);
}

INSTANTIATE_TEST_SUITE_P(Sizes, MatchSizeTest,
	::testing::Values(FMatchCase{"OnePlayer", {"-players=1", "-time=40"}, 1, false},
		FMatchCase{"TwoPlayersListenServer", {"-players=2", "-listen", "-time=40"}, 2, false},
		FMatchCase{"FourPlayersOnATreadmill", {"-players=4", "-treadmill", "-hmd=vive", "-time=150"}, 4, true}),
	[](const ::testing::TestParamInfo<FMatchCase>& Info) { return std::string(Info.param.Label); });

TEST_F(MatchTest, TheSameSeedPlaysTheSameMatch)
{
	const FPlayedMatch First = Play({"-players=2", "-seed=5", "-time=20"});
	const FPlayedMatch Second = Play({"-players=2", "-seed=5", "-time=20"});
	// Comparing the formatted text covers the whole table at once, and a failure prints both
	// tables. The second match starts with the first one's record files in place, so these must
	// not influence play.
	EXPECT_EQ(FMatchReport::FormatScoreboard(First.Result), FMatchReport::FormatScoreboard(Second.Result));
	EXPECT_EQ(First.Events.EnemiesSpawned, Second.Events.EnemiesSpawned);
}

TEST_F(MatchTest, TheTreadmillWalksPlayerOne)
{
	const FPlayedMatch Played = Play({"-players=2", "-treadmill", "-seed=3", "-time=20"});
	// Has to stop the test when empty, since the next line dereferences it.
	ASSERT_TRUE(Played.Result.Treadmill.has_value());
	const FTreadmillResult& Treadmill = *Played.Result.Treadmill;
	EXPECT_TRUE(Treadmill.bFound);
	EXPECT_GT(Treadmill.StepsSent, 0);
	// Equality means that no step was dropped or counted twice between the reports sent and the
	// plug-in.
	EXPECT_EQ(Treadmill.PluginSteps, Treadmill.StepsSent);
	EXPECT_GT(Treadmill.MetresWalked, 1.0);
	EXPECT_NE(Treadmill.MovementYaw, 0.f);
}

// A client's pawn reports its machine's display to the server. (A listen
// server's own pawn has no controller yet when it begins play, so it keeps
// None.)
TEST_F(MatchTest, EveryClientReportsItsDisplay)
{
	// Without -listen the server is a dedicated one, so both players are clients and both rows
	// must show the display.
	const FPlayedMatch Played = Play({"-players=2", "-hmd=rift", "-seed=4", "-time=5"});
	for (const FScoreRow& Row : Played.Result.Rows) { EXPECT_EQ(Row.Display, 1) << Row.Name; }
}

// The program's exit codes and messages, through its own entry.
class ProgramTest : public MatchTest
{
protected:
	// Temporary files take the place of the console, which keeps the two streams apart. ReadAll
	// closes them, and a tmpfile is deleted on closing. Each call replaces Output and Errors, so
	// check them before the next Run.
	int Run(const std::vector<std::string>& Arguments)
	{
		std::FILE* Out = std::tmpfile();
		std::FILE* Err = std::tmpfile();
		const int ExitCode = RunKorvaneGame(Arguments, Out, Err);
		Output = ReadAll(Out);
		Errors = ReadAll(Err);
		return ExitCode;
	}

	static std::string ReadAll(std::FILE* File)
	{
		std::string Text;
		// Goes back to the start of what was written; C also demands a repositioning between
		// writing to a stream and reading from it.
		std::rewind(File);
		char Buffer[4096];
		for (size_t Read; (Read = std::fread(Buffer, 1, sizeof(Buffer), File)) > 0;) { Text.append(Buffer, Read); }
		std::fclose(File);
		return Text;
	}

	std::string Output;
	std::string Errors;
};

TEST_F(ProgramTest, ABadOptionExitsWithTwo)
{
	EXPECT_EQ(Run({"-players=3"}), 2);
	EXPECT_NE(Errors.find("bad value '3' for -players"), std::string::npos) << Errors;
	EXPECT_TRUE(Output.empty());
}

TEST_F(ProgramTest, ABadMapExitsWithOneNamingTheLine)
{
	const std::string MapPath = (GameDir / "Broken.ini").string();
	// The unnamed stream is destroyed at the end of the statement, so the file is flushed and
	// closed before Run opens it.
	std::ofstream(MapPath) << "[Map]\nName=Broken\n[PlayerStart.A]\nLocation=(X=0,Y=0,Z=0)\nPawn=NoSuchPawn\n";
	EXPECT_EQ(Run({"-map=" + MapPath, "-time=5"}), 1);
	EXPECT_NE(Errors.find(MapPath + ":3: player start 'A': 'NoSuchPawn' is not a pawn class"), std::string::npos) << Errors;
	std::ofstream(MapPath) << "[Map]\nName=Broken\n[PlayerStart.A]\nLocation=(X=0,Y=0)\n";
	EXPECT_EQ(Run({"-map=" + MapPath}), 1);
	EXPECT_NE(Errors.find(MapPath + ":4: bad Location"), std::string::npos) << Errors;
}

TEST_F(ProgramTest, WavesThatCannotBeUsedAreRefused)
{
	const std::string Map = "-map=" + ProjectDir + "/Content/Maps/Arena.ini";
	const std::string WavesPath = (GameDir / "Broken.xml").string();
	// WaveVariation is left unclosed, so this is not well-formed XML.
	std::ofstream(WavesPath) << "<EnemyWaves><WaveVariation VariationKey=\"1\"></EnemyWaves>";
	EXPECT_EQ(Run({Map, "-waves=" + WavesPath}), 1);
	EXPECT_NE(Errors.find(WavesPath + ": not a wave file that can be read"), std::string::npos) << Errors;
	// A variation that the wave file lacks counts as a bad option value and exits with 2, whereas
	// an unusable file exits with 1.
	EXPECT_EQ(Run({Map, "-waves=" + ProjectDir + "/Content/Waves/Default.xml", "-variation=99"}), 2);
	EXPECT_NE(Errors.find("bad value '99' for -variation"), std::string::npos) << Errors;
}

TEST_F(ProgramTest, QuietPrintsOnlyTheScoreboard)
{
	ASSERT_EQ(Run({"-quiet", "-players=1", "-seed=2", "-time=5", "-map=" + ProjectDir + "/Content/Maps/Arena.ini",
				  "-waves=" + ProjectDir + "/Content/Waves/Default.xml"}),
		0)
		<< Errors;
	// Searching backwards from position 0 can only match at the very start, so any line printed
	// ahead of the table fails the test.
	EXPECT_EQ(Output.rfind("Player      Team  Kills  Deaths  Shots   Hits  Accuracy  Score\nPlayer 1", 0), 0u) << Output;
	EXPECT_NE(Output.find("Winner: team 0"), std::string::npos) << Output;
	EXPECT_EQ(Output.find("Wrote"), std::string::npos) << Output;
}

TEST_F(ProgramTest, HelpExitsWithZero)
{
	EXPECT_EQ(Run({"-help"}), 0);
	EXPECT_NE(Output.find("-treadmill"), std::string::npos);
}
}
