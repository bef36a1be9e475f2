#include "UObject/NameTypes.h"

#include <functional>
#include <ostream>
#include <string_view>
#include <unordered_map>

namespace
{
// Hashes any text view, so a spelling is looked up without first being copied.
struct FExactHash
{
	using is_transparent = void;
	size_t operator()(std::u16string_view Text) const { return std::hash<std::u16string_view>()(Text); }
};

// A spelling seen before, with the name it belongs to.
struct FSpellingEntry
{
	int32 Index;
	int32 DisplayIndex;
};

struct FNameTable
{
	// Names ignoring case: the first spelling of each.
	TArray<FString> Entries{FString(u"None")};
	std::unordered_map<FString, int32, decltype([](const FString& Text) { return static_cast<size_t>(GetTypeHash(Text)); })> Lookup{
		{FString(u"None"), 0}};
	// Every exact spelling, each with its name's index.
	TArray<FString> Spellings{FString(u"None")};
	std::unordered_map<std::u16string, FSpellingEntry, FExactHash, std::equal_to<>> SpellingLookup{{u"None", FSpellingEntry{0, 0}}};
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
	// Names are mostly made again with a spelling already seen: that is
	// found as the text stands, with no copy and no case folding.
	const auto Seen = Table.SpellingLookup.find(std::u16string_view(Text));
	if (Seen != Table.SpellingLookup.end())
	{
		Index = Seen->second.Index;
		DisplayIndex = Seen->second.DisplayIndex;
		return;
	}
	const FString Key(Text);
	const auto Hit = Table.Lookup.find(Key);
	if (Hit != Table.Lookup.end()) { Index = Hit->second; }
	else if (FindType == FNAME_Find) { return; }
	else
	{
		Index = Table.Entries.Add(Key);
		Table.Lookup.emplace(Key, Index);
	}
	DisplayIndex = Table.Spellings.Add(Key);
	Table.SpellingLookup.emplace(Key.GetStdString(), FSpellingEntry{Index, DisplayIndex});
}

FString FName::ToString() const
{
	return GetNameTable().Spellings[DisplayIndex];
}

std::ostream& operator<<(std::ostream& Stream, FName Name)
{
	return Stream << Name.ToString();
}
