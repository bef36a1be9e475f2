/*
 * Turns command-line arguments into FMatchOptions by way of a table of rules. ParseMatchOptions
 * hands the arguments one by one to ApplyArgument, which splits off the name, finds its rule,
 * checks that a value is present exactly when the rule wants one, and runs the rule's handler on
 * the shared options. Error texts travel back as strings, and an empty one means success. The
 * first error ends the parsing; a repeated option overwrites the earlier value.
 */
#include "MatchOptions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <map>

namespace
{
// The longest match the program plays: a day of match time.
constexpr double MaxTimeLimitSeconds = 86400.0;
// Faster than this, no frame could be shown before the next one is played.
constexpr double MaxSpeed = 10000.0;

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold for non-ASCII bytes.
std::string ToLower(std::string Text)
{
	std::transform(Text.begin(), Text.end(), Text.begin(), [](unsigned char Character) { return static_cast<char>(std::tolower(Character)); });
	return Text;
}

// The whole text as a decimal integer; nothing else (no sign for unsigned
// targets, no trailing characters) passes.
template <typename IntType>
std::optional<IntType> ReadWholeInteger(const std::string& Text)
{
	IntType Value{};
	const char* End = Text.data() + Text.size();
	const auto [Stop, Error] = std::from_chars(Text.data(), End, Value);
	// A number too large for the type sets Error, and trailing text leaves Stop short of End:
	// "12x" stops at the x and is refused.
	if (Text.empty() || Error != std::errc() || Stop != End) { return std::nullopt; }
	return Value;
}

// Accepts fractions and exponents, so "1e3" reads as 1000.
std::optional<double> ReadWholeNumber(const std::string& Text)
{
	double Value = 0.0;
	const char* End = Text.data() + Text.size();
	const auto [Stop, Error] = std::from_chars(Text.data(), End, Value);
	// from_chars also reads "inf" and "nan" as numbers; the isfinite test refuses them, as a NaN
	// would slip through the callers' range comparisons.
	if (Text.empty() || Error != std::errc() || Stop != End || !std::isfinite(Value)) { return std::nullopt; }
	return Value;
}

// One option: whether it takes a value, and how that value is stored. A
// handler answers an error text, empty when the value was taken.
struct FOptionRule
{
	bool bTakesValue = false;
	// Writes to the options only once the value has passed its checks. A rule without a value gets
	// an empty string.
	std::function<std::string(FMatchOptions&, const std::string&)> Apply;
};

// For example: bad value '3' for -players: expected 1, 2 or 4.
std::string BadValue(const std::string& Name, const std::string& Value, const char* Expected)
{
	return "bad value '" + Value + "' for -" + Name + ": expected " + Expected;
}

// Built once, on the first call, and shared afterwards, so an iterator from one call can be
// compared with end() from another. Keys must be lower case, because ApplyArgument lowers the name
// before it looks it up.
const std::map<std::string, FOptionRule>& GetOptionRules()
{
	static const std::map<std::string, FOptionRule> Rules = {
		{"players", {true, [](FMatchOptions& Options, const std::string& Value) -> std::string {
			 const std::optional<int32_t> Players = ReadWholeInteger<int32_t>(Value);
			 if (!Players || (*Players != 1 && *Players != 2 && *Players != 4)) { return BadValue("players", Value, "1, 2 or 4"); }
			 Options.NumPlayers = *Players;
			 return {};
		 }}},
		{"listen", {false, [](FMatchOptions& Options, const std::string&) -> std::string {
			 Options.bListenServer = true;
			 return {};
		 }}},
		{"hmd", {true, [](FMatchOptions& Options, const std::string& Value) -> std::string {
			 // Lowered like the names, so "Vive" and "vive" mean the same.
			 const std::string Kind = ToLower(Value);
			 if (Kind == "none") { Options.Display = FMatchOptions::EDisplay::None; }
			 else if (Kind == "rift") { Options.Display = FMatchOptions::EDisplay::Rift; }
			 else if (Kind == "vive") { Options.Display = FMatchOptions::EDisplay::Vive; }
			 else { return BadValue("hmd", Value, "none, rift or vive"); }
			 return {};
		 }}},
		{"map", {true, [](FMatchOptions& Options, const std::string& Value) -> std::string {
			 // "-map=" has its equals sign and so passes ApplyArgument's test for a value; the
			 // empty text has to be caught here.
			 if (Value.empty()) { return BadValue("map", Value, "a file"); }
			 Options.MapFile = Value;
			 return {};
		 }}},
		{"waves", {true, [](FMatchOptions& Options, const std::string& Value) -> std::string {
			 if (Value.empty()) { return BadValue("waves", Value, "a file"); }
			 Options.WavesFile = Value;
			 return {};
		 }}},
		{"variation", {true, [](FMatchOptions& Options, const std::string& Value) -> std::string {
			 const std::optional<int32_t> Variation = ReadWholeInteger<int32_t>(Value);
			 // Only the lower bound can be checked here. How many variations exist is known once
			 // the wave file is read, and FKorvaneMatch::Start then reports a bad choice with exit
			 // code 2.
			 if (!Variation || *Variation < 1) { return BadValue("variation", Value, "a whole number from 1"); }
			 Options.Variation = *Variation;
			 return {};
		 }}},
		{"time", {true, [](FMatchOptions& Options, const std::string& Value) -> std::string {
			 const std::optional<double> Seconds = ReadWholeNumber(Value);
			 // 0 is refused because the match settings use it for the game mode's own limit. The
			 // 86400 in the message repeats MaxTimeLimitSeconds and must change with it.
			 if (!Seconds || *Seconds <= 0.0 || *Seconds > MaxTimeLimitSeconds) { return BadValue("time", Value, "seconds above 0, at most 86400"); }
			 Options.TimeLimitSeconds = *Seconds;
			 return {};
		 }}},
		{"seed", {true, [](FMatchOptions& Options, const std::string& Value) -> std::string {
			 // Reading into an unsigned 32-bit type sets the range: "-1" and "4294967296" both
			 // fail to parse.
			 const std::optional<uint32_t> Seed = ReadWholeInteger<uint32_t>(Value);
			 if (!Seed) { return BadValue("seed", Value, "a whole number from 0 to 4294967295"); }
			 Options.Seed = *Seed;
			 return {};
		 }}},
		{"speed", {true, [](FMatchOptions& Options, const std::string& Value) -> std::string {
			 const std::optional<double> Speed = ReadWholeNumber(Value);
			 // Unlike the time, 0 is a valid speed and means no pacing. The 10000 in the message
			 // repeats MaxSpeed.
			 if (!Speed || *Speed < 0.0 || *Speed > MaxSpeed) { return BadValue("speed", Value, "match seconds per second from 0 to 10000"); }
			 Options.Speed = *Speed;
			 return {};
		 }}},
		{"treadmill", {false, [](FMatchOptions& Options, const std::string&) -> std::string {
			 Options.bTreadmill = true;
			 return {};
		 }}},
		{"quiet", {false, [](FMatchOptions& Options, const std::string&) -> std::string {
			 Options.bQuiet = true;
			 return {};
		 }}},
		{"help", {false, [](FMatchOptions& Options, const std::string&) -> std::string {
			 Options.bHelp = true;
			 return {};
		 }}},
		{"dumpreflection", {false, [](FMatchOptions& Options, const std::string&) -> std::string {
			 Options.bDumpReflection = true;
			 return {};
		 }}},
		// Read by the engine itself from the command line.
		{"gamedir", {true, [](FMatchOptions&, const std::string& Value) -> std::string {
			 // The value is checked for being there but not stored, since FMatchOptions has no
			 // field for it. Without this rule the argument would be refused as unknown.
			 return Value.empty() ? BadValue("gamedir", Value, "a folder") : std::string();
		 }}},
		{"registry", {true, [](FMatchOptions&, const std::string& Value) -> std::string {
			 return Value.empty() ? BadValue("registry", Value, "a file") : std::string();
		 }}},
	};
	return Rules;
}

// Takes "-Time=90" apart into the name "time" and the value "90", then runs the rule for "time".
// Returns the error text, or an empty string when the option was applied.
std::string ApplyArgument(FMatchOptions& Options, const std::string& Argument)
{
	// The size test comes first, so an empty argument is refused before its first character is
	// read; a lone "-" fails it too.
	if (Argument.size() < 2 || Argument[0] != '-') { return "unexpected argument '" + Argument + "' (options start with -)"; }
	const size_t Equals = Argument.find('=');
	// Only one dash is removed, so "--help" looks up "-help" and is reported as unknown.
	const std::string Name = ToLower(Argument.substr(1, Equals == std::string::npos ? std::string::npos : Equals - 1));
	const auto Rule = GetOptionRules().find(Name);
	if (Rule == GetOptionRules().end()) { return "unknown option -" + Name; }
	if (Rule->second.bTakesValue && Equals == std::string::npos) { return "-" + Name + " needs a value (-" + Name + "=...)"; }
	// The equals sign alone is enough to be refused: "-quiet=" fails although nothing follows it.
	if (!Rule->second.bTakesValue && Equals != std::string::npos) { return "-" + Name + " takes no value"; }
	// The split is at the first equals sign, so a value may contain more of them: "-map=a=b.ini"
	// names the file "a=b.ini".
	return Rule->second.Apply(Options, Equals == std::string::npos ? std::string() : Argument.substr(Equals + 1));
}
}

// No arguments give the defaults. After an error the options still hold what the earlier arguments
// set, so callers must check IsValid() before using them.
FMatchOptionsResult ParseMatchOptions(const std::vector<std::string>& Arguments)
{
	FMatchOptionsResult Result;
	for (const std::string& Argument : Arguments)
	{
		Result.Error = ApplyArgument(Result.Options, Argument);
		if (!Result.IsValid()) { return Result; }
	}
	return Result;
}

// This text is kept by hand beside the rule table and the defaults in FMatchOptions; a new option
// or a changed default has to be entered here as well.
std::string GetMatchOptionsHelp()
{
	return "Usage: KorvaneGame [options]\n"
		   "Plays one headless match: a server and one client world per player over the\n"
		   "simulated network, from login to the thanks screen, then prints the scoreboard.\n"
		   "\n"
		   "  -players=N        1, 2 or 4 players (default 4)\n"
		   "  -listen           a listen server whose own player is player 1 (default: dedicated)\n"
		   "  -hmd=KIND         display of every player's machine: none, rift or vive (default none)\n"
		   "  -map=FILE         the arena's player starts (default Content/Maps/Arena.ini)\n"
		   "  -waves=FILE       enemy waves (default Content/Waves/Default.xml)\n"
		   "  -variation=N      which wave variation of the file to play (default 1)\n"
		   "  -time=SECONDS     seconds of play until the scoring (default: the game mode's limit)\n"
		   "  -seed=N           seed of every random draw; the same seed replays the match\n"
		   "                    (default: from the clock, printed)\n"
		   "  -speed=X          match seconds played per real second; 0 as fast as it goes\n"
		   "                    (default: 30 on a terminal without -quiet, otherwise 0)\n"
		   "  -treadmill        a virtual treadmill walks player 1\n"
		   "  -quiet            print only the scoreboard\n"
		   "  -gamedir=FOLDER   game directory: content is read and records written under it\n"
		   "                    (default: the working directory)\n"
		   "  -registry=FILE    the registry stand-in's file (treadmill settings)\n"
		   "  -dumpreflection   print every reflected package as JSON and exit\n"
		   "  -help             this text\n"
		   "\n"
		   "Exit codes: 0 the match was played, 1 a content file could not be read,\n"
		   "2 a bad command line.\n";
}
