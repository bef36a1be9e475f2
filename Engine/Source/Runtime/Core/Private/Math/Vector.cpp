/*
 * Normalises vectors and turns a direction into a pitch and yaw with no roll.
 */
#include "Math/Vector.h"

#include "Math/Rotator.h"

FVector FVector::GetSafeNormal(float Tolerance) const
{
	const float SquareSum = SizeSquared();
	if (SquareSum == 1.f)
	{
		return *this;
	}
	// Tolerance is compared with the squared length: 0.0001 rejects vectors shorter than 0.01.
	if (SquareSum < Tolerance)
	{
		return ZeroVector;
	}
	return *this * FMath::InvSqrt(SquareSum);
}

FRotator FVector::Rotation() const
{
	const float Yaw = FMath::RadiansToDegrees(FMath::Atan2(Y, X));
	// The horizontal length is not negative, which keeps pitch within -90 to 90 degrees.
	const float Pitch = FMath::RadiansToDegrees(FMath::Atan2(Z, FMath::Sqrt(X * X + Y * Y)));
	return FRotator(Pitch, Yaw, 0.f);
}
