#pragma once

#include "CoreMinimal.h"
#include "GameFramework/GameSession.h"
#include "TarnelGameSession.generated.h"

// The game's session class: it behaves exactly as the engine's game session.
// Which session class a game mode spawns is the game mode's configured choice.
UCLASS(config = Game, notplaceable)
class KORVANE_UE4_PROJECT_API ATarnelGameSession : public AGameSession
{
	GENERATED_BODY()
};
