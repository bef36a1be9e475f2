#pragma once

#include "HAL/Platform.h"
#include "Math/Axis.h"
#include "Math/Vector.h"

// A 4x4 matrix whose rows 0..2 are the frame's X, Y and Z axes and row 3 its
// origin, so a row vector times the matrix transforms a point.
struct FMatrix
{
	float M[4][4] = {{1.f, 0.f, 0.f, 0.f}, {0.f, 1.f, 0.f, 0.f}, {0.f, 0.f, 1.f, 0.f}, {0.f, 0.f, 0.f, 1.f}};

	// Identity.
	constexpr FMatrix() = default;

	// The axis row as it is, with any scale; the zero vector for EAxis::None.
	FVector GetScaledAxis(EAxis::Type Axis) const;
	// The axis row at length 1.
	FVector GetUnitAxis(EAxis::Type Axis) const { return GetScaledAxis(Axis).GetSafeNormal(); }
};
