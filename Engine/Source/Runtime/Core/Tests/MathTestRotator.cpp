/*
 * Checks the conversions between rotators, direction vectors, rotation matrices and quaternions,
 * mostly by reaching the same rotation along two paths and comparing. Rotators are written as
 * pitch, yaw, roll in degrees. Tables hold the cases whose result can be worked out by hand, and
 * round trips cover mixed angles. Tolerances are wider for angles than for axes.
 */
#include "MathTestPrinters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using ::testing::Values;

namespace
{
	constexpr float AngleTolerance = 1.e-3f;
	constexpr float AxisTolerance = 1.e-6f;
	// Sine and cosine of 45 degrees, the X and Y parts of a unit heading halfway between the axes.
	const float Half = std::sqrt(0.5f);
}

TEST(RotatorTest, NormalizeAxisGivesMinus180ExcludedTo180)
{
	// Both -180 and -540 must give 180, because the lower end is excluded. For -1e-6 the result
	// has to be zero: at 360 neighbouring floats lie about 3e-5 apart, so -1e-6 + 360 rounds to
	// 360, a full turn.
	const float Angles[] = {370.f, -190.f, 180.f, -180.f, 0.f, 540.f, -540.f, 720.f, 359.5f, -1.e-6f};
	const float Expected[] = {10.f, 170.f, 180.f, 180.f, 0.f, 180.f, 180.f, 0.f, -0.5f, 0.f};
	for (int32 Index = 0; Index < 10; ++Index)
	{
		EXPECT_FLOAT_EQ(FRotator::NormalizeAxis(Angles[Index]), Expected[Index]) << Angles[Index];
	}
}

TEST(RotatorTest, ClampAxisStaysBelow360)
{
	// Here -1e-6 is the delicate value: adding 360 rounds to exactly 360, which lies outside the
	// range and has to become 0.
	const float Angles[] = {-90.f, 360.f, 725.f, -1.e-6f, 359.f};
	const float Expected[] = {270.f, 0.f, 5.f, 0.f, 359.f};
	for (int32 Index = 0; Index < 5; ++Index)
	{
		EXPECT_FLOAT_EQ(FRotator::ClampAxis(Angles[Index]), Expected[Index]) << Angles[Index];
	}
}

TEST(RotatorTest, NormalizedRotatorAndEqualityAcrossTurns)
{
	FRotator Rotator(370.f, -190.f, -180.f);
	EXPECT_EQ(Rotator.GetNormalized(), FRotator(10.f, 170.f, 180.f));
	EXPECT_EQ(Rotator, FRotator(370.f, -190.f, -180.f)) << "GetNormalized leaves the rotator alone";
	Rotator.Normalize();
	EXPECT_EQ(Rotator, FRotator(10.f, 170.f, 180.f));

	EXPECT_TRUE(FRotator(0.f, -180.f, 0.f).Equals(FRotator(0.f, 180.f, 0.f)));
	// The literal 359.99999f is rounded to 360 as a float, so this compares a full turn with none.
	EXPECT_TRUE(FRotator(0.f, 359.99999f, 0.f).Equals(FRotator::ZeroRotator));
	EXPECT_FALSE(FRotator(0.f, 10.f, 0.f).Equals(FRotator(0.f, 10.01f, 0.f)));
}

struct FComposeCase
{
	const char* Label;
	FRotator First;
	FRotator Then;
	FRotator Expected;
};

// GoogleTest finds this overload by argument type and shows the label in failures instead of the
// raw bytes of the case.
void PrintTo(const FComposeCase& Case, std::ostream* Out) { *Out << Case.Label; }

class ComposeRotatorsTest : public ::testing::TestWithParam<FComposeCase> {};

// Compared angle by angle rather than with Equals, so a yaw of 200 does not
// pass for -160: the composition must hand back angles in -180..180.
TEST_P(ComposeRotatorsTest, AppliesFirstThenSecond)
{
	const FRotator Result = ComposeRotators(GetParam().First, GetParam().Then);
	EXPECT_NEAR(Result.Pitch, GetParam().Expected.Pitch, AngleTolerance);
	EXPECT_NEAR(Result.Yaw, GetParam().Expected.Yaw, AngleTolerance);
	EXPECT_NEAR(Result.Roll, GetParam().Expected.Roll, AngleTolerance);
}

// In WrapsPast180 the yaws add up to 200, which must come back as 200 - 360 = -160. The two cases
// that mix pitch and yaw use the same turns in opposite order and end differently, which fixes the
// order of composition.
INSTANTIATE_TEST_SUITE_P(Turns, ComposeRotatorsTest,
	Values(FComposeCase{"TurnAndControlYaw", {0.f, 60.f, 0.f}, {0.f, 10.f, 0.f}, {0.f, 70.f, 0.f}},
		FComposeCase{"WrapsPast180", {0.f, 170.f, 0.f}, {0.f, 30.f, 0.f}, {0.f, -160.f, 0.f}},
		FComposeCase{"WrapsPastMinus180", {0.f, -170.f, 0.f}, {0.f, -30.f, 0.f}, {0.f, 160.f, 0.f}},
		FComposeCase{"NothingThenRotator", {0.f, 0.f, 0.f}, {10.f, 20.f, 30.f}, {10.f, 20.f, 30.f}},
		// Pitch about the world Y axis, then yaw about world Z: the nose stays lifted.
		FComposeCase{"PitchThenYaw", {30.f, 0.f, 0.f}, {0.f, 90.f, 0.f}, {30.f, 90.f, 0.f}},
		// Yaw first, then the same world pitch: facing Y, that tilts the frame sideways.
		FComposeCase{"YawThenPitch", {0.f, 90.f, 0.f}, {30.f, 0.f, 0.f}, {0.f, 90.f, 30.f}},
		FComposeCase{"RollThenYaw", {0.f, 0.f, 30.f}, {0.f, 90.f, 0.f}, {0.f, 90.f, 30.f}}),
	[](const auto& Info) { return std::string(Info.param.Label); });

struct FUnitVectorCase
{
	const char* Label;
	FRotator Rotator;
	FVector Expected;
};

void PrintTo(const FUnitVectorCase& Case, std::ostream* Out) { *Out << Case.Label; }

class RotatorUnitVectorTest : public ::testing::TestWithParam<FUnitVectorCase> {};

TEST_P(RotatorUnitVectorTest, IsTheRotationMatrixXAxis)
{
	const FRotator& Rotator = GetParam().Rotator;
	EXPECT_THAT(Rotator.Vector(), NearlyEquals(GetParam().Expected, AxisTolerance));
	EXPECT_THAT(FRotationMatrix(Rotator).GetScaledAxis(EAxis::X), NearlyEquals(GetParam().Expected, AxisTolerance));
}

// At pitch 30 the vector is (cos 30, 0, sin 30), or (0.866, 0, 0.5). A roll of 77 turns about that
// same direction and cannot move it. Yaw 405 is one full turn plus 45.
INSTANTIATE_TEST_SUITE_P(Headings, RotatorUnitVectorTest,
	Values(FUnitVectorCase{"Zero", {0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}},
		FUnitVectorCase{"Yaw90", {0.f, 90.f, 0.f}, {0.f, 1.f, 0.f}},
		FUnitVectorCase{"YawMinus90", {0.f, -90.f, 0.f}, {0.f, -1.f, 0.f}},
		FUnitVectorCase{"Yaw45", {0.f, 45.f, 0.f}, {Half, Half, 0.f}},
		FUnitVectorCase{"Yaw405", {0.f, 405.f, 0.f}, {Half, Half, 0.f}},
		FUnitVectorCase{"Pitch90", {90.f, 0.f, 0.f}, {0.f, 0.f, 1.f}},
		FUnitVectorCase{"RollIgnored", {30.f, 0.f, 77.f}, {std::sqrt(3.f) / 2.f, 0.f, 0.5f}}),
	[](const auto& Info) { return std::string(Info.param.Label); });

TEST(RotatorTest, VectorRotationReadsYawAndPitchBack)
{
	EXPECT_THAT(FVector(1.f, 1.f, 0.f).Rotation(), NearlyEquals(FRotator(0.f, 45.f, 0.f), AngleTolerance));
	// Yaw comes from X and Y, where (-2, 0) points to 180 degrees; pitch sets the height 2 against
	// the horizontal length 2, giving 45. Roll is 0, since a direction does not contain it.
	EXPECT_THAT(FVector(-2.f, 0.f, 2.f).Rotation(), NearlyEquals(FRotator(45.f, 180.f, 0.f), AngleTolerance));
	// Straight down has no horizontal part to take a yaw from, and 0 is expected.
	EXPECT_THAT(FVector(0.f, 0.f, -5.f).Rotation(), NearlyEquals(FRotator(-90.f, 0.f, 0.f), AngleTolerance));
}

TEST(RotationMatrixTest, AxesOfYaw90)
{
	const FRotationMatrix Matrix(FRotator(0.f, 90.f, 0.f));
	EXPECT_THAT(Matrix.GetScaledAxis(EAxis::X), NearlyEquals(FVector(0.f, 1.f, 0.f), AxisTolerance));
	// The quarter turn that takes X to Y takes Y on to minus X.
	EXPECT_THAT(Matrix.GetScaledAxis(EAxis::Y), NearlyEquals(FVector(-1.f, 0.f, 0.f), AxisTolerance));
	EXPECT_THAT(Matrix.GetScaledAxis(EAxis::Z), NearlyEquals(FVector(0.f, 0.f, 1.f), AxisTolerance));
	EXPECT_THAT(Matrix.GetUnitAxis(EAxis::Y), NearlyEquals(FVector(-1.f, 0.f, 0.f), AxisTolerance));
	EXPECT_EQ(Matrix.GetScaledAxis(EAxis::None), FVector::ZeroVector);
}

TEST(RotationMatrixTest, RightAxisOfAHeadingIsMinusSinCos)
{
	const float Yaws[] = {0.f, 30.f, -135.f, 180.f};
	for (const float Yaw : Yaws)
	{
		const float Radians = FMath::DegreesToRadians(Yaw);
		// For yaw 30 this is (-0.5, 0.866, 0), a quarter turn ahead of the forward axis (0.866,
		// 0.5, 0).
		EXPECT_THAT(FRotationMatrix(FRotator(0.f, Yaw, 0.f)).GetScaledAxis(EAxis::Y),
			NearlyEquals(FVector(-std::sin(Radians), std::cos(Radians), 0.f), AxisTolerance))
			<< Yaw;
	}
}

class QuatRoundTripTest : public ::testing::TestWithParam<FRotator> {};

TEST_P(QuatRoundTripTest, RotatorSurvivesAndAxesMatchTheMatrix)
{
	const FRotator& Rotator = GetParam();
	const FQuat Quat = Rotator.Quaternion();
	// Rotator to quaternion and back. The angles can be compared directly because the listed
	// pitches stay strictly between -90 and 90, where yaw and roll are unambiguous.
	EXPECT_THAT(FRotator(Quat), NearlyEquals(Rotator, AngleTolerance));
	EXPECT_NEAR(Quat.Size(), 1.f, AxisTolerance);

	const FRotationMatrix Matrix(Rotator);
	EXPECT_THAT(Quat.GetAxisX(), NearlyEquals(Matrix.GetScaledAxis(EAxis::X), 1.e-5f));
	EXPECT_THAT(Quat.GetAxisY(), NearlyEquals(Matrix.GetScaledAxis(EAxis::Y), 1.e-5f));
	EXPECT_THAT(Quat.GetAxisZ(), NearlyEquals(Matrix.GetScaledAxis(EAxis::Z), 1.e-5f));

	const FVector Point(3.f, -4.f, 5.f);
	// The point has length of about 7, so rounding errors grow with it and the tolerance is wider
	// than for unit axes.
	EXPECT_THAT(Quat.UnrotateVector(Quat.RotateVector(Point)), NearlyEquals(Point, 1.e-4f));
	EXPECT_THAT(Quat.Inverse() * Quat, NearlyEquals(FQuat::Identity, AxisTolerance));
}

INSTANTIATE_TEST_SUITE_P(Rotators, QuatRoundTripTest,
	Values(FRotator(0.f, 0.f, 0.f), FRotator(10.f, 20.f, 30.f), FRotator(-45.f, 170.f, -100.f),
		FRotator(89.f, -120.f, 45.f), FRotator(0.f, 180.f, 0.f), FRotator(-60.f, -179.5f, 179.5f)));

TEST(QuatTest, StraightUpKeepsTheOrientation)
{
	// At pitch 90 yaw and roll turn about the same axis, so the angles that
	// come back may differ; the rotation they describe may not.
	const FQuat Quat = FRotator(90.f, 30.f, 10.f).Quaternion();
	const FRotator Back = Quat.Rotator();
	EXPECT_FLOAT_EQ(Back.Pitch, 90.f);
	EXPECT_THAT(Back.Quaternion(), NearlyEquals(Quat, 1.e-4f));
}

TEST(QuatTest, CompositionRotatesRightOperandFirst)
{
	// In a product the right operand acts first, so swapping these two quarter turns sends the
	// forward vector to different axes.
	const FQuat Yaw90 = FRotator(0.f, 90.f, 0.f).Quaternion();
	const FQuat Pitch90 = FRotator(90.f, 0.f, 0.f).Quaternion();
	// Forward pitched up points at Z, which the yaw leaves where it is.
	EXPECT_THAT((Yaw90 * Pitch90).RotateVector(FVector::ForwardVector), NearlyEquals(FVector::UpVector, AxisTolerance));
	// Forward yawed points at Y, which the pitch about Y leaves where it is.
	EXPECT_THAT((Pitch90 * Yaw90).RotateVector(FVector::ForwardVector), NearlyEquals(FVector::RightVector, AxisTolerance));
	// A tolerance of zero: the default quaternion must be an exact identity, not a near one.
	EXPECT_THAT(FQuat() * Yaw90, NearlyEquals(Yaw90, 0.f));
}
