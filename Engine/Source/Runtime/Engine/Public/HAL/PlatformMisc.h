#pragma once

#include "CoreMinimal.h"

// Platform odds and ends the engine layer needs.
struct FGenericPlatformMisc
{
	enum EScreenSaverAction
	{
		Disable,
		Enable,
	};

	// Keeps the screen saver off or lets it run again; true when done. The
	// last request wins.
	static bool ControlScreensaver(EScreenSaverAction Action);
	static bool IsScreensaverEnabled();
	// Requests made so far (for tests).
	static int32 GetNumScreensaverRequests();
};

using FPlatformMisc = FGenericPlatformMisc;
