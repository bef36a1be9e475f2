#pragma once

#include "HAL/Platform.h"
#include "Math/MathFwd.h"
#include "Math/UnrealMathUtility.h"

// A point or direction in world space: X forward, Y right, Z up, in single
// precision.
struct FVector
{
	float X = 0.f;
	float Y = 0.f;
	float Z = 0.f;

	constexpr FVector() = default;
	constexpr FVector(float InX, float InY, float InZ) : X(InX), Y(InY), Z(InZ) {}

	static const FVector ZeroVector;
	static const FVector OneVector;
	static const FVector ForwardVector;
	static const FVector RightVector;
	static const FVector UpVector;

	constexpr FVector operator+(const FVector& V) const { return FVector(X + V.X, Y + V.Y, Z + V.Z); }
	constexpr FVector operator-(const FVector& V) const { return FVector(X - V.X, Y - V.Y, Z - V.Z); }
	constexpr FVector operator-() const { return FVector(-X, -Y, -Z); }
	constexpr FVector operator*(float Scale) const { return FVector(X * Scale, Y * Scale, Z * Scale); }
	constexpr FVector operator/(float Scale) const { return FVector(X / Scale, Y / Scale, Z / Scale); }
	// Component by component, as a scale is applied.
	constexpr FVector operator*(const FVector& V) const { return FVector(X * V.X, Y * V.Y, Z * V.Z); }

	FVector& operator+=(const FVector& V) { return *this = *this + V; }
	FVector& operator-=(const FVector& V) { return *this = *this - V; }
	FVector& operator*=(float Scale) { return *this = *this * Scale; }
	FVector& operator/=(float Scale) { return *this = *this / Scale; }

	// Dot product.
	constexpr float operator|(const FVector& V) const { return X * V.X + Y * V.Y + Z * V.Z; }
	// Cross product.
	constexpr FVector operator^(const FVector& V) const
	{
		return FVector(Y * V.Z - Z * V.Y, Z * V.X - X * V.Z, X * V.Y - Y * V.X);
	}
	static constexpr float DotProduct(const FVector& A, const FVector& B) { return A | B; }
	static constexpr FVector CrossProduct(const FVector& A, const FVector& B) { return A ^ B; }
	static constexpr float Dot(const FVector& A, const FVector& B) { return A | B; }
	static constexpr FVector Cross(const FVector& A, const FVector& B) { return A ^ B; }

	constexpr bool operator==(const FVector& V) const { return X == V.X && Y == V.Y && Z == V.Z; }
	constexpr bool operator!=(const FVector& V) const { return !(*this == V); }
	// Every component within Tolerance of the other vector's.
	bool Equals(const FVector& V, float Tolerance = KINDA_SMALL_NUMBER) const
	{
		return FMath::Abs(X - V.X) <= Tolerance && FMath::Abs(Y - V.Y) <= Tolerance && FMath::Abs(Z - V.Z) <= Tolerance;
	}

	constexpr float SizeSquared() const { return X * X + Y * Y + Z * Z; }
	float Size() const { return FMath::Sqrt(SizeSquared()); }

	// This direction at length 1; the zero vector when the vector is too short
	// to have a direction (squared length below Tolerance).
	FVector GetSafeNormal(float Tolerance = SMALL_NUMBER) const;

	// The rotator that points X along this vector: yaw and pitch, roll 0.
	FRotator Rotation() const;
};

inline constexpr FVector FVector::ZeroVector{0.f, 0.f, 0.f};
inline constexpr FVector FVector::OneVector{1.f, 1.f, 1.f};
inline constexpr FVector FVector::ForwardVector{1.f, 0.f, 0.f};
inline constexpr FVector FVector::RightVector{0.f, 1.f, 0.f};
inline constexpr FVector FVector::UpVector{0.f, 0.f, 1.f};

constexpr FVector operator*(float Scale, const FVector& V) { return V * Scale; }
