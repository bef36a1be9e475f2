#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What a run of the headless game is asked to do, read from its command
// line. Paths are kept as given; the match resolves them against the game
// directory.
struct FMatchOptions
{
	enum class EDisplay
	{
		None,
		Rift,
		Vive,
	};

	int32_t NumPlayers = 4;
	bool bListenServer = false;
	EDisplay Display = EDisplay::None;
	std::string MapFile;
	std::string WavesFile;
	int32_t Variation = 1;
	// Seconds of play until the scoring; none: the game mode's limit.
	std::optional<double> TimeLimitSeconds;
	// None: drawn from the clock, and printed so that the match can be replayed.
	std::optional<uint32_t> Seed;
	// Match seconds played per real second; 0 plays as fast as the machine
	// can. None: paced on a terminal, so that a person can follow it, and
	// unpaced when the output goes to a file or a pipe.
	std::optional<double> Speed;
	bool bTreadmill = false;
	bool bQuiet = false;
	bool bHelp = false;
	bool bDumpReflection = false;
};

// The outcome of reading a command line: the options, or the one reason it
// was refused.
struct FMatchOptionsResult
{
	FMatchOptions Options;
	std::string Error;
	bool IsValid() const { return Error.empty(); }
};

// Reads the arguments after the program name. Options are "-name" or
// "-name=value", names compared ignoring case; the engine's own settings
// (-gamedir=, -registry=) are accepted and left to the engine.
FMatchOptionsResult ParseMatchOptions(const std::vector<std::string>& Arguments);

// The text of -help: every option with its values and default.
std::string GetMatchOptionsHelp();
