#include "Misc/App.h"

// Constant-initialised, so it holds "None" before any registrant runs.
TCHAR GInternalGameName[64] = u"None";

void FApp::SetGameName(const TCHAR* GameName)
{
	if (!GameName) { return; }
	constexpr int32 Capacity = sizeof(GInternalGameName) / sizeof(TCHAR);
	int32 Length = 0;
	for (; Length < Capacity - 1 && GameName[Length]; ++Length) { GInternalGameName[Length] = GameName[Length]; }
	GInternalGameName[Length] = 0;
}
