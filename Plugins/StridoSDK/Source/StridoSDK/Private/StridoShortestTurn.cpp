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

	// Truncation in double precision gives the same whole degrees as a 32-bit
	// integer would wherever that one can hold them, and stays defined for
	// the headings a far-off registry offset produces.
	const double WholeDegrees = std::trunc(static_cast<double>(Diff));

	Turn.Angle = static_cast<float>(std::fmod(std::fabs(WholeDegrees), FullTurn));
	if (Turn.Angle > HalfTurn) { Turn.Angle = static_cast<float>(FullTurn) - Turn.Angle; }

	// The remainder keeps the sign of the difference.
	const float SignedRemainder = static_cast<float>(std::fmod(WholeDegrees, FullTurn));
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
