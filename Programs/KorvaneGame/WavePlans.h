#pragma once

#include "MatchPlans.h"

#include <string>

class UWorld;

// Reads the waves content will send, on the server: the variations of the
// file are counted, the chosen one is loaded and its counts are set for the
// number of players. False with the reason when the file cannot be read or
// has no such variation (OutBadVariation then tells which of the two).
bool LoadWavePlans(UWorld* Server, const std::string& Path, int Variation, bool bMultiplayer, FMatchPlans& OutPlans,
	std::string& OutError, bool& OutBadVariation);
