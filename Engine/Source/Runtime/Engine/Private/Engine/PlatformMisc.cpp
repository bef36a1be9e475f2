/*
 * Records screensaver requests in process-wide state: the last action decides the setting, each
 * request is counted, and no system call is made.
 */
#include "HAL/PlatformMisc.h"

namespace
{
bool GScreensaverEnabled = true;
int32 GScreensaverRequests = 0;
}

bool FGenericPlatformMisc::ControlScreensaver(EScreenSaverAction Action)
{
	GScreensaverEnabled = Action == Enable;
	++GScreensaverRequests;
	return true;
}

bool FGenericPlatformMisc::IsScreensaverEnabled()
{
	return GScreensaverEnabled;
}

int32 FGenericPlatformMisc::GetNumScreensaverRequests()
{
	return GScreensaverRequests;
}
