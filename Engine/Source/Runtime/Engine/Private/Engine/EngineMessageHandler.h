#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineBaseTypes.h"
#include "GenericPlatform/GenericApplicationMessageHandler.h"

class FEngineLoop;
class APlayerController;

// The engine's application message handler: input events of devices and
// the platform go to the local players whose controller id they name, in
// the focused world (or in every world while none is focused).
class FEngineMessageHandler : public FGenericApplicationMessageHandler
{
public:
	explicit FEngineMessageHandler(FEngineLoop& InLoop) : Loop(InLoop) {}

	bool OnControllerAnalog(FName KeyName, int32 ControllerId, float AnalogValue) override;
	bool OnControllerButtonPressed(FName KeyName, int32 ControllerId, bool IsRepeat) override;
	bool OnControllerButtonReleased(FName KeyName, int32 ControllerId, bool IsRepeat) override;

private:
	FEngineLoop& Loop;
};
