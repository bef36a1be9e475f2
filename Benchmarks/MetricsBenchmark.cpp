// One metrics write on a long history (read, parse and rewrite the raw file,
// rewrite the summary) against the durable floor of moving the same bytes.
#include "DurableStdio.h"
#include "Metrics/TarnelPlayerMetrics.h"

#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "UObject/GarbageCollection.h"
#include "UObject/UObjectGlobals.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>

#include <unistd.h>

namespace
{
std::string ReadBytes(const std::string& Path)
{
	std::ifstream Stream(Path, std::ios::binary);
	return std::string(std::istreambuf_iterator<char>(Stream), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& Path, const std::string& Bytes)
{
	std::ofstream(Path, std::ios::binary | std::ios::trunc) << Bytes;
}

FPlayerMetrics MakeRecord(int32 Index)
{
	FPlayerMetrics Record{};
	Record.isWinner = Index % 2 == 0;
	Record.GameTime = FString::Printf(TEXT("%d:%02d"), Index % 20, Index % 60);
	Record.Score = Index * 10;
	Record.Kills = Index % 31;
	Record.Deaths = Index % 17;
	Record.AvgTimeAlive = 30 + Index % 90;
	Record.GrenadesThrown = Index % 7;
	Record.PointsScoredInZoneA = Index % 500;
	Record.PointsScoredInZoneB = -(Index % 250);
	Record.ZoneCKills = Index % 13;
	return Record;
}

// A game directory holding a raw file of HistoryRecords records, plus the
// bytes that one more write leaves in both files.
struct FMetricsFixture
{
	explicit FMetricsFixture(int32 HistoryRecords)
		: NextEntry(MakeRecord(HistoryRecords))
	{
		ProcessNewlyLoadedUObjects();
		std::string Template = (std::filesystem::temp_directory_path() / "MetricsBenchmark.XXXXXX").string();
		if (::mkdtemp(Template.data()) == nullptr) { std::abort(); }
		GameFolder = Template;
		FPaths::SetGameDir(FString::FromUtf8(GameFolder + "/"));
		RawPath = GameFolder + "/Content/Metrics/RawGameData.qzr";
		SummaryPath = GameFolder + "/Content/Metrics/GameData.qzr";

		UTarnelPlayerMetrics* Writer = NewObject<UTarnelPlayerMetrics>();
		for (int32 Index = 0; Index < HistoryRecords - 1; ++Index) { Writer->MetricsHistory.Add(MakeRecord(Index)); }
		Writer->WriteMetricsToFile(MakeRecord(HistoryRecords - 1));
		HistoryBytes = ReadBytes(RawPath);

		NewObject<UTarnelPlayerMetrics>()->WriteMetricsToFile(NextEntry);
		RawBytesAfter = ReadBytes(RawPath);
		SummaryBytesAfter = ReadBytes(SummaryPath);
		RawTextAfter = FString::FromUtf8(RawBytesAfter);
		SummaryTextAfter = FString::FromUtf8(SummaryBytesAfter);
		WriteBytes(RawPath, HistoryBytes);
	}
	~FMetricsFixture() { std::filesystem::remove_all(GameFolder); }

	const FPlayerMetrics NextEntry;
	std::string GameFolder;
	std::string RawPath;
	std::string SummaryPath;
	std::string HistoryBytes;
	std::string RawBytesAfter;
	std::string SummaryBytesAfter;
	// The history is ASCII, so the texts read as the same bytes.
	FString RawTextAfter;
	FString SummaryTextAfter;
};

// One fixture per history length, made on first use; the game directory is
// pointed at the fixture asked for, as the metrics component reads it when
// made.
FMetricsFixture& GetFixture(const benchmark::State& State)
{
	static std::map<int64_t, std::unique_ptr<FMetricsFixture>> Fixtures;
	std::unique_ptr<FMetricsFixture>& Fixture = Fixtures[State.range(0)];
	if (!Fixture) { Fixture = std::make_unique<FMetricsFixture>(static_cast<int32>(State.range(0))); }
	FPaths::SetGameDir(FString::FromUtf8(Fixture->GameFolder + "/"));
	return *Fixture;
}

// Each iteration starts from the same raw file of the given number of records.
void BM_WriteMetricsToFile(benchmark::State& State)
{
	FMetricsFixture& Fixture = GetFixture(State);
	for (auto _ : State)
	{
		State.PauseTiming();
		CollectGarbage();
		WriteBytes(Fixture.RawPath, Fixture.HistoryBytes);
		UTarnelPlayerMetrics* Metrics = NewObject<UTarnelPlayerMetrics>();
		State.ResumeTiming();
		benchmark::DoNotOptimize(Metrics->WriteMetricsToFile(Fixture.NextEntry));
	}
	State.SetBytesProcessed(State.iterations()
		* static_cast<int64_t>(Fixture.HistoryBytes.size() + Fixture.RawBytesAfter.size() + Fixture.SummaryBytesAfter.size()));
}
BENCHMARK(BM_WriteMetricsToFile)->ArgName("records")->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The durable floor of the same write: read the raw file, then the saves the
// write makes (the raw file, then the summary), each as
// durable as the engine's atomic save, with plain stdio and ready bytes.
void BM_DurableFloorSameBytes(benchmark::State& State)
{
	FMetricsFixture& Fixture = GetFixture(State);
	for (auto _ : State)
	{
		State.PauseTiming();
		WriteBytes(Fixture.RawPath, Fixture.HistoryBytes);
		State.ResumeTiming();
		benchmark::DoNotOptimize(DurableStdio::Read(Fixture.RawPath));
		const bool bSaved = DurableStdio::Save(Fixture.RawPath, Fixture.RawBytesAfter)
			&& DurableStdio::Save(Fixture.SummaryPath, Fixture.SummaryBytesAfter);
		if (!bSaved)
		{
			State.SkipWithError("the durable stdio save failed");
			break;
		}
	}
	State.SetBytesProcessed(State.iterations()
		* static_cast<int64_t>(Fixture.HistoryBytes.size() + Fixture.RawBytesAfter.size() + Fixture.SummaryBytesAfter.size()));
}
BENCHMARK(BM_DurableFloorSameBytes)->ArgName("records")->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The engine file calls that one write makes, on ready texts: what is left of
// a write once reading the tokens and building the texts cost nothing.
void BM_EngineFileCallsSameTexts(benchmark::State& State)
{
	FMetricsFixture& Fixture = GetFixture(State);
	const FString RawPath = FString::FromUtf8(Fixture.RawPath);
	const FString SummaryPath = FString::FromUtf8(Fixture.SummaryPath);
	for (auto _ : State)
	{
		State.PauseTiming();
		WriteBytes(Fixture.RawPath, Fixture.HistoryBytes);
		State.ResumeTiming();
		FString RawText;
		benchmark::DoNotOptimize(FFileHelper::LoadFileToString(RawText, *RawPath));
		FFileHelper::SaveStringToFile(Fixture.RawTextAfter, *RawPath);
		FFileHelper::SaveStringToFile(Fixture.SummaryTextAfter, *SummaryPath);
	}
}
BENCHMARK(BM_EngineFileCallsSameTexts)->ArgName("records")->Arg(10000)->Unit(benchmark::kMillisecond);
}

BENCHMARK_MAIN();
