#include "UObject/NameTypes.h"

#include <ostream>
#include <unordered_map>

namespace
{
struct FNameTable
{
	TArray<FString> Entries{FString(u"None")};
	std::unordered_map<FString, int32, decltype([](const FString& Text) { return static_cast<size_t>(GetTypeHash(Text)); })> Lookup{
		{FString(u"None"), 0}};
};

FNameTable& GetNameTable()
{
	// Built on first use, so names made by static initialisers are safe.
	static FNameTable Table;
	return Table;
}
}

FName::FName(const TCHAR* Text, EFindName FindType)
{
	if (!Text || !*Text) { return; }
	FNameTable& Table = GetNameTable();
	const FString Key(Text);
	const auto Hit = Table.Lookup.find(Key);
	if (Hit != Table.Lookup.end()) { Index = Hit->second; return; }
	if (FindType == FNAME_Find) { return; }
	Index = Table.Entries.Add(Key);
	Table.Lookup.emplace(Key, Index);
}

FString FName::ToString() const
{
	return GetNameTable().Entries[Index];
}

std::ostream& operator<<(std::ostream& Stream, FName Name)
{
	return Stream << Name.ToString();
}
