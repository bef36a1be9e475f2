#pragma once

#include "CoreMinimal.h"

// The platform application as the UI layer holds it. Each platform derives
// its own; on this one it is FWindowsApplication.
class GenericApplication
{
public:
	virtual ~GenericApplication() = default;

	// Delivers the messages that arrived since the last call. The frame loop
	// calls it once per frame, on the game thread.
	virtual void PumpMessages(const float TimeDelta) {}
};
