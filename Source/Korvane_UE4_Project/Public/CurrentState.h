#pragma once

#include "CoreMinimal.h"
#include "CurrentState.generated.h"

// The phases of a match. But for InPlay, each name is also the actor tag of
// the group of player starts that players are moved to in that phase.
UENUM(BlueprintType)
enum class ECurrentState : uint8
{
	// Players wait at the loading starts.
	Loading,
	// The first team is moved to its starts.
	Team1,
	// The second team is moved to its starts.
	Team2,
	// The match is played; only now are dead players respawned.
	InPlay,
	Scoring,
	// The closing scene.
	Thanks,
};
