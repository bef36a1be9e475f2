#pragma once

#include "CoreMinimal.h"
#include "GenericPlatform/GenericApplicationMessageHandler.h"

class FEngineLoop;

// The engine's application message handler: input events of devices and
// the platform go to the local players whose controller id they name.
class FEngineMessageHandler : public FGenericApplicationMessageHandler
{
public:
	explicit FEngineMessageHandler(FEngineLoop& InLoop) : Loop(InLoop) {}

private:
	FEngineLoop& Loop;
};
