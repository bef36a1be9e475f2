#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Engine.generated.h"

// The engine object: made once the engine starts, after every class default
// object. Game code asks it for on-screen debug messages.
UCLASS(config = Engine, transient)
class UEngine : public UObject
{
	GENERATED_BODY()

public:
	// Key -1 adds a new line each time, newest on top; shipping builds show none.
	void AddOnScreenDebugMessage(int32 Key, float TimeToDisplay, FColor DisplayColor, const FString& DebugMessage);
};

// The running engine, or none before start-up (while class default objects
// are made) and after shut-down.
extern UEngine* GEngine;
