// A whole four-player match of eight minutes' play at 90 frames per second
// on a dedicated server with four clients, as the headless program plays it.
// The frame time is reported for the whole frame, the server's world, the
// four clients' worlds and the network.
#include "GameProgram.h"
#include "KorvaneMatch.h"

#include "EngineLoop.h"
#include "Misc/CommandLine.h"
#include "Misc/Paths.h"
#include "UObject/GarbageCollection.h"

#include <benchmark/benchmark.h>

#include <filesystem>

#include <unistd.h>

namespace
{
const std::string ProjectDir = KORVANE_PROJECT_DIR;

FMatchSetup MakeFourPlayerSetup(const std::filesystem::path& GameDir)
{
	// Goes through the same option parser as text arguments would; 480 seconds is the eight
	// minutes. The fixed seed is the same for every match.
	FMatchOptionsResult Options = ParseMatchOptions({"-players=4", "-seed=1", "-time=480", "-quiet",
		"-map=" + ProjectDir + "/Content/Maps/Arena.ini", "-waves=" + ProjectDir + "/Content/Waves/Default.xml"});
	FMatchSetup Setup;
	std::string Error;
	// MakeMatchSetup runs only if parsing succeeded. There is no benchmark state here to report
	// to, so a failure ends the program.
	if (!Options.IsValid() || !MakeMatchSetup(Options.Options, Setup, Error)) { std::abort(); }
	return Setup;
}
}

static void BM_FourPlayerEightMinuteMatch(benchmark::State& State)
{
	// The process id keeps runs going on at the same time out of each other's folder.
	const std::filesystem::path GameDir = std::filesystem::temp_directory_path() / ("KorvaneMatchBenchmark_" + std::to_string(::getpid()));
	std::filesystem::create_directories(GameDir / "Config");
	std::filesystem::copy_file(ProjectDir + "/Config/DefaultInput.ini", GameDir / "Config/DefaultInput.ini",
		std::filesystem::copy_options::overwrite_existing);
	FPaths::SetGameDir(FString::FromUtf8(GameDir.string()));
	// The registry file lies inside GameDir, so the final remove_all takes it too. Game folder and
	// command line are both set before PreInit and the module loading.
	FCommandLine::Set(*FString::FromUtf8("-registry=" + (GameDir / "Registry.txt").string()));
	FEngineLoop::PreInit();
	LoadProjectModules();
	const FMatchSetup Setup = MakeFourPlayerSetup(GameDir);
	double Frames = 0.0;
	FEngineLoop::FFrameTimes Times;
	for (auto _ : State)
	{
		// Events is declared before Match, which receives it, and so outlives it.
		FMatchEvents Events;
		FKorvaneMatch Match(Setup, Events);
		std::string Error;
		int ExitCode = 0;
		if (!Match.Start(Error, ExitCode)) { State.SkipWithError(Error.c_str()); }
		PlayToTheEnd(Match);
		Frames += static_cast<double>(Match.GetLoop().GetFrameCounter());
		const FEngineLoop::FFrameTimes& MatchTimes = Match.GetLoop().GetFrameTimes();
		// Times are summed over all matches and must be taken before Match is destroyed at the end
		// of the iteration.
		Times.ServerWorlds += MatchTimes.ServerWorlds;
		Times.ClientWorlds += MatchTimes.ClientWorlds;
		Times.Network += MatchTimes.Network;
		benchmark::DoNotOptimize(Match.GetResult());
	}
	CollectGarbage();
	std::filesystem::remove_all(GameDir);
	// Frames is a total, so kAvgIterations divides it by the iterations to give frames per match.
	// The counters below are already ratios of totals and take no flag: 6 seconds over 120000
	// frames gives 50 microseconds.
	State.counters["frames"] = benchmark::Counter(Frames, benchmark::Counter::kAvgIterations);
	State.counters["server_us_per_frame"] = benchmark::Counter(Times.ServerWorlds * 1.0e6 / Frames);
	State.counters["clients_us_per_frame"] = benchmark::Counter(Times.ClientWorlds * 1.0e6 / Frames);
	State.counters["network_us_per_frame"] = benchmark::Counter(Times.Network * 1.0e6 / Frames);
}
// Fixes the count at three matches, so the library does not search for an iteration count by
// itself.
BENCHMARK(BM_FourPlayerEightMinuteMatch)->Unit(benchmark::kSecond)->Iterations(3);

BENCHMARK_MAIN();
