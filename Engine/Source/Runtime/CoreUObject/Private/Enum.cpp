/*
 * Searches the name/value pairs from the front, so the first entry wins when two share a value;
 * the string form drops everything up to and including the first "::".
 */
#include "UObject/Enum.h"

FName UEnum::GetNameByValue(int64 Value) const
{
	for (const auto& Entry : Names)
	{
		if (Entry.Value == Value) { return Entry.Key; }
	}
	return FName();
}

int64 UEnum::GetValueByName(FName Name) const
{
	for (const auto& Entry : Names)
	{
		if (Entry.Key == Name) { return Entry.Value; }
	}
	return INDEX_NONE;
}

FString UEnum::GetNameStringByValue(int64 Value) const
{
	const FString Full = GetNameByValue(Value).ToString();
	const int32 Scope = Full.Find(FString(u"::"));
	return Scope == INDEX_NONE ? Full : Full.Mid(Scope + 2);
}
