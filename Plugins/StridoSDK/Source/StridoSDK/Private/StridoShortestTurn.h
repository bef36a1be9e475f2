#pragma once

#include "CoreMinimal.h"

// The shortest turn, in whole degrees, from the treadmill's adjusted heading
// to the camera's, as the treadmill's coupling computes it: the difference is
// truncated toward zero, Angle is its unsigned shortest form (0 to 180) and
// Sign the direction of the turn. Exactly half a turn counts as +180.
struct FStridoShortestTurn
{
	float Angle = 0.f;
	float Sign = 1.f;

	// Diff is the camera's heading minus the adjusted treadmill heading, in
	// degrees. Any finite value works: the whole-degree truncation has no
	// 32-bit range limit. A non-finite difference gives no turn.
	static FStridoShortestTurn FromDifference(float Diff);

	// The movement heading: the adjusted heading turned toward the camera by
	// Coupling of the shortest turn, in single precision and in the order
	// angle, sign, coupling, heading.
	float CoupleHeading(float AdjustedYaw, float Coupling) const;

	// The heading reached by the whole turn (no coupling).
	float TurnedHeading(float AdjustedYaw) const { return AdjustedYaw + Angle * Sign; }
};
