#pragma once

#include "CoreMinimal.h"

// Receives the input events of the platform and of input devices, on the
// game thread. The engine's own handler routes them to the players' input;
// every method answers whether the event was used and ignores it by default.
class FGenericApplicationMessageHandler
{
public:
	virtual ~FGenericApplicationMessageHandler();

	// The current value of an analog key (an axis) of a controller.
	virtual bool OnControllerAnalog(FName KeyName, int32 ControllerId, float AnalogValue) { return false; }

	virtual bool OnControllerButtonPressed(FName KeyName, int32 ControllerId, bool IsRepeat) { return false; }

	virtual bool OnControllerButtonReleased(FName KeyName, int32 ControllerId, bool IsRepeat) { return false; }
};
