#pragma once

#include "CoreMinimal.h"
#include "Windows/RegistryStore.h"

#include <optional>
#include <string>
#include <string_view>

// Reads store text line by line into a store (the format is described with
// FRegistryStore). Each line either parses whole or is skipped; nothing reads
// outside the given text.
class FRegistryTextParser
{
public:
	explicit FRegistryTextParser(FRegistryStore& InStore) : Store(InStore) {}

	void ParseText(std::string_view Text);

private:
	void ParseLine(std::string_view Line);
	void ParseKeyLine(std::string_view Line);
	void ParseValueLine(std::string_view Line);
	static bool ParseValueName(std::string_view& Rest, FString& OutName);
	static bool ParseValueData(std::string_view Data, FRegistryValue& OutValue);

	FRegistryStore& Store;
	// The key the value lines belong to; none before the first key line and
	// after a malformed one, so stray values land nowhere.
	std::optional<FString> CurrentKey;
};
