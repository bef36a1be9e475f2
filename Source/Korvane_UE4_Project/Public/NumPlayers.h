#pragma once

#include "CoreMinimal.h"
#include "NumPlayers.generated.h"

// The player-count mode of the game instance: it decides how the game state
// splits joining players into teams (one team, two teams of any size, or two
// teams that fill up two at a time).
UENUM(BlueprintType)
enum ENumPlayers : uint8
{
	SinglePlayer,
	TwoPlayer,
	FourPlayer,
};
