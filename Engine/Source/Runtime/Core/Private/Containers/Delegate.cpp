/*
 * Hands out delegate handles numbered from one process-wide counter, starting at 1.
 */
#include "Delegates/Delegate.h"

FDelegateHandle FDelegateHandle::GenerateNew()
{
	static uint64 NextId = 0;
	FDelegateHandle Handle;
	Handle.Id = ++NextId;
	return Handle;
}
