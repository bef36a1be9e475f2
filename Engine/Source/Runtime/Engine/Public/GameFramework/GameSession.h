#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Info.h"
#include "GameSession.generated.h"

// The server's session: how many players it admits.
UCLASS(config = Game, NotPlaceable)
class AGameSession : public AInfo
{
	GENERATED_BODY()

public:
	// Empty when the player may join, else why not.
	virtual FString ApproveLogin(const FString& Options);
	virtual void HandleMatchHasStarted() {}
	virtual void HandleMatchHasEnded() {}

	UPROPERTY()
	int32 MaxPlayers = 16;
};
