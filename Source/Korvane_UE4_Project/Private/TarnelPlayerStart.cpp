/*
 * Keeps a start's used mark and fires the reset timer event whenever the mark is set, but not when
 * it is cleared.
 */
#include "TarnelPlayerStart.h"

bool ATarnelPlayerStart::GetWhetherStartHasBeenSpawnedAt()
{
	return bHasBeenSpawnedAt;
}

void ATarnelPlayerStart::SetWhetherStartHasBeenSpawnedAt(bool newBool)
{
	bHasBeenSpawnedAt = newBool;
	if (newBool)
	{
		K2_StartResetTimer();
	}
}
