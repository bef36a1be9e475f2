/*
 * Checks the random generator and the scalar math helpers. The generator keeps a separate state
 * for each thread, so tests that depend on a sequence seed it first. Expected draws come from a
 * second copy of the recurrence, and one helper works backwards from a wanted draw to its seed,
 * which makes edge draws reachable. The remaining tests compare angle, rounding and remainder
 * results with fixed tables.
 */
#include "CoreMinimal.h"

#include <gtest/gtest.h>

#include <limits>
#include <thread>
#include <vector>

namespace
{
	constexpr int32 Int32Min = std::numeric_limits<int32>::min();

	// The generator's recurrence written out independently of the engine's.
	std::vector<int32> ExpectedDraws(uint32 State, int32 Count)
	{
		std::vector<int32> Draws;
		for (int32 Index = 0; Index < Count; ++Index)
		{
			// Unsigned arithmetic wraps modulo 2^32, as the recurrence needs. From state 1 it
			// gives 2745024, whose bits 16 to 30 are 41, the first known draw.
			State = State * 214013u + 2531011u;
			Draws.push_back(static_cast<int32>((State >> 16) & 0x7fffu));
		}
		return Draws;
	}

	std::vector<int32> Draw(int32 Count)
	{
		std::vector<int32> Draws;
		for (int32 Index = 0; Index < Count; ++Index)
		{
			Draws.push_back(FMath::Rand());
		}
		return Draws;
	}

	// Seeds the generator so that its next draw is Value: solves
	// Seed * 214013 + 2531011 = Value << 16 (mod 2^32).
	void SeedSoNextRandIs(int32 Value)
	{
		constexpr uint32 Multiplier = 214013u;
		// An odd number is its own inverse modulo 8, so the start is right in 3 bits. Each step
		// doubles that: 6, 12, 24, 48, so five steps more than cover 32 bits.
		uint32 Inverse = Multiplier;
		for (int32 Step = 0; Step < 5; ++Step)
		{
			Inverse *= 2u - Multiplier * Inverse;
		}
		const uint32 Seed = ((static_cast<uint32>(Value) << 16) - 2531011u) * Inverse;
		FMath::RandInit(static_cast<int32>(Seed));
	}
}

TEST(RandTest, EveryThreadStartsAsIfSeededWithOne)
{
	const std::vector<int32> Known{41, 18467, 6334, 26500, 19169};
	FMath::RandInit(777);
	// Worked out beforehand, so the draws on the other thread can be shown not to have advanced
	// this one.
	const int32 MainThreadNext = ExpectedDraws(777u, 1)[0];

	std::vector<int32> FreshThreadDraws;
	std::thread([&FreshThreadDraws] { FreshThreadDraws = Draw(5); }).join();
	EXPECT_EQ(FreshThreadDraws, Known);
	EXPECT_EQ(FMath::Rand(), MainThreadNext) << "another thread's draws leave this thread's sequence alone";

	FMath::RandInit(1);
	EXPECT_EQ(Draw(5), Known);
}

TEST(RandTest, SeedsFollowTheRecurrenceAndStayInRange)
{
	const int32 Seeds[] = {0, 12345, -1, 2147483647};
	for (const int32 Seed : Seeds)
	{
		FMath::RandInit(Seed);
		const std::vector<int32> Draws = Draw(1000);
		EXPECT_EQ(Draws, ExpectedDraws(static_cast<uint32>(Seed), 1000)) << Seed;
		for (const int32 Value : Draws)
		{
			ASSERT_TRUE(Value >= 0 && Value <= FMath::RandMax) << Value;
		}
	}
}

TEST(RandTest, ReseedingWithOwnNextValueIsRepeatable)
{
	FMath::RandInit(5);
	// The argument is drawn before the new seed is stored, so the result depends on seed 5 alone.
	FMath::RandInit(FMath::Rand());
	const int32 First = FMath::Rand();
	FMath::RandInit(5);
	FMath::RandInit(FMath::Rand());
	EXPECT_EQ(FMath::Rand(), First);
}

struct FRandHelperCase
{
	int32 Count;
	int32 Draw;
	int32 ExpectedIndex;
};

TEST(RandTest, RandHelperFoldsTheTopDrawOntoTheLastIndex)
{
	// The index is the draw's share of 32767 times the count, rounded down. With 4 entries, 8191
	// gives 0.9999 and index 0, while 8192 gives 1.00003 and index 1. The top draw gives exactly
	// 4, one past the end, and must fold back to 3.
	const FRandHelperCase Cases[] = {{4, 8191, 0}, {4, 8192, 1}, {4, 32767, 3}, {4, 0, 0}, {2, 16383, 0},
		{2, 16384, 1}, {1, 32767, 0}, {3, 10922, 0}, {3, 10923, 1}};
	for (const FRandHelperCase& Case : Cases)
	{
		SeedSoNextRandIs(Case.Draw);
		EXPECT_EQ(FMath::RandHelper(Case.Count), Case.ExpectedIndex) << Case.Count << " entries, draw " << Case.Draw;
	}

	SeedSoNextRandIs(32767);
	EXPECT_FLOAT_EQ(FMath::FRand(), 1.f);
	SeedSoNextRandIs(123);
	EXPECT_EQ(FMath::RandHelper(0), 0);
	EXPECT_EQ(FMath::Rand(), 123) << "no entries: no draw is taken";
}

TEST(MathTest, FindDeltaAngleDegreesTakesTheShortWay)
{
	struct FCase
	{
		float From;
		float To;
		float Expected;
	};
	// Half a turn keeps the sign it came with, so 180 and -180 both stay as they are. From 0 to
	// 1000 leaves 280 after two full turns, and 280 - 360 = -80 is the shorter way.
	const FCase Cases[] = {{0.f, 190.f, -170.f}, {0.f, -190.f, 170.f}, {10.f, 350.f, -20.f}, {350.f, 10.f, 20.f},
		{0.f, 180.f, 180.f}, {0.f, -180.f, -180.f}, {0.f, 900.f, 180.f}, {0.f, 1000.f, -80.f}, {-720.f, 5.f, 5.f}};
	for (const FCase& Case : Cases)
	{
		EXPECT_FLOAT_EQ(FMath::FindDeltaAngleDegrees(Case.From, Case.To), Case.Expected) << Case.From << " to " << Case.To;
	}
}

TEST(MathTest, IntegerConversions)
{
	struct FCase
	{
		float Value;
		int32 Trunc;
		int32 Floor;
		int32 Round;
	};
	// Halves round upwards, not away from zero: 2.5 gives 3 but -2.5 gives -2. NaN, infinity and
	// values outside int32 give the lowest int32; 2147483520 is the largest float that still fits.
	const FCase Cases[] = {{2.9f, 2, 2, 3}, {-2.9f, -2, -3, -3}, {2.5f, 2, 2, 3}, {-2.5f, -2, -3, -2}, {-0.5f, 0, -1, 0},
		{2147483520.f, 2147483520, 2147483520, 2147483520}, {-2147483648.f, Int32Min, Int32Min, Int32Min},
		{3.e9f, Int32Min, Int32Min, Int32Min}, {-3.e9f, Int32Min, Int32Min, Int32Min},
		{std::numeric_limits<float>::quiet_NaN(), Int32Min, Int32Min, Int32Min},
		{std::numeric_limits<float>::infinity(), Int32Min, Int32Min, Int32Min}};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(FMath::TruncToInt(Case.Value), Case.Trunc) << Case.Value;
		EXPECT_EQ(FMath::FloorToInt(Case.Value), Case.Floor) << Case.Value;
		EXPECT_EQ(FMath::RoundToInt(Case.Value), Case.Round) << Case.Value;
	}
	EXPECT_FLOAT_EQ(FMath::TruncToFloat(-2.9f), -2.f);
}

TEST(MathTest, FmodKeepsTheSignAndRefusesAZeroDivisor)
{
	EXPECT_FLOAT_EQ(FMath::Fmod(370.f, 360.f), 10.f);
	EXPECT_FLOAT_EQ(FMath::Fmod(-370.f, 360.f), -10.f);
	// The standard fmod would return NaN for a zero divisor; this one must return 0.
	EXPECT_EQ(FMath::Fmod(5.f, 0.f), 0.f);
	// The sum rounds back to 1, as 1e-9 is far below the float spacing there.
	EXPECT_TRUE(FMath::IsNearlyEqual(1.f, 1.f + 1.e-9f));
	EXPECT_FALSE(FMath::IsNearlyZero(1.e-3f));
	EXPECT_EQ(FMath::Clamp(7, 0, 5), 5);
	EXPECT_FLOAT_EQ(FMath::RadiansToDegrees(FMath::DegreesToRadians(90.f)), 90.f);
}
