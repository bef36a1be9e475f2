#pragma once

#include "CoreMinimal.h"

#include <gmock/gmock.h>

#include <ostream>

// Readable failure output for the math types, and one matcher for all of them.
inline void PrintTo(const FVector& V, std::ostream* Out) { *Out << "(" << V.X << ", " << V.Y << ", " << V.Z << ")"; }
inline void PrintTo(const FRotator& R, std::ostream* Out)
{
	*Out << "(P=" << R.Pitch << " Y=" << R.Yaw << " R=" << R.Roll << ")";
}
inline void PrintTo(const FQuat& Q, std::ostream* Out) { *Out << "(" << Q.X << ", " << Q.Y << ", " << Q.Z << ", " << Q.W << ")"; }

MATCHER_P2(NearlyEquals, Expected, Tolerance, ::testing::PrintToString(Expected))
{
	return arg.Equals(Expected, Tolerance);
}
