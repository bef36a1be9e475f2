#pragma once

#include "CoreMinimal.h"
#include "GameFramework/GameMode.h"
#include "Player/TarnelCharacter.h"
#include "Player/TarnelPlayerController.h"
#include "PawnTestTypes.generated.h"

// The engine's own game rules with the game's controller and pawn, so the
// pawn is tested apart from the game's restart and respawn.
UCLASS()
class APawnTestGameMode : public AGameMode
{
	GENERATED_BODY()

public:
	APawnTestGameMode()
	{
		PlayerControllerClass = ATarnelPlayerController::StaticClass();
		DefaultPawnClass = ATarnelCharacter::StaticClass();
	}
};
