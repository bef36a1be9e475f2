#include "Math/UnrealMathUtility.h"

#include <limits>

namespace
{
	// The generator's state, one per thread as the C runtime keeps it, so the
	// game thread's sequence is its own. Every thread starts as if seeded with 1.
	thread_local uint32 GRandState = 1;

	// Exactly 2^31: int32 holds [-2^31, 2^31).
	constexpr float Int32Limit = 2147483648.f;
}

int32 FMath::TruncToInt(float Value)
{
	if (!(Value >= -Int32Limit && Value < Int32Limit))
	{
		return std::numeric_limits<int32>::min();
	}
	return static_cast<int32>(Value);
}

float FMath::FindDeltaAngleDegrees(float A1, float A2)
{
	float Delta = Fmod(A2 - A1, 360.f);
	if (Delta > 180.f)
	{
		Delta -= 360.f;
	}
	else if (Delta < -180.f)
	{
		Delta += 360.f;
	}
	return Delta;
}

int32 FMath::Rand()
{
	GRandState = GRandState * 214013u + 2531011u;
	return static_cast<int32>((GRandState >> 16) & 0x7fffu);
}

void FMath::RandInit(int32 Seed)
{
	GRandState = static_cast<uint32>(Seed);
}

float FMath::FRand()
{
	constexpr float InvRandMax = 1.f / static_cast<float>(RandMax);
	return static_cast<float>(Rand()) * InvRandMax;
}

int32 FMath::RandHelper(int32 A)
{
	if (A <= 0)
	{
		return 0;
	}
	return Min(TruncToInt(FRand() * static_cast<float>(A)), A - 1);
}
