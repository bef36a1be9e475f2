#pragma once

#include "CoreMinimal.h"
#include "Windows/WindowsRegistryApi.h"

// One registry value as the store keeps it: the type tag it was given and its
// data, raw bytes of any length (odd counts and missing NULs included).
struct FRegistryValue
{
	DWORD Type = REG_NONE;
	TArray<uint8> Data;
};
