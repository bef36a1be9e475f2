#pragma once

#include "Misc/OnScreenDebugMessages.h"

#include <gtest/gtest.h>

// Shipping builds compile the on-screen debug lines out. A test checks the
// lines it expects only where the build shows them: in shipping this checks
// that none was kept and answers false, so the caller skips its own checks.
inline bool LinesShownInThisBuild()
{
#if UE_BUILD_SHIPPING
	EXPECT_TRUE(FOnScreenDebugMessages::Get().IsEmpty()) << "shipping builds keep no on-screen lines";
	return false;
#else
	return true;
#endif
}
