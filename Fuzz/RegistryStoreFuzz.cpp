// The registry store text, which a user or an installer may have written by
// hand. Any bytes give a store; what it holds must answer look-ups.
#include "Windows/RegistryStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	const FRegistryStore Store = FRegistryStore::Parse(Data, Size);
	Store.HasKey(FString(u"Software"));
	Store.FindValue(FString(u"Software\\Morvid\\SDK\\CouplingPercentage"), FString());
	return 0;
}
