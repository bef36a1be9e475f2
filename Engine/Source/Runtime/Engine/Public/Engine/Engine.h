#pragma once

#include "CoreMinimal.h"
#include "Templates/SharedPointer.h"
#include "UObject/Object.h"
#include "Engine.generated.h"

class IHeadMountedDisplay;

// The engine object: made once the engine starts, after every class default
// object. Game code asks it for on-screen debug messages and the
// head-mounted display.
UCLASS(config = Engine, transient)
class UEngine : public UObject
{
	GENERATED_BODY()

public:
	// Key -1 adds a new line each time, newest on top; shipping builds show none.
	void AddOnScreenDebugMessage(int32 Key, float TimeToDisplay, FColor DisplayColor, const FString& DebugMessage);

	// The display of the machine now running (see FScopedMachine); outside
	// any machine, the process's own. None when there is no display.
	TSharedPtr<IHeadMountedDisplay> HMDDevice;
};

// The running engine, or none before start-up (while class default objects
// are made) and after shut-down.
extern UEngine* GEngine;
