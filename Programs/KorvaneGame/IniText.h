#pragma once

#include <string>
#include <vector>

// A text in the engine's ini syntax, read into its sections in file order:
//   ; a comment
//   [Section]
//   Key=Value
//   +Key=Value      (an array entry)
// Blank lines and comments (";" or "#" first) are skipped; keys and values
// are trimmed. Every entry keeps the line it came from, for error texts.
struct FIniEntry
{
	std::string Key;
	std::string Value;
	bool bArrayAdd = false;
	int Line = 0;
};

struct FIniSection
{
	std::string Name;
	int Line = 0;
	std::vector<FIniEntry> Entries;
};

struct FIniText
{
	std::vector<FIniSection> Sections;
};

// False, with the line number and what is wrong, for a line that is
// neither a section, an entry nor a comment, or an entry before any section.
bool ParseIniText(const std::string& Text, FIniText& OutIni, int& OutErrorLine, std::string& OutError);
