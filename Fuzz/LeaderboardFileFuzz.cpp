// The leaderboard file as the game reads it: the bytes become a leaderboard
// file of a scratch game folder, which a leaderboard reads through
// ReadLeaderboardDataFromFile. The game sorts and saves what it loaded, so
// the rows must also come back unchanged through WriteLeaderboardDataToFile
// and a second leaderboard's read.
#include "EngineLoop.h"
#include "FuzzScratchFolder.h"
#include "Leaderboard/Leaderboard_Base.h"
#include "Misc/OnScreenDebugMessages.h"
#include "Misc/Paths.h"
#include "UObject/UObjectGlobals.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <utility>
#include <vector>

namespace
{
std::string LeaderboardFile;
ALeaderboard_Base* Board = nullptr;
ALeaderboard_Base* Reader = nullptr;

[[noreturn]] void Fail(const char* What)
{
	std::fprintf(stderr, "%s\n", What);
	std::abort();
}

// The rows under the keys 1..n that a sort leaves; the file keeps a row's
// name and points.
std::vector<std::pair<FString, int32>> RowsOf(ALeaderboard_Base* Leaderboard)
{
	std::vector<std::pair<FString, int32>> Rows;
	for (int32 Key = 1; Key <= Leaderboard->GetSizeOfDataMap(); ++Key)
	{
		const FLeaderboard_Data Row = Leaderboard->GetDataFromIndex(Key);
		Rows.emplace_back(Row.PlayerName, Row.TotalPoints);
	}
	return Rows;
}

bool SameRows(const std::vector<std::pair<FString, int32>>& A, const std::vector<std::pair<FString, int32>>& B)
{
	if (A.size() != B.size()) { return false; }
	for (size_t Index = 0; Index < A.size(); ++Index)
	{
		if (!A[Index].first.Equals(B[Index].first, ESearchCase::CaseSensitive) || A[Index].second != B[Index].second) { return false; }
	}
	return true;
}
}

extern "C" int LLVMFuzzerInitialize(int* Argc, char*** Argv)
{
	const std::string GameFolder = KorvaneFuzz::MakeScratchFolder("LeaderboardFileFuzz");
	std::filesystem::create_directories(GameFolder + "/Content/Leaderboards");
	LeaderboardFile = GameFolder + "/Content/Leaderboards/Leaderboard";
	FPaths::SetGameDir(FString::FromUtf8(GameFolder + "/"));
	FEngineLoop::PreInit();
	Board = NewObject<ALeaderboard_Base>();
	Board->AddToRoot();
	Reader = NewObject<ALeaderboard_Base>();
	Reader->AddToRoot();
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	KorvaneFuzz::WriteBytes(LeaderboardFile, Data, Size);
	// The file is there, so every read replaces the rows of the one before.
	const bool bRead = Board->ReadLeaderboardDataFromFile(FString(u"Leaderboard"));
	if (bRead != (Board->GetSizeOfDataMap() > 0)) { Fail("the read's result does not say whether rows were read"); }
	Board->SortLeaderboardByScore();
	const std::vector<std::pair<FString, int32>> Rows = RowsOf(Board);
	for (size_t Index = 1; Index < Rows.size(); ++Index)
	{
		if (Rows[Index - 1].second < Rows[Index].second) { Fail("the sorted rows are not highest points first"); }
	}

	if (!Board->WriteLeaderboardDataToFile(FString(u"Saved"))) { Fail("the leaderboard could not be saved"); }
	Reader->ReadLeaderboardDataFromFile(FString(u"Saved"));
	if (!SameRows(Rows, RowsOf(Reader))) { Fail("rows changed on the way through a saved file"); }

	// Both leaderboards end empty and the sort's message is gone, as at the
	// start: each input then starts alike, and what it allocated is freed
	// again within it (no frame passes here to expire the message).
	KorvaneFuzz::WriteBytes(LeaderboardFile, Data, 0);
	Board->ReadLeaderboardDataFromFile(FString(u"Leaderboard"));
	Reader->ReadLeaderboardDataFromFile(FString(u"Leaderboard"));
	FOnScreenDebugMessages::Clear();
	return 0;
}
