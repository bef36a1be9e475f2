/*
 * Converts rotators to directions and quaternions, compares them, and wraps angles in degrees.
 * NormalizeAxis builds on ClampAxis, and comparison and normalising build on NormalizeAxis.
 */
#include "Math/Rotator.h"

#include "Math/Quat.h"

FRotator::FRotator(const FQuat& Quat) : FRotator(Quat.Rotator())
{
}

// Compares wrapped differences, so 359 and -1 count as equal.
bool FRotator::Equals(const FRotator& R, float Tolerance) const
{
	return FMath::Abs(NormalizeAxis(Pitch - R.Pitch)) <= Tolerance && FMath::Abs(NormalizeAxis(Yaw - R.Yaw)) <= Tolerance
		&& FMath::Abs(NormalizeAxis(Roll - R.Roll)) <= Tolerance;
}

// Roll plays no part, since it turns about this very direction.
FVector FRotator::Vector() const
{
	const float PitchRadians = FMath::DegreesToRadians(FMath::Fmod(Pitch, 360.f));
	const float YawRadians = FMath::DegreesToRadians(FMath::Fmod(Yaw, 360.f));
	const float CosPitch = FMath::Cos(PitchRadians);
	return FVector(CosPitch * FMath::Cos(YawRadians), CosPitch * FMath::Sin(YawRadians), FMath::Sin(PitchRadians));
}

FQuat FRotator::Quaternion() const
{
	return FQuat(*this);
}

void FRotator::Normalize()
{
	Pitch = NormalizeAxis(Pitch);
	Yaw = NormalizeAxis(Yaw);
	Roll = NormalizeAxis(Roll);
}

FRotator FRotator::GetNormalized() const
{
	FRotator Result = *this;
	Result.Normalize();
	return Result;
}

// Wraps into 0 up to but not including 360: -450 becomes -90, then 270.
float FRotator::ClampAxis(float Angle)
{
	Angle = FMath::Fmod(Angle, 360.f);
	if (Angle < 0.f)
	{
		Angle += 360.f;
	}
	// A tiny negative angle plus a turn rounds to 360 itself in single
	// precision; that is the same direction as 0.
	return Angle >= 360.f ? 0.f : Angle;
}

// Wraps above -180 up to and including 180, so -180 becomes 180 and 270 becomes -90.
float FRotator::NormalizeAxis(float Angle)
{
	Angle = ClampAxis(Angle);
	if (Angle > 180.f)
	{
		Angle -= 360.f;
	}
	return Angle;
}

// The order matters: quaternion products do not commute.
FRotator ComposeRotators(const FRotator& A, const FRotator& B)
{
	return FRotator(FQuat(B) * FQuat(A));
}
