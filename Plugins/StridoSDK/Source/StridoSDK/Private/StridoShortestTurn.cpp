#include "StridoShortestTurn.h"

#include <cmath>

namespace
{
constexpr double FullTurn = 360.0;
constexpr float HalfTurn = 180.f;
}

FStridoShortestTurn FStridoShortestTurn::FromDifference(const float Diff)
{
	FStridoShortestTurn Turn;
	if (!std::isfinite(Diff)) { return Turn; }

	// The whole degrees as a 32-bit integer would hold them; beyond that range
	// the same truncation and remainders are taken in double precision, so a
	// far-off registry offset still gives a defined turn.
	float AbsoluteRemainder = 0.f;
	float SignedRemainder = 0.f;
	const double WholeDegrees = std::trunc(static_cast<double>(Diff));
	if (std::fabs(WholeDegrees) < 2147483648.0)
	{
		const int64 Whole = static_cast<int64>(WholeDegrees);
		AbsoluteRemainder = static_cast<float>((Whole < 0 ? -Whole : Whole) % 360);
		SignedRemainder = static_cast<float>(Whole % 360);
	}
	else
	{
		AbsoluteRemainder = static_cast<float>(std::fmod(std::fabs(WholeDegrees), FullTurn));
		SignedRemainder = static_cast<float>(std::fmod(WholeDegrees, FullTurn));
	}

	Turn.Angle = AbsoluteRemainder > HalfTurn ? static_cast<float>(FullTurn) - AbsoluteRemainder : AbsoluteRemainder;
	// The signed remainder keeps the sign of the difference.
	const bool bTurnsPositive = (SignedRemainder >= 0.f && SignedRemainder <= HalfTurn) || (SignedRemainder >= -360.f && SignedRemainder <= -HalfTurn);
	Turn.Sign = bTurnsPositive ? 1.f : -1.f;
	return Turn;
}

float FStridoShortestTurn::CoupleHeading(const float AdjustedYaw, const float Coupling) const
{
	float Heading = Angle * Sign;
	Heading = Heading * Coupling;
	Heading = Heading + AdjustedYaw;
	return Heading;
}
