/*
 * Runs one match from the command line to the scoreboard. The arguments are parsed first, then the
 * engine is started, the map read, the modules loaded and the match played, and each failure on
 * the way ends the run with its own message and exit code. During play the match's events go to
 * the report through a callback, and after each frame the report may show progress before the
 * pacer holds the loop back to the chosen speed.
 */
#include "GameProgram.h"

#include "ArenaMap.h"
#include "KorvaneMatch.h"
#include "MatchOptions.h"
#include "MatchReport.h"

#include "CoreMinimal.h"
#include "EngineLoop.h"
#include "Misc/App.h"
#include "Misc/CommandLine.h"
#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"
#include "UObject/ReflectionDump.h"

#include <chrono>
#include <thread>
#include <unistd.h>

namespace
{
const TCHAR* const ProjectName = u"Korvane_UE4_Project";

// The command line as the engine reads it (-gamedir=, -registry=).
void SetEngineCommandLine(const std::vector<std::string>& Arguments)
{
	// The program's name takes the first place, as in a real argv. The other pointers borrow from
	// Arguments, which must outlive the call.
	std::vector<const char*> ArgV = {"KorvaneGame"};
	for (const std::string& Argument : Arguments) { ArgV.push_back(Argument.c_str()); }
	FCommandLine::BuildFromArgV(static_cast<int32>(ArgV.size()), ArgV.data());
}

std::string ContentPath(const std::string& Given, const char* Default)
{
	// A given path is used as it stands; only the default is placed under the game directory.
	return Given.empty() ? (FPaths::GameDir() + FString::FromUtf8(Default)).ToUtf8() : Given;
}

// The pace on a terminal unless -speed says otherwise: an eight-minute match
// in sixteen seconds.
constexpr double TerminalSpeed = 30.0;

// Holds each frame back until the real time at which its match time falls
// at the chosen speed, so that a person watching can follow the match.
class FMatchPacer
{
public:
	explicit FMatchPacer(double InSpeed) : Speed(InSpeed), Start(std::chrono::steady_clock::now()) {}

	void WaitFor(double MatchTime) const
	{
		// A speed of zero or less means no waiting at all.
		if (Speed <= 0.0) { return; }
		// Each due time is counted from Start and not from the last frame: at speed 30, match time
		// 240 falls 8 seconds after the start. A slow frame is therefore caught up by the next
		// ones and does not delay the whole match.
		const std::chrono::duration<double> Due(MatchTime / Speed);
		std::this_thread::sleep_until(Start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(Due));
	}

private:
	const double Speed;
	const std::chrono::steady_clock::time_point Start;
};

uint32_t SeedFromClock()
{
	const auto Ticks = std::chrono::system_clock::now().time_since_epoch().count();
	return static_cast<uint32_t>(Ticks ^ (Ticks >> 32));
}

std::string DescribeMatch(const FMatchSetup& Setup)
{
	const FMatchOptions& Options = Setup.Options;
	// Indexed by the Display value, so the texts must keep the order of that enum.
	static const char* const Displays[] = {"no headset", "Rift headsets", "Vive headsets"};
	return std::to_string(Options.NumPlayers) + (Options.NumPlayers == 1 ? " player" : " players") + ", " +
		(Options.bListenServer ? "listen server" : "dedicated server") + ", " + Displays[static_cast<int>(Options.Display)] +
		(Options.bTreadmill ? ", treadmill for player 1" : "") + "; map " + Setup.Map.Name + " (" + std::to_string(Setup.Map.Starts.size()) +
		" starts); seed " + std::to_string(Setup.Seed);
}

int PlayMatch(const FMatchSetup& Setup, std::FILE* Out, std::FILE* Err)
{
	const bool bTerminal = ::isatty(::fileno(Out)) == 1;
	FMatchReport Report(Out, Setup.Options.bQuiet, bTerminal);
	FMatchEvents Events;
	// The callback refers to Report, which is declared before Events and so outlives it. It is set
	// before the match is built, so that no event is missed.
	Events.OnEvent = [&Report](double Time, const std::string& Text) { Report.Event(Time, Text); };
	Report.Line("Korvane: " + DescribeMatch(Setup) + " (replay with -seed=" + std::to_string(Setup.Seed) + ")");
	FKorvaneMatch Match(Setup, Events);
	std::string Error;
	int ExitCode = 0;
	if (!Match.Start(Error, ExitCode))
	{
		std::fprintf(Err, "KorvaneGame: %s\n", Error.c_str());
		return ExitCode;
	}
	const FMatchPlans& Plans = Match.GetPlans();
	Report.Line("Waves: " + Plans.WavesFile + ", variation " + std::to_string(Plans.Variation) + " of " + std::to_string(Plans.NumVariations) +
		" (" + std::to_string(Plans.Waves.size()) + " waves, sent again from the first when the last is out)");
	// The pacer's clock starts here, after the match has started, so the time spent on starting is
	// not counted as play. Without -speed only a terminal that is not quiet is paced; output to a
	// file or pipe runs at full speed.
	const FMatchPacer Pacer(Setup.Options.Speed.value_or(bTerminal && !Setup.Options.bQuiet ? TerminalSpeed : 0.0));
	PlayToTheEnd(Match, [&] {
		const double MatchTime = Match.GetMatchTime();
		if (Report.IsProgressDue(MatchTime)) { Report.Progress(Match.GetProgress()); }
		Pacer.WaitFor(MatchTime);
	});
	Report.Scoreboard(Match.GetResult());
	return 0;
}
}

std::string LoadProjectModules()
{
	std::string Loaded;
	for (const FName& Name : FModuleManager::Get().GetRegisteredModuleNames())
	{
		// Only modules that did load are named in the answer.
		if (FModuleManager::Get().LoadModule(Name)) { Loaded += (Loaded.empty() ? "" : ", ") + Name.ToString().ToUtf8(); }
	}
	return Loaded;
}

bool MakeMatchSetup(const FMatchOptions& Options, FMatchSetup& OutSetup, std::string& OutError)
{
	OutSetup.Options = Options;
	OutSetup.MapPath = ContentPath(Options.MapFile, "Content/Maps/Arena.ini");
	OutSetup.WavesPath = ContentPath(Options.WavesFile, "Content/Waves/Default.xml");
	// The seed is kept in the setup, drawn or given, so that the match's first line can print it
	// for a replay.
	OutSetup.Seed = Options.Seed.value_or(SeedFromClock());
	// Only the map is read here. The waves path is just stored, so success says nothing about that
	// file.
	return LoadArenaMapFile(OutSetup.MapPath, OutSetup.Map, OutError);
}

void PlayToTheEnd(FKorvaneMatch& Match, const std::function<void()>& AfterFrame)
{
	// The test comes first, so a match that is already over gets no step and no AfterFrame call.
	while (!Match.IsOver())
	{
		Match.Step();
		if (AfterFrame) { AfterFrame(); }
	}
}

int RunKorvaneGame(const std::vector<std::string>& Arguments, std::FILE* Out, std::FILE* Err)
{
	const FMatchOptionsResult Parsed = ParseMatchOptions(Arguments);
	if (!Parsed.IsValid())
	{
		std::fprintf(Err, "KorvaneGame: %s\nRun KorvaneGame -help for the options.\n", Parsed.Error.c_str());
		return 2;
	}
	// Bad options and -help are answered before the engine is started.
	if (Parsed.Options.bHelp)
	{
		std::fputs(GetMatchOptionsHelp().c_str(), Out);
		return 0;
	}
	SetEngineCommandLine(Arguments);
	FEngineLoop::PreInit();
	// The engine refuses a project whose name does not match the game module
	// compiled into it.
	if (!FString(FApp::GetGameName()).Equals(FString(ProjectName)))
	{
		std::fprintf(Err, "KorvaneGame: the compiled-in game is %s, not %s\n", FString(FApp::GetGameName()).ToUtf8().c_str(), FString(ProjectName).ToUtf8().c_str());
		return 1;
	}
	if (Parsed.Options.bDumpReflection)
	{
		std::fprintf(Out, "%s\n", DumpReflectionAsJson().ToUtf8().c_str());
		return 0;
	}
	FMatchSetup Setup;
	std::string Error;
	if (!MakeMatchSetup(Parsed.Options, Setup, Error))
	{
		std::fprintf(Err, "KorvaneGame: %s\n", Error.c_str());
		return 1;
	}
	const std::string Modules = LoadProjectModules();
	if (!Setup.Options.bQuiet) { std::fprintf(Out, "Loaded modules: %s\n", Modules.c_str()); }
	const int ExitCode = PlayMatch(Setup, Out, Err);
	// The match is local to PlayMatch and is gone by now, so the modules are unloaded after its
	// last use, also when it failed to start.
	FModuleManager::Get().UnloadModulesAtShutdown();
	return ExitCode;
}
