/*
 * Reads an axis as its row's first three entries, scale included; other values give zero.
 */
#include "Math/Matrix.h"

FVector FMatrix::GetScaledAxis(EAxis::Type Axis) const
{
	switch (Axis)
	{
	case EAxis::X:
		return FVector(M[0][0], M[0][1], M[0][2]);
	case EAxis::Y:
		return FVector(M[1][0], M[1][1], M[1][2]);
	case EAxis::Z:
		return FVector(M[2][0], M[2][1], M[2][2]);
	default:
		return FVector::ZeroVector;
	}
}
