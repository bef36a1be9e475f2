#include "Leaderboard/Leaderboard_Base.h"

#include "Engine/Engine.h"
#include "Leaderboard/LeaderboardFileFormat.h"
#include "Misc/FileHelper.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace
{
const float MessageSeconds = 5.f;

void ShowMessage(const FColor& Color, const TCHAR* Text)
{
	if (GEngine)
	{
		GEngine->AddOnScreenDebugMessage(-1, MessageSeconds, Color, FString(Text));
	}
}

// Equal when every character matches itself or its lower-case form, and
// both names end at the same place.
bool NamesMatchIgnoringCase(const FString& A, const FString& B)
{
	if (A.Len() != B.Len())
	{
		return false;
	}
	for (int32 Index = 0; Index < A.Len(); ++Index)
	{
		if (A[Index] != B[Index] && ToLowerChar(A[Index]) != ToLowerChar(B[Index]))
		{
			return false;
		}
	}
	return true;
}

using FLeaderboardValue = int32 FLeaderboard_Data::*;

// What the sort compares, kept apart from the rows so that sorting moves
// small entries rather than whole rows.
struct FSortEntry
{
	int32 Value;
	int32 Key;
	int32 Position;
};

// The positions (in map order) of every row, highest value first; equal
// values go from the higher key to the lower, so a later row wins a tie
// and a board of equal values comes out reversed. This holds for any keys,
// names and values, so every row is placed exactly once whatever a file
// brought in.
TArray<int32> GetPositionsSortedBy(const TMap<int32, FLeaderboard_Data>& Rows, FLeaderboardValue Value)
{
	std::vector<FSortEntry> Entries;
	Entries.reserve(static_cast<size_t>(Rows.Num()));
	for (const TPair<int32, FLeaderboard_Data>& Row : Rows)
	{
		Entries.push_back(FSortEntry{Row.Value.*Value, Row.Key, static_cast<int32>(Entries.size())});
	}
	std::stable_sort(Entries.begin(), Entries.end(), [](const FSortEntry& A, const FSortEntry& B)
		{ return A.Value != B.Value ? A.Value > B.Value : A.Key > B.Key; });

	TArray<int32> Positions;
	Positions.Reserve(Rows.Num());
	for (const FSortEntry& Entry : Entries)
	{
		Positions.Add(Entry.Position);
	}
	return Positions;
}

// True when the map holds the keys 1..n in that order, as adding and
// sorting leave it.
bool HasKeysOneToNInOrder(const TMap<int32, FLeaderboard_Data>& Rows)
{
	int32 ExpectedKey = 1;
	for (const TPair<int32, FLeaderboard_Data>& Row : Rows)
	{
		if (Row.Key != ExpectedKey++)
		{
			return false;
		}
	}
	return true;
}

// Puts the row found at position SortedPositions[i] into position i, one
// cycle of the permutation at a time, so no row is copied.
void PermuteRowsInPlace(TMap<int32, FLeaderboard_Data>& Rows, const TArray<int32>& SortedPositions)
{
	std::vector<FLeaderboard_Data*> RowsByPosition;
	RowsByPosition.reserve(static_cast<size_t>(Rows.Num()));
	for (TPair<int32, FLeaderboard_Data>& Row : Rows)
	{
		RowsByPosition.push_back(&Row.Value);
	}
	std::vector<bool> bFilled(RowsByPosition.size(), false);
	for (int32 CycleStart = 0; CycleStart < SortedPositions.Num(); ++CycleStart)
	{
		if (bFilled[static_cast<size_t>(CycleStart)])
		{
			continue;
		}
		FLeaderboard_Data Held = std::move(*RowsByPosition[static_cast<size_t>(CycleStart)]);
		int32 Target = CycleStart;
		while (SortedPositions[Target] != CycleStart)
		{
			const int32 Source = SortedPositions[Target];
			*RowsByPosition[static_cast<size_t>(Target)] = std::move(*RowsByPosition[static_cast<size_t>(Source)]);
			bFilled[static_cast<size_t>(Target)] = true;
			Target = Source;
		}
		*RowsByPosition[static_cast<size_t>(Target)] = std::move(Held);
		bFilled[static_cast<size_t>(Target)] = true;
	}
}
}

ALeaderboard_Base::ALeaderboard_Base()
{
}

void ALeaderboard_Base::AddLeaderboardDataToMap(FLeaderboard_Data newData)
{
	LeaderboardRows.Add(LeaderboardRows.Num() + 1, newData);
}

FLeaderboard_Data ALeaderboard_Base::GetDataFromIndex(int32 rowIndex)
{
	return LeaderboardRows.FindRef(rowIndex);
}

TArray<FLeaderboard_Data> ALeaderboard_Base::GetDataFromPlayerName(FString PlayerName)
{
	TArray<FLeaderboard_Data> Matches;
	if (LeaderboardRows.IsEmpty())
	{
		return Matches;
	}
	for (const TPair<int32, FLeaderboard_Data>& Row : LeaderboardRows)
	{
		if (NamesMatchIgnoringCase(Row.Value.PlayerName, PlayerName))
		{
			Matches.Add(Row.Value);
		}
	}
	if (Matches.IsEmpty())
	{
		ShowMessage(FColor::Red, TEXT("There are no Players in this Leaderboard that match the requested Player Name..."));
	}
	return Matches;
}

int32 ALeaderboard_Base::GetSizeOfDataMap()
{
	return LeaderboardRows.Num();
}

bool ALeaderboard_Base::ReadLeaderboardDataFromFile(FString FileName)
{
	const FString Path = FLeaderboardFileFormat::GetLeaderboardFilePath(FileName);
	FString Text;
	if (!FFileHelper::LoadFileToString(Text, *Path))
	{
		return false;
	}
	LeaderboardRows = FLeaderboardFileFormat::ParseLeaderboardString(Text);
	return LeaderboardRows.Num() > 0;
}

bool ALeaderboard_Base::WriteLeaderboardDataToFile(FString fileName)
{
	const FString Path = FLeaderboardFileFormat::GetLeaderboardFilePath(fileName);
	// One atomic save: the file holds either the previous leaderboard or
	// the whole new one, never a placeholder in between.
	return FFileHelper::SaveBytesToFile(FLeaderboardFileFormat::LeaderboardMapToFileBytes(LeaderboardRows).GetBytes(), *Path);
}

bool ALeaderboard_Base::SortLeaderboardByKills()
{
	RekeyLeaderboardRows(GetPositionsSortedBy(LeaderboardRows, &FLeaderboard_Data::NumKills));
	return true;
}

bool ALeaderboard_Base::SortLeaderboardByScore()
{
	RekeyLeaderboardRows(GetPositionsSortedBy(LeaderboardRows, &FLeaderboard_Data::TotalPoints));
	return true;
}

void ALeaderboard_Base::RekeyLeaderboardRows(const TArray<int32>& SortedPositions)
{
	if (HasKeysOneToNInOrder(LeaderboardRows))
	{
		// Emptying and storing under 1..n would give these same keys in this
		// same order, so the rows only change places.
		PermuteRowsInPlace(LeaderboardRows, SortedPositions);
	}
	else
	{
		TArray<FLeaderboard_Data> RowsInMapOrder;
		RowsInMapOrder.Reserve(LeaderboardRows.Num());
		for (TPair<int32, FLeaderboard_Data>& Row : LeaderboardRows)
		{
			RowsInMapOrder.Add(std::move(Row.Value));
		}
		LeaderboardRows.Empty();
		for (int32 Position = 0; Position < SortedPositions.Num(); ++Position)
		{
			LeaderboardRows.Add(Position + 1, RowsInMapOrder[SortedPositions[Position]]);
		}
	}
	ShowMessage(FColor::Green, TEXT("Leaderboard Data successfully sorted."));
}
