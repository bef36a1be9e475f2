#include "Math/Quat.h"

namespace
{
	// Beyond this the pitch is within a hair of straight up or down, where yaw
	// and roll turn about the same axis and only their difference (or sum) is
	// known.
	constexpr float PitchSingularityThreshold = 0.4999995f;
}

// Yaw about Z, then pitch (nose toward Z, a negative turn about Y), then roll
// (a negative turn about X), composed from half angles; winding is removed
// first so large angles keep their precision.
FQuat::FQuat(const FRotator& Rotator)
{
	constexpr float HalfDegreesToRadians = PI / 360.f;
	const float HalfPitch = FMath::Fmod(Rotator.Pitch, 360.f) * HalfDegreesToRadians;
	const float HalfYaw = FMath::Fmod(Rotator.Yaw, 360.f) * HalfDegreesToRadians;
	const float HalfRoll = FMath::Fmod(Rotator.Roll, 360.f) * HalfDegreesToRadians;
	const float SP = FMath::Sin(HalfPitch);
	const float CP = FMath::Cos(HalfPitch);
	const float SY = FMath::Sin(HalfYaw);
	const float CY = FMath::Cos(HalfYaw);
	const float SR = FMath::Sin(HalfRoll);
	const float CR = FMath::Cos(HalfRoll);

	X = CR * SP * SY - SR * CP * CY;
	Y = -CR * SP * CY - SR * CP * SY;
	Z = CR * CP * SY - SR * SP * CY;
	W = CR * CP * CY + SR * SP * SY;
}

bool FQuat::Equals(const FQuat& Q, float Tolerance) const
{
	const auto Near = [Tolerance](const FQuat& A, const FQuat& B) {
		return FMath::Abs(A.X - B.X) <= Tolerance && FMath::Abs(A.Y - B.Y) <= Tolerance
			&& FMath::Abs(A.Z - B.Z) <= Tolerance && FMath::Abs(A.W - B.W) <= Tolerance;
	};
	return Near(*this, Q) || Near(*this, FQuat(-Q.X, -Q.Y, -Q.Z, -Q.W));
}

FVector FQuat::RotateVector(const FVector& V) const
{
	// v' = v + w t + q x t with t = 2 (q x v), the expanded form of q v q*.
	const FVector Q(X, Y, Z);
	const FVector T = (Q ^ V) * 2.f;
	return V + T * W + (Q ^ T);
}

void FQuat::Normalize(float Tolerance)
{
	*this = GetNormalized(Tolerance);
}

FQuat FQuat::GetNormalized(float Tolerance) const
{
	const float SquareSum = SizeSquared();
	if (!(SquareSum >= Tolerance))
	{
		return Identity;
	}
	const float Scale = FMath::InvSqrt(SquareSum);
	return FQuat(X * Scale, Y * Scale, Z * Scale, W * Scale);
}

// The rotated X axis is (cos pitch cos yaw, cos pitch sin yaw, sin pitch) and
// the Z axis's height is cos pitch cos roll, the right axis's -cos pitch sin
// roll; the angles are read back from those entries of the rotation matrix.
FRotator FQuat::Rotator() const
{
	const float SinPitchHalf = Z * X - W * Y;
	const float YawY = 2.f * (W * Z + X * Y);
	const float YawX = 1.f - 2.f * (FMath::Square(Y) + FMath::Square(Z));
	const float Yaw = FMath::RadiansToDegrees(FMath::Atan2(YawY, YawX));

	if (SinPitchHalf < -PitchSingularityThreshold)
	{
		// Straight down: only yaw + roll is defined.
		const float Roll = FRotator::NormalizeAxis(-Yaw - 2.f * FMath::RadiansToDegrees(FMath::Atan2(X, W)));
		return FRotator(-90.f, Yaw, Roll);
	}
	if (SinPitchHalf > PitchSingularityThreshold)
	{
		// Straight up: only yaw - roll is defined.
		const float Roll = FRotator::NormalizeAxis(Yaw - 2.f * FMath::RadiansToDegrees(FMath::Atan2(X, W)));
		return FRotator(90.f, Yaw, Roll);
	}
	const float Pitch = FMath::RadiansToDegrees(FMath::Asin(2.f * SinPitchHalf));
	const float Roll = FMath::RadiansToDegrees(
		FMath::Atan2(-2.f * (W * X + Y * Z), 1.f - 2.f * (FMath::Square(X) + FMath::Square(Y))));
	return FRotator(Pitch, Yaw, Roll);
}
