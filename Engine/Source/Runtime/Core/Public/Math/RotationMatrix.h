#pragma once

#include "Math/Matrix.h"
#include "Math/Rotator.h"

// The matrix of a rotator's orientation, origin at zero. Its X axis (first
// row) is the rotator's unit vector; its Y axis is the right direction, which
// for pitch and roll 0 is (-sin yaw, cos yaw, 0).
struct FRotationMatrix : public FMatrix
{
	explicit FRotationMatrix(const FRotator& Rotator);
};
