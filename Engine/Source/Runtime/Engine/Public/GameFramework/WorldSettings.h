#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Info.h"
#include "WorldSettings.generated.h"

class AGameModeBase;

// The settings actor of a level: the first actor of every world's
// persistent level.
UCLASS(config = Game, NotPlaceable)
class AWorldSettings : public AInfo
{
	GENERATED_BODY()

public:
	// The game mode this map asks for; none takes the project's default.
	UPROPERTY(EditAnywhere)
	TSubclassOf<AGameModeBase> DefaultGameMode;
};
