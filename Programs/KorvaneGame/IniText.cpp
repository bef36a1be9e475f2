/*
 * Reads ini text in one pass: the text is split into lines, each line is trimmed, and its first
 * character decides whether it is skipped, opens a section or is parsed as an entry. Entries go to
 * the section opened last. The first bad line ends the reading, with its number and the reason
 * handed back.
 */
#include "IniText.h"

namespace
{
std::string Trim(const std::string& Text)
{
	// The carriage return is trimmed too, so lines ending in CR LF read like those ending in LF.
	const size_t First = Text.find_first_not_of(" \t\r");
	if (First == std::string::npos) { return std::string(); }
	const size_t Last = Text.find_last_not_of(" \t\r");
	return Text.substr(First, Last - First + 1);
}

std::vector<std::string> SplitLines(const std::string& Text)
{
	std::vector<std::string> Lines;
	size_t Start = 0;
	// A UTF-8 byte-order mark is not part of the first line.
	if (Text.compare(0, 3, "\xEF\xBB\xBF") == 0) { Start = 3; }
	while (Start <= Text.size())
	{
		// Text that ends in a newline yields one more, empty line, which the parser skips.
		const size_t End = Text.find('\n', Start);
		Lines.push_back(Text.substr(Start, End == std::string::npos ? std::string::npos : End - Start));
		if (End == std::string::npos) { break; }
		Start = End + 1;
	}
	return Lines;
}

bool ParseSectionLine(const std::string& Line, FIniSection& OutSection, std::string& OutError)
{
	if (Line.back() != ']')
	{
		OutError = "a section name must end with ']'";
		return false;
	}
	// The line starts with '[' and ends with ']', so it has at least two characters and the length
	// cannot wrap below zero.
	OutSection.Name = Trim(Line.substr(1, Line.size() - 2));
	if (OutSection.Name.empty())
	{
		OutError = "empty section name";
		return false;
	}
	return true;
}

bool ParseEntryLine(const std::string& Line, FIniEntry& OutEntry, std::string& OutError)
{
	// Only the first '=' divides, so "+Key=A=B" gives the array entry Key with the value "A=B". An
	// empty value is allowed.
	const size_t Equals = Line.find('=');
	if (Equals == std::string::npos)
	{
		OutError = "expected Key=Value, a [Section] or a ; comment";
		return false;
	}
	std::string Key = Trim(Line.substr(0, Equals));
	OutEntry.bArrayAdd = !Key.empty() && Key[0] == '+';
	if (OutEntry.bArrayAdd) { Key = Trim(Key.substr(1)); }
	if (Key.empty())
	{
		OutError = "an entry needs a key before '='";
		return false;
	}
	OutEntry.Key = Key;
	OutEntry.Value = Trim(Line.substr(Equals + 1));
	return true;
}
}

bool ParseIniText(const std::string& Text, FIniText& OutIni, int& OutErrorLine, std::string& OutError)
{
	OutIni.Sections.clear();
	const std::vector<std::string> Lines = SplitLines(Text);
	for (size_t Index = 0; Index < Lines.size(); ++Index)
	{
		const std::string Line = Trim(Lines[Index]);
		const int LineNumber = static_cast<int>(Index) + 1;
		// Set before parsing, so every failure below already carries its line number; success
		// resets it to 0.
		OutErrorLine = LineNumber;
		if (Line.empty() || Line[0] == ';' || Line[0] == '#') { continue; }
		if (Line[0] == '[')
		{
			FIniSection Section;
			Section.Line = LineNumber;
			if (!ParseSectionLine(Line, Section, OutError)) { return false; }
			OutIni.Sections.push_back(Section);
			continue;
		}
		FIniEntry Entry;
		Entry.Line = LineNumber;
		if (!ParseEntryLine(Line, Entry, OutError)) { return false; }
		if (OutIni.Sections.empty())
		{
			OutError = "an entry before the first [Section]";
			return false;
		}
		OutIni.Sections.back().Entries.push_back(Entry);
	}
	OutErrorLine = 0;
	return true;
}
