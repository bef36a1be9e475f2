#include "UObject/NameTypes.h"

#include <ostream>
#include <unordered_map>

namespace
{
struct FExactHash
{
	size_t operator()(const std::u16string& Text) const { return std::hash<std::u16string>()(Text); }
};

struct FNameTable
{
	// Names ignoring case: the first spelling of each.
	TArray<FString> Entries{FString(u"None")};
	std::unordered_map<FString, int32, decltype([](const FString& Text) { return static_cast<size_t>(GetTypeHash(Text)); })> Lookup{
		{FString(u"None"), 0}};
	// Every exact spelling, each with its name's index.
	TArray<FString> Spellings{FString(u"None")};
	std::unordered_map<std::u16string, int32, FExactHash> SpellingLookup{{u"None", 0}};
};

FNameTable& GetNameTable()
{
	// Built on first use (names made by static initialisers are safe) and
	// never destroyed (names used during static tear-down are safe too).
	static FNameTable* Table = new FNameTable();
	return *Table;
}
}

FName::FName(const TCHAR* Text, EFindName FindType)
{
	if (!Text || !*Text) { return; }
	FNameTable& Table = GetNameTable();
	const FString Key(Text);
	const auto Hit = Table.Lookup.find(Key);
	if (Hit != Table.Lookup.end()) { Index = Hit->second; }
	else if (FindType == FNAME_Find) { return; }
	else
	{
		Index = Table.Entries.Add(Key);
		Table.Lookup.emplace(Key, Index);
	}
	const auto Spelling = Table.SpellingLookup.find(Key.GetStdString());
	if (Spelling != Table.SpellingLookup.end()) { DisplayIndex = Spelling->second; return; }
	DisplayIndex = Table.Spellings.Add(Key);
	Table.SpellingLookup.emplace(Key.GetStdString(), DisplayIndex);
}

FString FName::ToString() const
{
	return GetNameTable().Spellings[DisplayIndex];
}

std::ostream& operator<<(std::ostream& Stream, FName Name)
{
	return Stream << Name.ToString();
}
