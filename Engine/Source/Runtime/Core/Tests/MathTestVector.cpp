/*
 * Checks vector products, lengths and normalizing, then how transforms compose and how they act on
 * points, directions and axes. Tolerances are used where a rotation or a normalization can round;
 * the other results are compared exactly or within float precision.
 */
#include "MathTestPrinters.h"

#include <gtest/gtest.h>

TEST(VectorTest, ProductsAndLengths)
{
	EXPECT_EQ(FVector::ForwardVector ^ FVector::RightVector, FVector::UpVector);
	EXPECT_EQ(FVector::Cross(FVector::RightVector, FVector::ForwardVector), -FVector::UpVector);
	// Between two vectors | is the dot product: 1*4 + 2*(-5) + 3*6 = 4 - 10 + 18 = 12.
	EXPECT_FLOAT_EQ(FVector(1.f, 2.f, 3.f) | FVector(4.f, -5.f, 6.f), 12.f);
	EXPECT_FLOAT_EQ(FVector::Dot(FVector(1.f, 2.f, 3.f), FVector::OneVector), 6.f);
	EXPECT_FLOAT_EQ(FVector(3.f, 4.f, 12.f).Size(), 13.f);
	EXPECT_FLOAT_EQ(FVector(3.f, 4.f, 12.f).SizeSquared(), 169.f);
	EXPECT_EQ(FVector(1.f, 2.f, 3.f) * FVector(2.f, 0.5f, -1.f), FVector(2.f, 1.f, -3.f));
}

TEST(VectorTest, SafeNormalGivesZeroForTooShortVectors)
{
	EXPECT_THAT(FVector(3.f, 4.f, 0.f).GetSafeNormal(), NearlyEquals(FVector(0.6f, 0.8f, 0.f), 1.e-6f));
	EXPECT_EQ(FVector::UpVector.GetSafeNormal(), FVector::UpVector);
	EXPECT_EQ(FVector::ZeroVector.GetSafeNormal(), FVector::ZeroVector);
	// Not zero, but its squared length is only about 1e-10, so the answer must be the zero vector
	// and not a unit X vector.
	EXPECT_EQ(FVector(1.e-5f, 0.f, 0.f).GetSafeNormal(), FVector::ZeroVector);
}

TEST(TransformTest, ChildTimesParentPlacesTheChildInTheParentsFrame)
{
	const FTransform Parent(FRotator(0.f, 90.f, 0.f), FVector(10.f, 0.f, 0.f), FVector(2.f, 2.f, 2.f));
	const FTransform Child(FRotator(0.f, 10.f, 0.f), FVector(1.f, 0.f, 0.f));

	const FTransform World = Child * Parent;
	// The child's (1,0,0) is doubled by the parent's scale, turned by 90 degrees of yaw to
	// (0,2,0), then moved by (10,0,0).
	EXPECT_THAT(World.GetLocation(), NearlyEquals(FVector(10.f, 2.f, 0.f), 1.e-5f));
	EXPECT_THAT(World.Rotator(), NearlyEquals(FRotator(0.f, 100.f, 0.f), 1.e-3f));
	EXPECT_EQ(World.GetScale3D(), FVector(2.f, 2.f, 2.f));
	// The left operand applies first: the product must equal Child followed by Parent.
	EXPECT_THAT(World.TransformPosition(FVector(1.f, 0.f, 0.f)),
		NearlyEquals(Parent.TransformPosition(Child.TransformPosition(FVector(1.f, 0.f, 0.f))), 1.e-5f));
	EXPECT_TRUE((FTransform::Identity * Parent).Equals(Parent));
	EXPECT_TRUE((Parent * FTransform::Identity).Equals(Parent));
}

TEST(TransformTest, DirectionsIgnoreTranslationAndAxesIgnoreScale)
{
	FTransform Transform(FRotator(0.f, 90.f, 0.f), FVector(5.f, 5.f, 5.f), FVector(3.f, 3.f, 3.f));
	// Scale and rotation apply, giving (0,3,0); the translation of 5 must not show.
	EXPECT_THAT(Transform.TransformVector(FVector::ForwardVector), NearlyEquals(FVector(0.f, 3.f, 0.f), 1.e-5f));
	EXPECT_THAT(Transform.GetUnitAxis(EAxis::Y), NearlyEquals(FVector(-1.f, 0.f, 0.f), 1.e-6f));
	EXPECT_EQ(Transform.GetUnitAxis(EAxis::None), FVector::ZeroVector);

	Transform.SetLocation(FVector(1.f, 2.f, 3.f));
	Transform.SetRotation(FQuat::Identity);
	// The scale of 3 survives both setters: 3 * (1,1,1) + (1,2,3) = (4,5,6).
	EXPECT_EQ(Transform.TransformPosition(FVector::OneVector), FVector(4.f, 5.f, 6.f));
	EXPECT_TRUE(FTransform().Equals(FTransform::Identity, 0.f));
}
