#pragma once

#include "CoreMinimal.h"
#include "Online/TarnelGameMode_Base.h"
#include "Online/TarnelPlayerState.h"
#include "GameModeTestTypes.generated.h"

// The game mode as the project's configuration sets it up: the game's
// player state for every player.
UCLASS()
class APlacementTestGameMode : public ATarnelGameMode
{
	GENERATED_BODY()

public:
	APlacementTestGameMode() { PlayerStateClass = ATarnelPlayerState::StaticClass(); }
};
