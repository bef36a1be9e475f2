#pragma once

#include "HAL/Platform.h"
#include "Math/MathFwd.h"
#include "Math/UnrealMathUtility.h"
#include "Math/Vector.h"

// An orientation as three angles in degrees: yaw turns about Z (positive from
// X toward Y), pitch lifts the nose toward Z, roll turns about the forward
// axis. The rotation applies roll first, then pitch, then yaw.
struct FRotator
{
	float Pitch = 0.f;
	float Yaw = 0.f;
	float Roll = 0.f;

	constexpr FRotator() = default;
	constexpr FRotator(float InPitch, float InYaw, float InRoll) : Pitch(InPitch), Yaw(InYaw), Roll(InRoll) {}
	explicit FRotator(const FQuat& Quat);

	static const FRotator ZeroRotator;

	constexpr FRotator operator+(const FRotator& R) const { return FRotator(Pitch + R.Pitch, Yaw + R.Yaw, Roll + R.Roll); }
	constexpr FRotator operator-(const FRotator& R) const { return FRotator(Pitch - R.Pitch, Yaw - R.Yaw, Roll - R.Roll); }
	constexpr FRotator operator*(float Scale) const { return FRotator(Pitch * Scale, Yaw * Scale, Roll * Scale); }
	FRotator& operator+=(const FRotator& R) { return *this = *this + R; }
	FRotator& operator-=(const FRotator& R) { return *this = *this - R; }
	FRotator& operator*=(float Scale) { return *this = *this * Scale; }

	constexpr bool operator==(const FRotator& R) const { return Pitch == R.Pitch && Yaw == R.Yaw && Roll == R.Roll; }
	constexpr bool operator!=(const FRotator& R) const { return !(*this == R); }
	// Every angle within Tolerance degrees of the other's, whole turns apart
	// counting as equal (-180 equals 180, 370 equals 10).
	bool Equals(const FRotator& R, float Tolerance = KINDA_SMALL_NUMBER) const;

	// Forward direction of this orientation at length 1:
	// (cos pitch cos yaw, cos pitch sin yaw, sin pitch). Roll does not move it.
	FVector Vector() const;
	FQuat Quaternion() const;

	// Every angle brought into (-180, 180].
	void Normalize();
	FRotator GetNormalized() const;

	// An angle in [0, 360).
	static float ClampAxis(float Angle);
	// An angle in (-180, 180]: 180 stays 180, -180 becomes 180.
	static float NormalizeAxis(float Angle);
};

inline constexpr FRotator FRotator::ZeroRotator{0.f, 0.f, 0.f};

constexpr FRotator operator*(float Scale, const FRotator& R) { return R * Scale; }

// The orientation reached by turning by A first and then by B, each about the
// world axes; angles in -180..180.
FRotator ComposeRotators(const FRotator& A, const FRotator& B);
