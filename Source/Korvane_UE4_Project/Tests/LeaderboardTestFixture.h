/*
 * Gives a test its own leaderboard actor, raw access to the files under Content/Leaderboards, and
 * helpers that build and compare rows. Board exists from SetUp to TearDown and is rooted for that
 * time, since the fixture's plain pointer would not keep it from the garbage collector. Tests can
 * plant bytes for a board to load, or have a board write itself out and compare what lands on
 * disk.
 */
#pragma once

#include "GameFolderTest.h"
#include "Leaderboard/Leaderboard_Base.h"
#include "Misc/OnScreenDebugMessages.h"
#include "Misc/Paths.h"
#include "OnScreenLinesInThisBuild.h"
#include "UObject/GarbageCollection.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <unistd.h>

// All six members, so that rows compare and print member by member.
inline auto RowFields(const FLeaderboard_Data& Row)
{
	return std::make_tuple(Row.PlayerName.GetStdString(), Row.MapName.GetStdString(), Row.NumKills, Row.NumDeaths,
		Row.SuccessfulWaves, Row.TotalPoints);
}

// MapName, NumDeaths and SuccessfulWaves keep the row's own defaults.
inline FLeaderboard_Data MakeRow(const TCHAR* PlayerName, int32 TotalPoints, int32 NumKills = 0)
{
	FLeaderboard_Data Row;
	Row.PlayerName = PlayerName;
	Row.TotalPoints = TotalPoints;
	Row.NumKills = NumKills;
	return Row;
}

// A fresh leaderboard actor in a game folder of its own.
class LeaderboardTest : public FGameFolderTest
{
protected:
	void SetUp() override
	{
		FGameFolderTest::SetUp();
		Board = NewObject<ALeaderboard_Base>();
		Board->AddToRoot();
	}

	void TearDown() override
	{
		Board->RemoveFromRoot();
		FGameFolderTest::TearDown();
	}

	std::filesystem::path FilePath(const std::string& FileName) const
	{
		return std::filesystem::path(GameFolder) / "Content" / "Leaderboards" / FileName;
	}

	std::string ReadFileBytes(const std::string& FileName) const
	{
		// A missing file reads as an empty string, so it looks the same as an empty one.
		std::ifstream File(FilePath(FileName), std::ios::binary);
		return std::string(std::istreambuf_iterator<char>(File), std::istreambuf_iterator<char>());
	}

	void WriteFileBytes(const std::string& FileName, const std::string& Bytes) const
	{
		// The stream does not create folders, and as a temporary it is closed before the function
		// returns.
		std::filesystem::create_directories(FilePath(FileName).parent_path());
		std::ofstream(FilePath(FileName), std::ios::binary) << Bytes;
	}

	// The rows in map order with their keys, as the file shows them.
	std::string RowsAsFileText(ALeaderboard_Base* Leaderboard)
	{
		EXPECT_TRUE(Leaderboard->WriteLeaderboardDataToFile(FString(u"Snapshot")));
		return ReadFileBytes("Snapshot");
	}

	void ExpectOnlyMessage(const FColor& Color, const TCHAR* Text)
	{
		if (!LinesShownInThisBuild()) { return; }
		const TArray<FOnScreenDebugMessage>& Messages = FOnScreenDebugMessages::Get();
		// Leaves this helper, not the calling test, when the count is wrong, so the index below
		// stays in range.
		ASSERT_EQ(Messages.Num(), 1);
		EXPECT_EQ(Messages[0].Key, -1);
		EXPECT_EQ(Messages[0].TimeToDisplay, 5.f);
		EXPECT_EQ(Messages[0].DisplayColor, Color);
		EXPECT_TRUE(Messages[0].Text.Equals(FString(Text)));
	}

	ALeaderboard_Base* Board = nullptr;
};
