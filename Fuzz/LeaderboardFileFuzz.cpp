// The leaderboard file as the loader reads it: the bytes are decoded by
// FFileHelper from a file, then parsed into rows. The game saves what it
// loaded, so the rows must also come back unchanged through a saved file.
#include "FuzzScratchFolder.h"
#include "Leaderboard/LeaderboardFileFormat.h"
#include "Misc/FileHelper.h"

#include <cstdio>
#include <cstdlib>

namespace
{
std::string LeaderboardFile;
std::string SavedFile;

bool SameRows(const TMap<int32, FLeaderboard_Data>& A, const TMap<int32, FLeaderboard_Data>& B)
{
	if (A.Num() != B.Num()) { return false; }
	auto ItB = B.begin();
	for (const TPair<int32, FLeaderboard_Data>& Row : A)
	{
		const TPair<int32, FLeaderboard_Data>& Other = *ItB;
		++ItB;
		if (Row.Key != Other.Key || !Row.Value.PlayerName.Equals(Other.Value.PlayerName)
			|| Row.Value.TotalPoints != Other.Value.TotalPoints)
		{
			return false;
		}
	}
	return true;
}
}

extern "C" int LLVMFuzzerInitialize(int* Argc, char*** Argv)
{
	const std::string Folder = KorvaneFuzz::MakeScratchFolder("LeaderboardFileFuzz");
	LeaderboardFile = Folder + "/Leaderboard";
	SavedFile = Folder + "/Saved";
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	KorvaneFuzz::WriteBytes(LeaderboardFile, Data, Size);
	FString Text;
	if (!FFileHelper::LoadFileToString(Text, *FString::FromUtf8(LeaderboardFile)))
	{
		std::fprintf(stderr, "the leaderboard file could not be read back\n");
		std::abort();
	}
	const TMap<int32, FLeaderboard_Data> Rows = FLeaderboardFileFormat::ParseLeaderboardString(Text);
	const FString SavedPath = FString::FromUtf8(SavedFile);
	FString Reloaded;
	if (!FFileHelper::SaveBytesToFile(FLeaderboardFileFormat::LeaderboardMapToFileBytes(Rows).GetBytes(), *SavedPath)
		|| !FFileHelper::LoadFileToString(Reloaded, *SavedPath))
	{
		std::fprintf(stderr, "the saved leaderboard could not be written or read\n");
		std::abort();
	}
	if (!SameRows(Rows, FLeaderboardFileFormat::ParseLeaderboardString(Reloaded)))
	{
		std::fprintf(stderr, "rows changed on the way through a saved file\n");
		std::abort();
	}
	return 0;
}
