/*
 * Holds registry keys and their values and answers lookups by path. Parse fills a store through
 * FRegistryTextParser, which calls back into AddKey and SetValue. Paths are normalised both when
 * stored and when looked up, so stray backslashes do not matter.
 */
#include "Windows/RegistryStore.h"

#include "RegistryTextParser.h"

FRegistryStore FRegistryStore::Parse(std::string_view Text)
{
	FRegistryStore Store;
	FRegistryTextParser(Store).ParseText(Text);
	return Store;
}

FRegistryStore FRegistryStore::Parse(const uint8* Bytes, SIZE_T Count)
{
	if (Bytes == nullptr)
	{
		return FRegistryStore();
	}
	return Parse(std::string_view(reinterpret_cast<const char*>(Bytes), Count));
}

bool FRegistryStore::HasKey(const FString& KeyPath) const
{
	const FString Wanted = NormaliseKeyPath(KeyPath);
	// An empty path is the root, which exists even in an empty store.
	if (Wanted.IsEmpty() || Keys.Contains(Wanted))
	{
		return true;
	}
	// A parent of a named key exists too. Parents are found by scanning rather
	// than stored, so a deep path in the text costs no more than its length.
	const FString Prefix = Wanted + TEXT("\\");
	for (const auto& Key : Keys)
	{
		// The backslash ending Prefix makes the match stop at a whole component: Software\FooBar
		// does not make Software\Foo exist, but Software\Foo\Bar does.
		if (Key.Key.StartsWith(Prefix, ESearchCase::IgnoreCase))
		{
			return true;
		}
	}
	return false;
}

const FRegistryValue* FRegistryStore::FindValue(const FString& KeyPath, const FString& ValueName) const
{
	const TMap<FString, FRegistryValue>* Values = Keys.Find(NormaliseKeyPath(KeyPath));
	// Null for a missing key and a missing value alike. The pointer leads into the store, so it
	// must not outlive it.
	return Values ? Values->Find(ValueName) : nullptr;
}

void FRegistryStore::AddKey(const FString& KeyPath)
{
	Keys.FindOrAdd(NormaliseKeyPath(KeyPath));
}

void FRegistryStore::SetValue(const FString& KeyPath, const FString& ValueName, const FRegistryValue& Value)
{
	Keys.FindOrAdd(NormaliseKeyPath(KeyPath)).Add(ValueName, Value);
}

FString FRegistryStore::NormaliseKeyPath(const FString& KeyPath)
{
	TArray<FString> Components;
	KeyPath.ParseIntoArray(Components, TEXT("\\"), true);
	FString Normalised;
	for (const FString& Component : Components)
	{
		if (!Normalised.IsEmpty())
		{
			Normalised += TEXT('\\');
		}
		Normalised += Component;
	}
	return Normalised;
}
