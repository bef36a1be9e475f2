/*
 * Turns the text of an arena map into an FArenaMap, or into one error message. The INI parser
 * first splits the text into sections and entries; ReadSection then hands each section to the
 * reader for the map or for a player start, which checks the values and fills the map. Reading
 * stops at the first error. OutMap may then hold what was read before it, so callers can use it
 * only after a true result.
 */
#include "ArenaMap.h"

#include "IniText.h"
#include "TextFile.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <set>

namespace
{
const std::string StartSectionPrefix = "PlayerStart.";
// A map is a hand-written file of a few dozen starts; anything far larger
// is not an arena.
constexpr size_t MaxStarts = 256;
constexpr double MaxCoordinate = 1.0e7;

std::string AtLine(int Line, const std::string& Message)
{
	return std::to_string(Line) + ": " + Message;
}

// The whole text must be a number: "12abc", a leading space or a leading '+' fails. from_chars
// also reads "inf" and "nan", hence the isfinite test. Limit itself is allowed, with either sign.
// OutValue may have been written even when the answer is false.
bool ReadNumber(const std::string& Text, double Limit, double& OutValue)
{
	const char* End = Text.data() + Text.size();
	const auto [Stop, Error] = std::from_chars(Text.data(), End, OutValue);
	return !Text.empty() && Error == std::errc() && Stop == End && std::isfinite(OutValue) && std::fabs(OutValue) <= Limit;
}

// "(X=1,Y=2,Z=3)", the engine's text form of a vector; every axis is needed.
bool ReadLocation(const std::string& Text, double (&OutLocation)[3])
{
	// front() and back() need a non-empty string, so the size is tested first. "()" passes here
	// and fails below, as its one empty part has no '='.
	if (Text.size() < 2 || Text.front() != '(' || Text.back() != ')') { return false; }
	const std::string Body = Text.substr(1, Text.size() - 2);
	bool bSeen[3] = {false, false, false};
	size_t Start = 0;
	// The <= makes a trailing comma an error: for "X=1," Start becomes 4, the body's size, and the
	// empty part found there has no '='.
	while (Start <= Body.size())
	{
		const size_t Comma = Body.find(',', Start);
		const std::string Part = Body.substr(Start, Comma == std::string::npos ? std::string::npos : Comma - Start);
		const size_t Equals = Part.find('=');
		if (Equals == std::string::npos) { return false; }
		std::string Axis = Part.substr(0, Equals);
		std::string Value = Part.substr(Equals + 1);
		// On text of spaces alone find_first_not_of gives npos and the first erase empties the
		// string; npos + 1 in the second then wraps to 0, which is valid on an empty string.
		Axis.erase(0, Axis.find_first_not_of(' '));
		Axis.erase(Axis.find_last_not_of(' ') + 1);
		Value.erase(0, Value.find_first_not_of(' '));
		Value.erase(Value.find_last_not_of(' ') + 1);
		const int Index = Axis == "X" || Axis == "x" ? 0 : Axis == "Y" || Axis == "y" ? 1 : Axis == "Z" || Axis == "z" ? 2 : -1;
		// Axes may come in any order, but not twice. Numbers go straight into OutLocation, so a
		// later failure leaves the earlier axes changed.
		if (Index < 0 || bSeen[Index] || !ReadNumber(Value, MaxCoordinate, OutLocation[Index])) { return false; }
		bSeen[Index] = true;
		if (Comma == std::string::npos) { break; }
		Start = Comma + 1;
	}
	return bSeen[0] && bSeen[1] && bSeen[2];
}

bool ReadMapSection(const FIniSection& Section, FArenaMap& OutMap, std::string& OutError)
{
	for (const FIniEntry& Entry : Section.Entries)
	{
		// "+Name=" is refused like an unknown key. Should Entries hold Name twice, the last one
		// wins.
		if (Entry.Key != "Name" || Entry.bArrayAdd)
		{
			OutError = AtLine(Entry.Line, "unknown key '" + Entry.Key + "' in [Map] (known: Name)");
			return false;
		}
		if (Entry.Value.empty())
		{
			OutError = AtLine(Entry.Line, "the map's Name is empty");
			return false;
		}
		OutMap.Name = Entry.Value;
	}
	return true;
}

bool ReadStartEntry(const FIniEntry& Entry, FArenaStart& Start, std::string& OutError)
{
	// List entries are dealt with first, so the keys below can take Entry as a plain assignment.
	// "Tags=" without the '+' passes both tests and ends as an unknown key.
	if (Entry.Key == "Tags" && Entry.bArrayAdd)
	{
		if (Entry.Value.empty())
		{
			OutError = AtLine(Entry.Line, "empty tag");
			return false;
		}
		Start.Tags.push_back(Entry.Value);
		return true;
	}
	if (Entry.bArrayAdd)
	{
		OutError = AtLine(Entry.Line, "only Tags is a list (+Tags=...); '" + Entry.Key + "' is not");
		return false;
	}
	if (Entry.Key == "Location")
	{
		if (ReadLocation(Entry.Value, Start.Location)) { return true; }
		OutError = AtLine(Entry.Line, "bad Location '" + Entry.Value + "': expected (X=..,Y=..,Z=..) within 10000000");
		return false;
	}
	if (Entry.Key == "Yaw")
	{
		if (ReadNumber(Entry.Value, 360.0, Start.Yaw)) { return true; }
		OutError = AtLine(Entry.Line, "bad Yaw '" + Entry.Value + "': expected degrees from -360 to 360");
		return false;
	}
	if (Entry.Key == "Pawn")
	{
		Start.PawnClass = Entry.Value;
		if (!Start.PawnClass.empty()) { return true; }
		OutError = AtLine(Entry.Line, "empty Pawn class");
		return false;
	}
	OutError = AtLine(Entry.Line, "unknown key '" + Entry.Key + "' in a player start (known: Location, Yaw, +Tags, Pawn)");
	return false;
}

bool ReadStartSection(const FIniSection& Section, FArenaMap& OutMap, std::string& OutError)
{
	FArenaStart Start;
	Start.Name = Section.Name.substr(StartSectionPrefix.size());
	Start.Line = Section.Line;
	bool bHasLocation = false;
	for (const FIniEntry& Entry : Section.Entries)
	{
		if (!ReadStartEntry(Entry, Start, OutError)) { return false; }
		// Presence needs its own flag, because (0,0,0) is both the default and a valid place. Yaw
		// and Tags may be left out.
		bHasLocation |= Entry.Key == "Location";
	}
	if (!bHasLocation || Start.PawnClass.empty())
	{
		OutError = AtLine(Section.Line, "player start '" + Start.Name + "' needs a Location and a Pawn");
		return false;
	}
	// Added only when complete, so Starts never holds a half-read start.
	OutMap.Starts.push_back(Start);
	return true;
}

bool IsValidStartName(const std::string& Name)
{
	if (Name.empty()) { return false; }
	for (const char Character : Name)
	{
		// isalnum is undefined for negative values, which a plain char can have for bytes above
		// 127.
		if (!std::isalnum(static_cast<unsigned char>(Character)) && Character != '_') { return false; }
	}
	return true;
}

bool ReadSection(const FIniSection& Section, std::set<std::string>& SeenStarts, FArenaMap& OutMap, std::string& OutError)
{
	if (Section.Name == "Map") { return ReadMapSection(Section, OutMap, OutError); }
	// compare also copes with a name shorter than the prefix: it takes the characters there are
	// and finds them different.
	if (Section.Name.compare(0, StartSectionPrefix.size(), StartSectionPrefix) != 0)
	{
		OutError = AtLine(Section.Line, "unknown section [" + Section.Name + "] (known: [Map], [PlayerStart.<Name>])");
		return false;
	}
	const std::string Name = Section.Name.substr(StartSectionPrefix.size());
	if (!IsValidStartName(Name))
	{
		OutError = AtLine(Section.Line, "a player start's name is letters, digits and '_': '" + Name + "'");
		return false;
	}
	if (!SeenStarts.insert(Name).second)
	{
		OutError = AtLine(Section.Line, "a second player start named '" + Name + "'");
		return false;
	}
	// Tested before the start is added: 256 starts are accepted, and the section of the 257th is
	// refused.
	if (OutMap.Starts.size() == MaxStarts)
	{
		OutError = AtLine(Section.Line, "more than " + std::to_string(MaxStarts) + " player starts");
		return false;
	}
	return ReadStartSection(Section, OutMap, OutError);
}
}

bool ParseArenaMap(const std::string& Text, FArenaMap& OutMap, std::string& OutError)
{
	OutMap = FArenaMap();
	FIniText Ini;
	int ErrorLine = 0;
	if (!ParseIniText(Text, Ini, ErrorLine, OutError))
	{
		OutError = AtLine(ErrorLine, OutError);
		return false;
	}
	std::set<std::string> SeenStarts;
	for (const FIniSection& Section : Ini.Sections)
	{
		if (!ReadSection(Section, SeenStarts, OutMap, OutError)) { return false; }
	}
	if (OutMap.Starts.empty())
	{
		OutError = "the map has no [PlayerStart.<Name>] section";
		return false;
	}
	// [Map] is optional, so a map without a Name gets this one; a Name written but left empty has
	// already failed in ReadMapSection.
	if (OutMap.Name.empty()) { OutMap.Name = "Arena"; }
	return true;
}

bool LoadArenaMapFile(const std::string& Path, FArenaMap& OutMap, std::string& OutError)
{
	std::string Text;
	// The text is parsed only if the file could be read; either step leaves its message in
	// OutError for the path to be put in front, as in "path:12: empty tag".
	if (!ReadSmallTextFile(Path, Text, OutError) || !ParseArenaMap(Text, OutMap, OutError))
	{
		OutError = Path + ":" + OutError;
		return false;
	}
	return true;
}
