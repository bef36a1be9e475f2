#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "OnlineSession.generated.h"

// The game instance's handle on online sessions.
UCLASS(config = Game)
class UOnlineSession : public UObject
{
	GENERATED_BODY()

public:
	virtual void RegisterOnlineDelegates() {}
	virtual void ClearOnlineDelegates() {}
};
