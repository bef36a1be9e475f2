#pragma once

#include "HAL/Platform.h"
#include "Math/MathFwd.h"
#include "Math/Rotator.h"
#include "Math/UnrealMathUtility.h"
#include "Math/Vector.h"

// A rotation as a unit quaternion. A * B rotates by B first, then by A.
struct FQuat
{
	float X = 0.f;
	float Y = 0.f;
	float Z = 0.f;
	float W = 1.f;

	// The default quaternion is the identity, so an unset rotation turns nothing.
	constexpr FQuat() = default;
	constexpr FQuat(float InX, float InY, float InZ, float InW) : X(InX), Y(InY), Z(InZ), W(InW) {}
	explicit FQuat(const FRotator& Rotator);

	static const FQuat Identity;

	constexpr FQuat operator*(const FQuat& Q) const
	{
		return FQuat(W * Q.X + X * Q.W + Y * Q.Z - Z * Q.Y,
			W * Q.Y - X * Q.Z + Y * Q.W + Z * Q.X,
			W * Q.Z + X * Q.Y - Y * Q.X + Z * Q.W,
			W * Q.W - X * Q.X - Y * Q.Y - Z * Q.Z);
	}
	FQuat& operator*=(const FQuat& Q) { return *this = *this * Q; }

	constexpr bool operator==(const FQuat& Q) const { return X == Q.X && Y == Q.Y && Z == Q.Z && W == Q.W; }
	constexpr bool operator!=(const FQuat& Q) const { return !(*this == Q); }
	// Same components within Tolerance; Q and -Q, the same rotation, also match.
	bool Equals(const FQuat& Q, float Tolerance = KINDA_SMALL_NUMBER) const;

	// The opposite rotation (the conjugate of a unit quaternion).
	constexpr FQuat Inverse() const { return FQuat(-X, -Y, -Z, W); }

	FVector RotateVector(const FVector& V) const;
	FVector UnrotateVector(const FVector& V) const { return Inverse().RotateVector(V); }
	// The rotated X, Y and Z axes: forward, right and up.
	FVector GetAxisX() const { return RotateVector(FVector::ForwardVector); }
	FVector GetAxisY() const { return RotateVector(FVector::RightVector); }
	FVector GetAxisZ() const { return RotateVector(FVector::UpVector); }

	constexpr float SizeSquared() const { return X * X + Y * Y + Z * Z + W * W; }
	float Size() const { return FMath::Sqrt(SizeSquared()); }
	// Scaled to length 1; the identity when too short to scale.
	void Normalize(float Tolerance = SMALL_NUMBER);
	FQuat GetNormalized(float Tolerance = SMALL_NUMBER) const;

	// Angles of this rotation: pitch in [-90, 90], yaw and roll in (-180, 180].
	FRotator Rotator() const;
};

inline constexpr FQuat FQuat::Identity{0.f, 0.f, 0.f, 1.f};
