#pragma once

#include "HAL/Platform.h"

// The compiled-in project name, set by IMPLEMENT_PRIMARY_GAME_MODULE before
// main; "None" when the program has no primary game module.
extern TCHAR GInternalGameName[64];

// Facts about the running application.
class FApp
{
public:
	static const TCHAR* GetGameName() { return GInternalGameName; }

	// Copies GameName into GInternalGameName, cut to 63 characters; a null
	// text is ignored.
	static void SetGameName(const TCHAR* GameName);
};
