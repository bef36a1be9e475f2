/*
 * Turns registry text into keys and values in a store. ParseText cuts the text into trimmed lines
 * and ParseLine sorts them by first character: a key line sets CurrentKey, and the value lines
 * after it are stored under that key. A value is built in a local and reaches the store only when
 * its whole line has parsed, so a bad line leaves an earlier value of the same name in place.
 */
#include "RegistryTextParser.h"

#include "AsciiText.h"

namespace
{
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view RootPrefix = "HKEY_CURRENT_USER";

std::string_view Trim(std::string_view Text)
{
	while (!Text.empty() && (Text.front() == ' ' || Text.front() == '\t'))
	{
		Text.remove_prefix(1);
	}
	// The carriage return is trimmed at the back only, which takes care of lines ending in CR LF.
	while (!Text.empty() && (Text.back() == ' ' || Text.back() == '\t' || Text.back() == '\r'))
	{
		Text.remove_suffix(1);
	}
	return Text;
}

// Reads a quoted text at the front of Rest (which starts with a quote) and
// leaves Rest just after the closing quote. False when the quote is not closed.
bool ReadQuoted(std::string_view& Rest, std::string& OutText)
{
	OutText.clear();
	size_t Index = 1;
	while (Index < Rest.size())
	{
		const char Character = Rest[Index];
		if (Character == '"')
		{
			Rest.remove_prefix(Index + 1);
			return true;
		}
		// A backslash escapes only a quote or another backslash and otherwise stands for itself,
		// so both "C:\\Games" and "C:\Games" give C:\Games. An escaped quote does not close the
		// text.
		if (Character == '\\' && Index + 1 < Rest.size() && (Rest[Index + 1] == '"' || Rest[Index + 1] == '\\'))
		{
			OutText.push_back(Rest[Index + 1]);
			Index += 2;
			continue;
		}
		OutText.push_back(Character);
		++Index;
	}
	return false;
}

// "30,00,2e": one or two hex digits per byte, comma-separated; empty is no bytes.
bool ParseHexBytes(std::string_view List, TArray<uint8>& OutBytes)
{
	OutBytes.Reset();
	List = Trim(List);
	if (List.empty())
	{
		return true;
	}
	while (true)
	{
		const size_t Comma = List.find(',');
		const std::string_view Item = Trim(List.substr(0, Comma));
		uint32 Byte = 0;
		// An empty item fails too, so "30,,2e" and a trailing comma as in "30,00," reject the
		// whole list.
		if (!FAsciiText::ParseHex(Item, 2, Byte))
		{
			return false;
		}
		OutBytes.Add(static_cast<uint8>(Byte));
		if (Comma == std::string_view::npos)
		{
			return true;
		}
		List.remove_prefix(Comma + 1);
	}
}

// The N of "hex(N)": one to eight hex digits.
bool ParseHexType(std::string_view Digits, DWORD& OutType)
{
	return FAsciiText::ParseHex(Digits, 8, OutType);
}

// Text values hold UTF-16LE code units and a terminating NUL character.
void AppendUtf16LittleEndian(const FString& Text, TArray<uint8>& OutBytes)
{
	OutBytes.Reset();
	OutBytes.Reserve((Text.Len() + 1) * 2);
	for (const TCHAR Unit : Text)
	{
		// Low byte first: 'A' (0x41) becomes 41 00. With the terminator, "Hi" takes (2 + 1) * 2 =
		// 6 bytes.
		OutBytes.Add(static_cast<uint8>(Unit & 0xFF));
		OutBytes.Add(static_cast<uint8>(Unit >> 8));
	}
	OutBytes.Add(0);
	OutBytes.Add(0);
}
}

void FRegistryTextParser::ParseText(std::string_view Text)
{
	if (Text.substr(0, ByteOrderMark.size()) == ByteOrderMark)
	{
		Text.remove_prefix(ByteOrderMark.size());
	}
	while (!Text.empty())
	{
		const size_t End = Text.find('\n');
		ParseLine(Trim(Text.substr(0, End)));
		// Must leave the loop here on a last line without a newline: End + 1 would wrap to 0 and
		// the same text would be parsed forever.
		if (End == std::string_view::npos)
		{
			break;
		}
		Text.remove_prefix(End + 1);
	}
}

void FRegistryTextParser::ParseLine(std::string_view Line)
{
	if (Line.empty() || Line.front() == ';' || Line.front() == '#')
	{
		return;
	}
	if (Line.front() == '[')
	{
		ParseKeyLine(Line);
		return;
	}
	ParseValueLine(Line);
}

void FRegistryTextParser::ParseKeyLine(std::string_view Line)
{
	CurrentKey.reset();
	if (Line.size() < 2 || Line.back() != ']')
	{
		return;
	}
	std::string_view Path = Trim(Line.substr(1, Line.size() - 2));
	// The root name is dropped only as a whole component: HKEY_CURRENT_USER\Software becomes
	// \Software, whose leading backslash normalising removes, while HKEY_CURRENT_USERS stays as it
	// is. The root alone gives an empty path.
	if (FAsciiText::StartsWithIgnoringCase(Path, RootPrefix) && (Path.size() == RootPrefix.size() || Path[RootPrefix.size()] == '\\'))
	{
		Path.remove_prefix(RootPrefix.size());
	}
	const FString KeyPath = FRegistryStore::NormaliseKeyPath(FString::FromUtf8(Path));
	Store.AddKey(KeyPath);
	CurrentKey = KeyPath;
}

void FRegistryTextParser::ParseValueLine(std::string_view Line)
{
	if (!CurrentKey)
	{
		return;
	}
	std::string_view Rest = Line;
	FString Name;
	if (!ParseValueName(Rest, Name))
	{
		return;
	}
	Rest = Trim(Rest);
	if (Rest.empty() || Rest.front() != '=')
	{
		return;
	}
	FRegistryValue Value;
	if (ParseValueData(Trim(Rest.substr(1)), Value))
	{
		Store.SetValue(*CurrentKey, Name, Value);
	}
}

bool FRegistryTextParser::ParseValueName(std::string_view& Rest, FString& OutName)
{
	// ParseLine has already turned away empty lines, so front() is valid. '@' stands for the key's
	// default value, which is stored under an empty name.
	if (Rest.front() == '@')
	{
		Rest.remove_prefix(1);
		OutName.Empty();
		return true;
	}
	std::string Name;
	if (Rest.front() != '"' || !ReadQuoted(Rest, Name))
	{
		return false;
	}
	OutName = FString::FromUtf8(Name);
	return true;
}

bool FRegistryTextParser::ParseValueData(std::string_view Data, FRegistryValue& OutValue)
{
	if (!Data.empty() && Data.front() == '"')
	{
		std::string Text;
		// Only blanks may follow the closing quote; "a" b is rejected.
		if (!ReadQuoted(Data, Text) || !Trim(Data).empty())
		{
			return false;
		}
		OutValue.Type = REG_SZ;
		AppendUtf16LittleEndian(FString::FromUtf8(Text), OutValue.Data);
		return true;
	}
	if (FAsciiText::StartsWithIgnoringCase(Data, "hex:"))
	{
		OutValue.Type = REG_BINARY;
		return ParseHexBytes(Data.substr(4), OutValue.Data);
	}
	if (FAsciiText::StartsWithIgnoringCase(Data, "hex("))
	{
		const size_t Close = Data.find("):");
		// In "hex(2):30,00" Close is 5, so the type is the one character at 4 and the bytes start
		// at 7. "hex():" fails because ParseHex wants at least one digit.
		return Close != std::string_view::npos && ParseHexType(Data.substr(4, Close - 4), OutValue.Type)
			&& ParseHexBytes(Data.substr(Close + 2), OutValue.Data);
	}
	return false;
}
