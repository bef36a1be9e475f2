// The metrics raw file as a write reads it back: the bytes become the raw
// file of a scratch game folder, then one record is written. A second write
// must read back every record of the first, unchanged, in front of its own,
// and the summary file read back must list every record, numbered in order.
#include "EngineLoop.h"
#include "FuzzScratchFolder.h"
#include "Metrics/TarnelPlayerMetrics.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "UObject/UObjectGlobals.h"

#include <cstdio>
#include <cstdlib>

namespace
{
std::string RawFile;
std::string SummaryFile;
UTarnelPlayerMetrics* Metrics = nullptr;

// An empty game time is stored as the time shown for it.
FString StoredGameTime(const FPlayerMetrics& Record)
{
	return Record.GameTime.IsEmpty() ? FString(u"0:00") : Record.GameTime;
}

bool SameRecord(const FPlayerMetrics& A, const FPlayerMetrics& B)
{
	return A.isWinner == B.isWinner && StoredGameTime(A).Equals(StoredGameTime(B)) && A.Score == B.Score
		&& A.Kills == B.Kills && A.Deaths == B.Deaths && A.AvgTimeAlive == B.AvgTimeAlive
		&& A.PistolDeaths == B.PistolDeaths && A.CannonDeaths == B.CannonDeaths && A.GrenadeDeaths == B.GrenadeDeaths
		&& A.GrenadesThrown == B.GrenadesThrown && A.GrenadesDetonated == B.GrenadesDetonated
		&& A.PointsScoredInZoneA == B.PointsScoredInZoneA && A.PointsScoredInZoneB == B.PointsScoredInZoneB
		&& A.PointsScoredInZoneC == B.PointsScoredInZoneC && A.ZoneAKills == B.ZoneAKills
		&& A.ZoneBKills == B.ZoneBKills && A.ZoneCKills == B.ZoneCKills;
}

[[noreturn]] void Fail(const char* Message)
{
	std::fprintf(stderr, "%s\n", Message);
	std::abort();
}

// The summary as the game reads it back: each record's block in order, its
// game number, time, result and score as the history holds them.
void CheckSummary(const TArray<FPlayerMetrics>& History)
{
	FString Summary;
	if (!FFileHelper::LoadFileToString(Summary, *FString::FromUtf8(SummaryFile))) { Fail("the summary cannot be read back"); }
	int32 From = 0;
	for (int32 Index = 0; Index < History.Num(); ++Index)
	{
		const FPlayerMetrics& Record = History[Index];
		FString Block(u"---\n\rGame: ");
		Block.AppendInt(Index + 1);
		Block += u"\n\rTime: ";
		Block += StoredGameTime(Record);
		Block += Record.isWinner ? u"\n\rResult: Winner\n\r\n\rScore: " : u"\n\rResult: Loser\n\r\n\rScore: ";
		Block.AppendInt(Record.Score);
		Block += u"\n\r";
		const int32 Found = Summary.Find(Block, ESearchCase::CaseSensitive, From);
		if (Found == INDEX_NONE) { Fail("the summary does not list a record, in order, as the history holds it"); }
		From = Found + Block.Len();
	}
	if (!Summary.EndsWith(FString(u"---\n\r"))) { Fail("the summary does not end with a whole record"); }
}
}

extern "C" int LLVMFuzzerInitialize(int* Argc, char*** Argv)
{
	const std::string GameFolder = KorvaneFuzz::MakeScratchFolder("MetricsRawFileFuzz");
	std::filesystem::create_directories(GameFolder + "/Content/Metrics");
	RawFile = GameFolder + "/Content/Metrics/RawGameData.qzr";
	SummaryFile = GameFolder + "/Content/Metrics/GameData.qzr";
	FPaths::SetGameDir(FString::FromUtf8(GameFolder + "/"));
	FEngineLoop::PreInit();
	Metrics = NewObject<UTarnelPlayerMetrics>();
	Metrics->AddToRoot();
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	KorvaneFuzz::WriteBytes(RawFile, Data, Size);
	FPlayerMetrics Entry{};
	Entry.GameTime = u"1:23";
	Entry.Score = 7;
	if (!Metrics->WriteMetricsToFile(Entry)) { Fail("the raw file was not saved"); }
	const TArray<FPlayerMetrics> FirstHistory = Metrics->MetricsHistory;

	if (!Metrics->WriteMetricsToFile(Entry)) { Fail("the raw file was not saved a second time"); }
	const TArray<FPlayerMetrics>& SecondHistory = Metrics->MetricsHistory;
	if (SecondHistory.Num() != FirstHistory.Num() + 1) { Fail("records were lost or gained through the raw file"); }
	for (int32 Index = 0; Index < FirstHistory.Num(); ++Index)
	{
		if (!SameRecord(FirstHistory[Index], SecondHistory[Index])) { Fail("a record changed through the raw file"); }
	}
	CheckSummary(SecondHistory);
	return 0;
}
