#pragma once

#include "CoreMinimal.h"
#include "Windows/RegistryStore.h"

// What an HKEY from RegOpenKeyEx stands for: a key path and the store as it
// was read when the key was opened, so the key's values stay those of one
// reading of the file.
struct HKEY__
{
	FString Path;
	TSharedRef<const FRegistryStore> Store;
};
