#pragma once

#include "HAL/Platform.h"

#include <cmath>

inline constexpr float PI = 3.1415926535897932f;
inline constexpr float SMALL_NUMBER = 1.e-8f;
inline constexpr float KINDA_SMALL_NUMBER = 1.e-4f;

// Scalar maths in single precision, as game code computes its angles and
// draws. Everything here is a pure function except the generator, whose state
// belongs to the calling thread.
struct FMath
{
	// Largest value of Rand(); the C library's own RAND_MAX differs by platform.
	static constexpr int32 RandMax = 0x7fff;

	template <typename T>
	static constexpr T Abs(const T A) { return A >= T(0) ? A : -A; }
	template <typename T>
	static constexpr T Min(const T A, const T B) { return A <= B ? A : B; }
	template <typename T>
	static constexpr T Max(const T A, const T B) { return A >= B ? A : B; }
	template <typename T>
	static constexpr T Clamp(const T X, const T Low, const T High) { return X < Low ? Low : (X < High ? X : High); }
	template <typename T>
	static constexpr T Square(const T A) { return A * A; }

	static float Sqrt(float Value) { return std::sqrt(Value); }
	static float InvSqrt(float Value) { return 1.f / std::sqrt(Value); }
	static float Sin(float Value) { return std::sin(Value); }
	static float Cos(float Value) { return std::cos(Value); }
	static float Asin(float Value) { return std::asin(Clamp(Value, -1.f, 1.f)); }
	static float Atan2(float Y, float X) { return std::atan2(Y, X); }

	// Remainder of X / Y with the sign of X. A divisor too small to divide by
	// gives 0 rather than a NaN that would spread through every angle after it.
	static float Fmod(float X, float Y) { return Abs(Y) <= SMALL_NUMBER ? 0.f : std::fmod(X, Y); }

	// Conversions to int32 drop the fraction toward zero (Trunc) or round down
	// (Floor). A NaN or a value outside the int32 range gives INT32_MIN, the
	// value the processor's own conversion yields, instead of undefined
	// behaviour.
	static int32 TruncToInt(float Value);
	static float TruncToFloat(float Value) { return std::trunc(Value); }
	static int32 FloorToInt(float Value) { return TruncToInt(std::floor(Value)); }
	static float FloorToFloat(float Value) { return std::floor(Value); }
	// Halves round up: 2.5 gives 3, -2.5 gives -2.
	static int32 RoundToInt(float Value) { return FloorToInt(Value + 0.5f); }

	static bool IsNearlyEqual(float A, float B, float ErrorTolerance = SMALL_NUMBER) { return Abs(A - B) <= ErrorTolerance; }
	static bool IsNearlyZero(float Value, float ErrorTolerance = SMALL_NUMBER) { return Abs(Value) <= ErrorTolerance; }

	static constexpr float DegreesToRadians(float Degrees) { return Degrees * (PI / 180.f); }
	static constexpr float RadiansToDegrees(float Radians) { return Radians * (180.f / PI); }

	// Signed turn from A1 to A2 in degrees, in [-180, 180]. Any difference is
	// wound back into that range, however many turns apart the angles are.
	static float FindDeltaAngleDegrees(float A1, float A2);

	// The runtime library's generator (rand/srand): 0..RandMax in the
	// classic sequence, seeded with 1 in every thread until RandInit is called.
	static int32 Rand();
	static void RandInit(int32 Seed);
	// Rand() scaled into [0, 1] by the single-precision value nearest to
	// 1 / RandMax.
	static float FRand();
	// An index in [0, A - 1] from one draw: min(A - 1, trunc(FRand() * A)), the
	// top draw folded onto the last index. 0 when A is 0 or less.
	static int32 RandHelper(int32 A);
};
