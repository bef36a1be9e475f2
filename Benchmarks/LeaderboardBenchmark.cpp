// Leaderboard sort and file round trip, each beside the bare work it stands
// on: std::stable_sort of the same rows, and the durable floor of saving and
// reading the same bytes.

#include "DurableStdio.h"
#include "Leaderboard/Leaderboard_Base.h"
#include "Misc/Paths.h"
#include "UObject/GarbageCollection.h"
#include "UObject/UObjectGlobals.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
using FRow = TPair<int32, FLeaderboard_Data>;

std::vector<FLeaderboard_Data> MakeRows(int32 Count)
{
	// The fixed seed makes every call with the same Count return the same rows. The two file
	// benchmarks rely on this to handle the same data although each builds its own board.
	std::mt19937 Random(1219);
	std::vector<FLeaderboard_Data> Rows;
	Rows.reserve(static_cast<size_t>(Count));
	for (int32 Index = 0; Index < Count; ++Index)
	{
		FLeaderboard_Data Row;
		Row.PlayerName = FString(u"Player") + FString::FromInt(static_cast<int32>(Random() % 100000));
		Row.MapName = u"Dunes";
		Row.NumKills = static_cast<int32>(Random() % 200);
		// With 100000 rows over 10000 possible scores, about ten rows share each score, so the
		// sort's tie-break is well exercised.
		Row.TotalPoints = static_cast<int32>(Random() % 10000);
		Rows.push_back(Row);
	}
	return Rows;
}

ALeaderboard_Base* MakeBoard(const std::vector<FLeaderboard_Data>& Rows)
{
	ALeaderboard_Base* Board = NewObject<ALeaderboard_Base>();
	for (const FLeaderboard_Data& Row : Rows)
	{
		Board->AddLeaderboardDataToMap(Row);
	}
	return Board;
}

const std::vector<FLeaderboard_Data>& SortRows()
{
	static const std::vector<FLeaderboard_Data> Rows = MakeRows(100000);
	return Rows;
}

void BM_LeaderboardSortByScore(benchmark::State& State)
{
	for (auto _ : State)
	{
		State.PauseTiming();
		// Boards from earlier iterations are not rooted, so they can be collected here, off the
		// clock. Collecting after MakeBoard instead would put the new board at risk, as only a
		// local pointer holds it.
		CollectGarbage();
		ALeaderboard_Base* Board = MakeBoard(SortRows());
		State.ResumeTiming();
		benchmark::DoNotOptimize(Board->SortLeaderboardByScore());
	}
	State.SetItemsProcessed(State.iterations() * static_cast<int64_t>(SortRows().size()));
}
BENCHMARK(BM_LeaderboardSortByScore)->Unit(benchmark::kMillisecond);

void BM_BareStableSortOfTheSameRows(benchmark::State& State)
{
	for (auto _ : State)
	{
		State.PauseTiming();
		std::vector<FRow> Rows;
		Rows.reserve(SortRows().size());
		for (const FLeaderboard_Data& Row : SortRows())
		{
			// The size is read before the push, so keys run from 1 to 100000 in insertion order.
			Rows.push_back(FRow{static_cast<int32>(Rows.size()) + 1, Row});
		}
		State.ResumeTiming();
		// Higher scores come first and, on a tie, the higher key: with equal points, key 7 goes
		// before key 3. Keys are unique, so no two rows compare equal.
		std::stable_sort(Rows.begin(), Rows.end(), [](const FRow& A, const FRow& B)
			{ return A.Value.TotalPoints != B.Value.TotalPoints ? A.Value.TotalPoints > B.Value.TotalPoints : A.Key > B.Key; });
		benchmark::DoNotOptimize(Rows.data());
		State.PauseTiming();
		// Destroys the rows while the clock is stopped; left to the end of the scope, that work
		// would be timed as part of the sort.
		Rows = {};
		State.ResumeTiming();
	}
	State.SetItemsProcessed(State.iterations() * static_cast<int64_t>(SortRows().size()));
}
BENCHMARK(BM_BareStableSortOfTheSameRows)->Unit(benchmark::kMillisecond);

// A game folder of its own for the file benchmarks, removed at exit.
struct FBenchmarkGameDir
{
	FBenchmarkGameDir()
	{
		std::string Template = (std::filesystem::temp_directory_path() / "LeaderboardBenchmark.XXXXXX").string();
		// mkdtemp overwrites the six X's in place, so it needs the string's own writable buffer.
		// On failure Path stays empty, and the destructor then skips the removal.
		if (::mkdtemp(Template.data()))
		{
			Path = Template;
		}
		FPaths::SetGameDir(FString(Path.c_str()));
	}
	~FBenchmarkGameDir()
	{
		FPaths::SetGameDir(FString());
		if (!Path.empty())
		{
			std::filesystem::remove_all(Path);
		}
	}
	std::string Path;
};

const int32 FileRowCount = 10000;

void BM_LeaderboardWriteAndReadBack(benchmark::State& State)
{
	// Declared first so that it is destroyed last: the folder must still exist when file_size
	// reads it at the end.
	FBenchmarkGameDir GameDir;
	ALeaderboard_Base* Writer = MakeBoard(MakeRows(FileRowCount));
	ALeaderboard_Base* Reader = NewObject<ALeaderboard_Base>();
	// The collector does not see local pointers, so rooting is what keeps both boards alive until
	// RemoveFromRoot.
	Writer->AddToRoot();
	Reader->AddToRoot();
	for (auto _ : State)
	{
		benchmark::DoNotOptimize(Writer->WriteLeaderboardDataToFile(FString(u"Bench")));
		benchmark::DoNotOptimize(Reader->ReadLeaderboardDataFromFile(FString(u"Bench")));
	}
	// Reader loads the same file on every iteration, so the count must still be 10000 after many
	// reads, neither short nor piled up. Random names may repeat, and such rows must still be
	// counted separately.
	if (Reader->GetSizeOfDataMap() != FileRowCount)
	{
		State.SkipWithError("the file did not read back whole");
	}
	Writer->RemoveFromRoot();
	Reader->RemoveFromRoot();
	// Counts the file size once per iteration, although it is both written and read. The stdio
	// benchmark counts the same way, so the two rates compare directly.
	State.SetBytesProcessed(State.iterations() * static_cast<int64_t>(
		std::filesystem::file_size(std::filesystem::path(GameDir.Path) / "Content" / "Leaderboards" / "Bench")));
}
BENCHMARK(BM_LeaderboardWriteAndReadBack)->Unit(benchmark::kMillisecond);

// The leaderboard's bytes for FileRowCount rows, as the actor writes them.
std::string LeaderboardFileBytes(const FBenchmarkGameDir& GameDir)
{
	// GameDir must be alive here, since the write goes to the current game folder. The write also
	// leaves the Leaderboards folder in place, which DurableStdio::Save needs because it creates
	// no folders.
	ALeaderboard_Base* Writer = MakeBoard(MakeRows(FileRowCount));
	Writer->WriteLeaderboardDataToFile(FString(u"Bench"));
	const std::filesystem::path FilePath = std::filesystem::path(GameDir.Path) / "Content" / "Leaderboards" / "Bench";
	std::string Bytes(std::filesystem::file_size(FilePath), '\0');
	if (std::FILE* File = std::fopen(FilePath.string().c_str(), "rb"))
	{
		Bytes.resize(std::fread(Bytes.data(), 1, Bytes.size(), File));
		std::fclose(File);
	}
	return Bytes;
}

// The durable floor of one write and read back: the same bytes saved once
// with plain stdio as durably as the leaderboard's save makes them (temporary
// file flushed to disk, renamed over the target, folder flushed), then read.
void BM_DurableFloorWriteAndReadTheSameBytes(benchmark::State& State)
{
	FBenchmarkGameDir GameDir;
	const std::string Bytes = LeaderboardFileBytes(GameDir);
	const std::string Target = (std::filesystem::path(GameDir.Path) / "Content" / "Leaderboards" / "Stdio").string();
	std::string ReadBack;
	for (auto _ : State)
	{
		if (!DurableStdio::Save(Target, Bytes))
		{
			State.SkipWithError("the durable stdio save failed");
			// SkipWithError only records the error; the loop has to be left explicitly.
			break;
		}
		ReadBack = DurableStdio::Read(Target);
		benchmark::DoNotOptimize(ReadBack.data());
	}
	// Checks the last read only, outside the loop, so the comparison costs no measured time.
	if (ReadBack != Bytes)
	{
		State.SkipWithError("stdio did not read the bytes back");
	}
	State.SetBytesProcessed(State.iterations() * static_cast<int64_t>(Bytes.size()));
}
BENCHMARK(BM_DurableFloorWriteAndReadTheSameBytes)->Unit(benchmark::kMillisecond);
}

int main(int argc, char** argv)
{
	// Classes must be registered before any benchmark calls NewObject, which is why this program
	// has its own main.
	ProcessNewlyLoadedUObjects();
	benchmark::Initialize(&argc, argv);
	// Initialize removes the flags it knows from argv, so anything left over, such as a mistyped
	// flag, ends the run before measuring.
	if (benchmark::ReportUnrecognizedArguments(argc, argv))
	{
		return 1;
	}
	benchmark::RunSpecifiedBenchmarks();
	benchmark::Shutdown();
	return 0;
}
