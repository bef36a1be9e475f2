// The metrics raw file as a write reads it back: the bytes become the raw
// file of a scratch game folder, then one record is written. A second write
// must read back every record of the first, unchanged, in front of its own.
#include "EngineLoop.h"
#include "FuzzScratchFolder.h"
#include "Metrics/TarnelPlayerMetrics.h"
#include "Misc/Paths.h"
#include "UObject/UObjectGlobals.h"

#include <cstdio>
#include <cstdlib>

namespace
{
std::string RawFile;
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

void Fail(const char* Message)
{
	std::fprintf(stderr, "%s\n", Message);
	std::abort();
}
}

extern "C" int LLVMFuzzerInitialize(int* Argc, char*** Argv)
{
	const std::string GameFolder = KorvaneFuzz::MakeScratchFolder("MetricsRawFileFuzz");
	std::filesystem::create_directories(GameFolder + "/Content/Metrics");
	RawFile = GameFolder + "/Content/Metrics/RawGameData.qzr";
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
	return 0;
}
