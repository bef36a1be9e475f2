// One metrics write on a long history (read, parse and rewrite the raw file,
// rewrite the summary) against moving the same bytes with plain stdio.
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
#include <string>

#include <unistd.h>

namespace
{
constexpr int32 HistoryRecords = 10000;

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
	FMetricsFixture()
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

	const FPlayerMetrics NextEntry = MakeRecord(HistoryRecords);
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

FMetricsFixture& GetFixture()
{
	static FMetricsFixture Fixture;
	return Fixture;
}

std::string ReadWithStdio(const std::string& Path)
{
	std::string Bytes;
	FILE* File = std::fopen(Path.c_str(), "rb");
	if (!File) { return Bytes; }
	char Buffer[65536];
	for (size_t Read; (Read = std::fread(Buffer, 1, sizeof(Buffer), File)) > 0;) { Bytes.append(Buffer, Read); }
	std::fclose(File);
	return Bytes;
}

void WriteWithStdio(const std::string& Path, const std::string& Bytes, bool bSync)
{
	FILE* File = std::fopen(Path.c_str(), "wb");
	if (!File) { return; }
	std::fwrite(Bytes.data(), 1, Bytes.size(), File);
	std::fflush(File);
	if (bSync) { ::fsync(::fileno(File)); }
	std::fclose(File);
}

// Each iteration starts from the same HistoryRecords-record raw file.
void BM_WriteMetricsToFile(benchmark::State& State)
{
	FMetricsFixture& Fixture = GetFixture();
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
BENCHMARK(BM_WriteMetricsToFile)->Unit(benchmark::kMillisecond);

// The same file traffic with plain stdio: read the raw file, write both
// files. With Arg 1 each written file is also flushed to disk, as the atomic
// save does, to show what that durability costs on this machine.
void BM_StdioSameBytes(benchmark::State& State)
{
	FMetricsFixture& Fixture = GetFixture();
	const bool bSync = State.range(0) != 0;
	for (auto _ : State)
	{
		State.PauseTiming();
		WriteBytes(Fixture.RawPath, Fixture.HistoryBytes);
		State.ResumeTiming();
		benchmark::DoNotOptimize(ReadWithStdio(Fixture.RawPath));
		WriteWithStdio(Fixture.RawPath, Fixture.RawBytesAfter, bSync);
		WriteWithStdio(Fixture.SummaryPath, Fixture.SummaryBytesAfter, bSync);
	}
	State.SetBytesProcessed(State.iterations()
		* static_cast<int64_t>(Fixture.HistoryBytes.size() + Fixture.RawBytesAfter.size() + Fixture.SummaryBytesAfter.size()));
}
BENCHMARK(BM_StdioSameBytes)->ArgName("fsync")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The engine file calls that one write makes, on ready texts: what is left of
// a write once reading the tokens and building the texts cost nothing.
void BM_EngineFileCallsSameTexts(benchmark::State& State)
{
	FMetricsFixture& Fixture = GetFixture();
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
		FFileHelper::SaveStringToFile(FString(), *SummaryPath);
		FFileHelper::SaveStringToFile(Fixture.SummaryTextAfter, *SummaryPath);
	}
}
BENCHMARK(BM_EngineFileCallsSameTexts)->Unit(benchmark::kMillisecond);
}

BENCHMARK_MAIN();
