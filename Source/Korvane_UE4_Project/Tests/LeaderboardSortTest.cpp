/*
 * Checks that sorting a leaderboard puts the highest value first, breaks ties in favour of the
 * later key and renumbers the rows from 1. Small boards with traced orders cover ties, whole rows,
 * unusual keys and the empty board. A slow but simple selection then acts as a reference for 300
 * generated boards. Since ties are reversed, a second sort of the same board can change its order
 * again.
 */
#include "LeaderboardTestFixture.h"

#include <functional>
#include <random>
#include <vector>

using LeaderboardSortTest = LeaderboardTest;

namespace
{
using FSortFunction = bool (ALeaderboard_Base::*)();
using FSortValue = int32 FLeaderboard_Data::*;

// The n-pass selection the sorts must agree with on boards keyed 1..n with
// non-empty names and values of at least 0: each pass takes, among the rows
// not yet placed, the last one (by key) holding the highest value.
std::vector<FLeaderboard_Data> SelectInPasses(const std::vector<FLeaderboard_Data>& RowsByKey, FSortValue Value)
{
	// For values 10, 30, 30 the passes choose positions 2, 1 and 0, so the later of the two equal
	// rows comes first.
	const size_t Count = RowsByKey.size();
	std::vector<bool> bPlaced(Count, false);
	std::vector<FLeaderboard_Data> Result;
	for (size_t Pass = 0; Pass < Count; ++Pass)
	{
		// Starting from 0 works because values are at least 0, so some unplaced row qualifies in
		// each pass. With negative values alone left, Chosen would stay at Count, which is no
		// valid position.
		int32 Best = 0;
		size_t Chosen = Count;
		for (size_t Key = 0; Key < Count; ++Key)
		{
			// Accepting equal values is what makes the last of several tied rows win; a strict
			// comparison would pick the first and could leave a row of value 0 unchosen.
			if (!bPlaced[Key] && RowsByKey[Key].*Value >= Best)
			{
				Best = RowsByKey[Key].*Value;
				Chosen = Key;
			}
		}
		Result.push_back(RowsByKey[Chosen]);
		bPlaced[Chosen] = true;
	}
	return Result;
}

std::string NamesInKeyOrder(ALeaderboard_Base* Board)
{
	std::string Names;
	// Relies on keys running from 1 without gaps, as they do after plain adds or a sort. A missing
	// key would contribute the default name, a space.
	for (int32 Key = 1; Key <= Board->GetSizeOfDataMap(); ++Key)
	{
		Names += Board->GetDataFromIndex(Key).PlayerName.ToUtf8();
	}
	return Names;
}
}

TEST_F(LeaderboardSortTest, HighestFirstAndTiesFromTheLaterKey)
{
	Board->AddLeaderboardDataToMap(MakeRow(u"A", 10));
	Board->AddLeaderboardDataToMap(MakeRow(u"B", 30));
	Board->AddLeaderboardDataToMap(MakeRow(u"C", 30));

	EXPECT_TRUE(Board->SortLeaderboardByScore());
	EXPECT_EQ(NamesInKeyOrder(Board), "CBA");
	ExpectOnlyMessage(FColor::Green, u"Leaderboard Data successfully sorted.");

	// The earlier message has to go first, or the check after the second sort would find more than
	// one. B now has the later key of the tied pair, so CBA turns into BCA.
	FOnScreenDebugMessages::Clear();
	EXPECT_TRUE(Board->SortLeaderboardByScore());
	EXPECT_EQ(NamesInKeyOrder(Board), "BCA");
	ExpectOnlyMessage(FColor::Green, u"Leaderboard Data successfully sorted.");
	EXPECT_EQ(Board->GetSizeOfDataMap(), 3);
}

// Kills of 1, 9 and 4 order the rows as B, C, A, while points of 5, 1 and 3 order them as A, C, B,
// so a sort that used the wrong value would show.
TEST_F(LeaderboardSortTest, SortsCarryWholeRowsAndCompareTheirOwnValue)
{
	FLeaderboard_Data Ann = MakeRow(u"A", 5, 1);
	Ann.MapName = u"Dunes";
	Ann.NumDeaths = 8;
	Ann.SuccessfulWaves = 2;
	Board->AddLeaderboardDataToMap(Ann);
	Board->AddLeaderboardDataToMap(MakeRow(u"B", 1, 9));
	Board->AddLeaderboardDataToMap(MakeRow(u"C", 3, 4));

	EXPECT_TRUE(Board->SortLeaderboardByKills());
	EXPECT_EQ(NamesInKeyOrder(Board), "BCA");
	// Ann's map name, deaths and waves must have moved along with the row, not just the name and
	// the compared value.
	EXPECT_EQ(RowFields(Board->GetDataFromIndex(3)), RowFields(Ann));
	EXPECT_TRUE(Board->SortLeaderboardByScore());
	EXPECT_EQ(NamesInKeyOrder(Board), "ACB");
	EXPECT_EQ(RowFields(Board->GetDataFromIndex(1)), RowFields(Ann));
}

TEST_F(LeaderboardSortTest, SortingByKillsAfterAReadReversesTheRows)
{
	WriteFileBytes("Read", "1$A$10$2$B$30$3$C$20$");
	ASSERT_TRUE(Board->ReadLeaderboardDataFromFile(FString(u"Read")));
	// Kills are not in the file, so all three rows tie at 0 and their keys are reversed whatever
	// their points are.
	EXPECT_TRUE(Board->SortLeaderboardByKills());
	EXPECT_EQ(RowsAsFileText(Board), "1$C$20$2$B$30$3$A$10$");

	// Ties follow the keys, not the rows' places in the file.
	WriteFileBytes("Shuffled", "3$C$0$1$A$0$2$B$0$");
	ASSERT_TRUE(Board->ReadLeaderboardDataFromFile(FString(u"Shuffled")));
	EXPECT_TRUE(Board->SortLeaderboardByScore());
	// By key the rows are A, B, C, which reverses to C, B, A. Going by their places in the file
	// would have given B, A, C.
	EXPECT_EQ(RowsAsFileText(Board), "1$C$0$2$B$0$3$A$0$");
}

TEST_F(LeaderboardSortTest, EmptyBoardSortsWithTheMessage)
{
	// Both sorts are held as member function pointers so that the same checks run for each.
	const FSortFunction Sorts[] = {&ALeaderboard_Base::SortLeaderboardByKills, &ALeaderboard_Base::SortLeaderboardByScore};
	for (FSortFunction Sort : Sorts)
	{
		FOnScreenDebugMessages::Clear();
		EXPECT_TRUE(std::invoke(Sort, Board));
		EXPECT_EQ(Board->GetSizeOfDataMap(), 0);
		ExpectOnlyMessage(FColor::Green, u"Leaderboard Data successfully sorted.");
	}
}

TEST_F(LeaderboardSortTest, RowsOutsideTheUsualKeysNamesAndValuesAreEachPlacedOnce)
{
	// Keys 7, -1, 0 and 3 from a file, then an unnamed row added under key 5;
	// negative values sort below zero like any other number.
	WriteFileBytes("Odd", "7$A$5$-1$B$-3$0$C$5$3$D$0$");
	ASSERT_TRUE(Board->ReadLeaderboardDataFromFile(FString(u"Odd")));
	Board->AddLeaderboardDataToMap(MakeRow(u"", 5));

	EXPECT_TRUE(Board->SortLeaderboardByScore());
	// Three rows share 5 points and are taken from the highest key down: A at 7, the unnamed row
	// at 5, C at 0. D with 0 and B with -3 follow, and the new keys run from 1 to 5.
	EXPECT_EQ(RowsAsFileText(Board), "1$A$5$2$ $5$3$C$5$4$D$0$5$B$-3$");
	// The space in the text above comes from saving; in the board itself the name is still empty
	// after the sort.
	EXPECT_EQ(Board->GetDataFromIndex(2).PlayerName.GetStdString(), u"");
}

TEST_F(LeaderboardSortTest, AgreesWithPassSelectionOnRandomBoards)
{
	// The fixed seed produces the same boards on each run, so a reported board index can be
	// reproduced.
	std::mt19937 Random(20261219);
	const struct
	{
		FSortFunction Sort;
		FSortValue Value;
	} Sorts[] = {
		{&ALeaderboard_Base::SortLeaderboardByKills, &FLeaderboard_Data::NumKills},
		{&ALeaderboard_Base::SortLeaderboardByScore, &FLeaderboard_Data::TotalPoints},
	};
	for (int32 Board_Index = 0; Board_Index < 300; ++Board_Index)
	{
		// Sizes run from 0 to 39, so empty and single-row boards can occur.
		const int32 Count = static_cast<int32>(Random() % 40);
		// Few distinct values, so that most boards are full of ties.
		const int32 ValueRange = 1 + static_cast<int32>(Random() % 6);
		std::vector<FLeaderboard_Data> RowsByKey;
		ALeaderboard_Base* RandomBoard = NewObject<ALeaderboard_Base>();
		for (int32 Key = 1; Key <= Count; ++Key)
		{
			// The original key serves as the name, which tells tied rows apart and keeps names
			// non-empty as the reference selection requires.
			FLeaderboard_Data Row = MakeRow(*FString::FromInt(Key), static_cast<int32>(Random() % ValueRange),
				static_cast<int32>(Random() % ValueRange));
			// Deaths take no part in either sort and show whether whole rows were moved.
			Row.NumDeaths = static_cast<int32>(Random() % 100);
			RowsByKey.push_back(Row);
			RandomBoard->AddLeaderboardDataToMap(Row);
		}
		// Even boards are sorted by kills and odd ones by score, 150 of each.
		const auto& Chosen = Sorts[Board_Index % 2];
		const std::vector<FLeaderboard_Data> Expected = SelectInPasses(RowsByKey, Chosen.Value);
		(RandomBoard->*Chosen.Sort)();
		ASSERT_EQ(RandomBoard->GetSizeOfDataMap(), Count);
		for (int32 Key = 1; Key <= Count; ++Key)
		{
			// Keys start at 1 and the reference list at 0, hence the offset.
			ASSERT_EQ(RowFields(RandomBoard->GetDataFromIndex(Key)), RowFields(Expected[Key - 1]))
				<< "board " << Board_Index << " key " << Key;
		}
	}
}
