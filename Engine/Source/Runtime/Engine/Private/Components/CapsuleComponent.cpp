#include "Components/CapsuleComponent.h"

#include "Math/UnrealMathUtility.h"

UCapsuleComponent::UCapsuleComponent()
{
}

void UCapsuleComponent::InitCapsuleSize(float InRadius, float InHalfHeight)
{
	// A capsule is at least a sphere: the half height covers the radius.
	CapsuleRadius = FMath::Max(0.f, InRadius);
	CapsuleHalfHeight = FMath::Max(CapsuleRadius, InHalfHeight);
}

float UCapsuleComponent::GetScaledCapsuleHalfHeight() const
{
	return CapsuleHalfHeight * FMath::Abs(GetComponentScale().Z);
}

float UCapsuleComponent::GetScaledCapsuleRadius() const
{
	const FVector Scale = GetComponentScale();
	return CapsuleRadius * FMath::Min(FMath::Abs(Scale.X), FMath::Abs(Scale.Y));
}

bool UCapsuleComponent::OverlapsCapsule(const UCapsuleComponent& Other) const
{
	// Upright capsules: the segments between the cap centres come closer
	// than the two radii.
	const FVector A = GetComponentLocation();
	const FVector B = Other.GetComponentLocation();
	const float RadiusA = GetScaledCapsuleRadius();
	const float RadiusB = Other.GetScaledCapsuleRadius();
	const float SegmentA = GetScaledCapsuleHalfHeight() - RadiusA;
	const float SegmentB = Other.GetScaledCapsuleHalfHeight() - RadiusB;
	const float VerticalGap = FMath::Max(0.f, FMath::Abs(A.Z - B.Z) - SegmentA - SegmentB);
	const float DX = A.X - B.X;
	const float DY = A.Y - B.Y;
	const float Reach = RadiusA + RadiusB;
	return DX * DX + DY * DY + VerticalGap * VerticalGap < Reach * Reach;
}
