#pragma once

#include "CoreMinimal.h"

// Scores add as 32-bit arithmetic does: a sum past the int32 range wraps
// round instead of being undefined, as signed overflow would be.
inline int32 AddWrapping(const int32 A, const int32 B)
{
	return static_cast<int32>(static_cast<uint32>(A) + static_cast<uint32>(B));
}
