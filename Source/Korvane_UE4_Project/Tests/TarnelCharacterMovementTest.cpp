/*
 * Feeds axis values and key presses to the pawn and checks what comes out as movement input, look
 * rotation or a headset reset. Without a treadmill, movement follows the camera; with one, it
 * follows the treadmill's heading and the component's multipliers, and look input is held back
 * unless developer mode is on. Movement input piles up on the pawn until it is consumed, so one
 * helper drains it for the comparisons.
 */
#include "PawnTestFixture.h"

#include "IHeadMountedDisplay.h"
#include "InputCoreTypes.h"

using PawnTestSupport::FeedAxis;

namespace
{
void ExpectVector(const FVector& Actual, const FVector& Expected)
{
	EXPECT_NEAR(Actual.X, Expected.X, 1e-4f);
	EXPECT_NEAR(Actual.Y, Expected.Y, 1e-4f);
	EXPECT_NEAR(Actual.Z, Expected.Z, 1e-4f);
}

// Movement input gathered since the last call.
FVector TakeMovementInput(ATarnelCharacter* Pawn)
{
	return Pawn->ConsumeMovementInputVector();
}

void AimCamera(ATarnelCharacter* Pawn, const FRotator& Rotation)
{
	// With control rotation on, the camera would follow the controller and the rotation set here
	// would be lost.
	Pawn->FirstPersonCameraComponent->bUsePawnControlRotation = false;
	Pawn->FirstPersonCameraComponent->SetRelativeRotation(Rotation);
}
}

TEST_F(PawnStandaloneTest, ZeroMovementAddsNothingAndLeavesTheTreadmillFlag)
{
	Pawn->isStridoFound = true;
	FeedAxis(Pawn, u"MoveForward", 0.f);
	FeedAxis(Pawn, u"MoveRight", 0.f);
	EXPECT_EQ(TakeMovementInput(Pawn), FVector(0.f, 0.f, 0.f));
	EXPECT_TRUE(Pawn->isStridoFound);

	FeedAxis(Pawn, u"MoveRight", 0.5f);
	EXPECT_FALSE(Pawn->isStridoFound) << "every non-zero input asks the treadmill again";
}

// Forward keeps only the camera's yaw, so a pitch of 40 degrees neither lifts nor shortens it and
// 0.5 gives length 0.5. Right keeps its vertical part: with a roll of 20 its Z is about cos 40 *
// sin 20 = 0.26 in size, above the 0.1 the test asks for.
TEST_F(PawnStandaloneTest, WithoutTreadmillForwardIsTheCamerasGroundHeadingAndRightItsFullRightAxis)
{
	AimCamera(Pawn, FRotator(40.f, 30.f, 20.f));
	const FRotator Camera = Pawn->FirstPersonCameraComponent->GetComponentRotation();
	const float Yaw = FMath::DegreesToRadians(Camera.Yaw);

	FeedAxis(Pawn, u"MoveForward", 0.5f);
	ExpectVector(TakeMovementInput(Pawn), FVector(FMath::Cos(Yaw), FMath::Sin(Yaw), 0.f) * 0.5f);

	const FVector Right = Pawn->FirstPersonCameraComponent->GetRightVector();
	ASSERT_GT(FMath::Abs(Right.Z), 0.1f) << "the camera must roll for the test to tell a flattened axis apart";
	FeedAxis(Pawn, u"MoveRight", -1.f);
	ExpectVector(TakeMovementInput(Pawn), Right * -1.f);
}

namespace
{
struct FTreadmillMoveCase
{
	const char* Label;
	const char16_t* Axis;
	float Value;
	float BackwardMultiplier;
	float StrafeMultiplier;
	// Along the treadmill's forward (X) or right (Y) axis.
	bool bAlongRight;
	// Value times the multiplier that applies: -1 * 0.6 = -0.6 backward, 0.5 * 0.8 = 0.4 sideways,
	// while forward 0.5 stays 0.5 whatever the backward multiplier.
	float ExpectedScale;
};

// Defaults first: backward 0.6, strafe 1.0.
const FTreadmillMoveCase TreadmillMoves[] = {
	{"ForwardFull", u"MoveForward", 1.f, 0.6f, 1.f, false, 1.f},
	{"BackwardAtDefaultMultiplier", u"MoveForward", -1.f, 0.6f, 1.f, false, -0.6f},
	{"RightBackAtDefaultStrafe", u"MoveRight", -1.f, 0.6f, 1.f, true, -1.f},
	{"ForwardIgnoresBackwardMultiplier", u"MoveForward", 0.5f, 0.25f, 1.f, false, 0.5f},
	{"StrafeScalesBothSigns", u"MoveRight", 0.5f, 0.6f, 0.8f, true, 0.4f},
	{"StrafeScalesLeft", u"MoveRight", -0.5f, 0.6f, 0.8f, true, -0.4f},
};
}

TEST_F(PawnTreadmillTest, MovementFollowsTheTreadmillHeadingWithTheComponentsMultipliers)
{
	// The camera looks along 170 degrees and the treadmill along 30, so movement taken from the
	// camera would fail.
	AimCamera(Pawn, FRotator(-20.f, 170.f, 0.f));
	UStridoControllerComponent* Component = Pawn->StridoControllerComponent;
	const float Yaw = FMath::DegreesToRadians(30.f);
	const FVector Forward(FMath::Cos(Yaw), FMath::Sin(Yaw), 0.f);
	const FVector Right(-FMath::Sin(Yaw), FMath::Cos(Yaw), 0.f);
	for (const FTreadmillMoveCase& Case : TreadmillMoves)
	{
		SCOPED_TRACE(Case.Label);
		Component->CurrentMovementDirection = FRotator(0.f, 30.f, 0.f);
		Component->BackwardMovementMultiplier = Case.BackwardMultiplier;
		Component->StrafeSpeedMultiplier = Case.StrafeMultiplier;
		TakeMovementInput(Pawn);
		FeedAxis(Pawn, Case.Axis, Case.Value);
		ExpectVector(TakeMovementInput(Pawn), (Case.bAlongRight ? Right : Forward) * Case.ExpectedScale);
	}
}

namespace
{
struct FLookCase
{
	const char* Label;
	bool bTreadmill;
	bool bDeveloperMode;
	bool bReachesController;
};

// Of the four combinations, only a treadmill without developer mode blocks look input.
const FLookCase LookCases[] = {
	{"NoTreadmill", false, false, true},
	{"NoTreadmillDeveloperMode", false, true, true},
	{"Treadmill", true, false, false},
	{"TreadmillDeveloperMode", true, true, true},
};
}

// The gate reads the pawn's flags, so a found treadmill is stood in by the
// flag that begin play and movement input keep.
TEST_F(PawnStandaloneTest, LookInputReachesTheControllerUnscaledOnlyWithoutTreadmillOrInDeveloperMode)
{
	// Scales of 5 and -5 and the ignore switch would change the result if they were applied; an
	// input of 1 must arrive as yaw 1 and pitch -1.
	Controller->InputYawScale = 5.f;
	Controller->InputPitchScale = -5.f;
	Controller->SetIgnoreLookInput(true);
	for (const FLookCase& Case : LookCases)
	{
		SCOPED_TRACE(Case.Label);
		Pawn->isStridoFound = Case.bTreadmill;
		Pawn->isDeveloperModeOn = Case.bDeveloperMode;
		// Rotation input adds up, so each row starts from zero.
		Controller->RotationInput = FRotator(0.f, 0.f, 0.f);
		FeedAxis(Pawn, u"Turn", 1.f);
		FeedAxis(Pawn, u"LookUp", 1.f);
		const float Expected = Case.bReachesController ? 1.f : 0.f;
		EXPECT_EQ(Controller->RotationInput.Yaw, Expected);
		EXPECT_EQ(Controller->RotationInput.Pitch, -Expected);
	}
}

TEST_F(PawnTreadmillTest, FoundTreadmillHoldsTheLookInputBackUntilDeveloperMode)
{
	Controller->RotationInput = FRotator(0.f, 0.f, 0.f);
	FeedAxis(Pawn, u"Turn", 1.f);
	EXPECT_EQ(Controller->RotationInput.Yaw, 0.f);
	Pawn->isDeveloperModeOn = true;
	FeedAxis(Pawn, u"Turn", 1.f);
	EXPECT_EQ(Controller->RotationInput.Yaw, 1.f);
}

TEST_F(PawnStandaloneTest, ShippedKeysDriveTheBindingsInOrderAndNothingRunsWhilePaused)
{
	const TArray<FInputAxisBinding>& Axes = Pawn->InputComponent->AxisBindings;
	ASSERT_EQ(Axes.Num(), 4);
	const char16_t* Order[] = {u"MoveForward", u"MoveRight", u"Turn", u"LookUp"};
	for (int32 Index = 0; Index < 4; ++Index) { EXPECT_EQ(Axes[Index].AxisName, FName(Order[Index])); }
	ASSERT_EQ(Pawn->InputComponent->ActionBindings.Num(), 1);
	EXPECT_EQ(Pawn->InputComponent->ActionBindings[0].ActionName, FName(u"ResetVR"));
	EXPECT_EQ(Pawn->InputComponent->ActionBindings[0].KeyEvent, IE_Pressed);

	AimCamera(Pawn, FRotator(0.f, 90.f, 0.f));
	World->SetPaused(true);
	Controller->InputKey(EKeys::W, IE_Pressed);
	Loop->RunFrames(1);
	EXPECT_EQ(Pawn->GetLastMovementInputVector(), FVector(0.f, 0.f, 0.f));

	// W is still held from the paused frame, so movement starts without a new press.
	World->SetPaused(false);
	Loop->RunFrames(1);
	ExpectVector(Pawn->GetLastMovementInputVector(), Pawn->FirstPersonCameraComponent->GetForwardVector());
	Controller->InputKey(EKeys::W, IE_Released);
}

TEST_F(PawnStandaloneTest, ResetVRKeyResetsTheEnabledHeadsetFacingYawZero)
{
	const auto Display = MakeShared<FStandInHeadMountedDisplay>(EHMDDeviceType::DT_SteamVR, false);
	World->HMDDevice = Display;
	Controller->InputKey(EKeys::R, IE_Pressed);
	Loop->RunFrames(1);
	EXPECT_TRUE(Display->GetResets().IsEmpty()) << "a disabled headset is not reset";

	// The same display serves both halves, so the single reset counted below belongs to the press
	// made after enabling.
	Display->EnableHMD(true);
	Controller->InputKey(EKeys::R, IE_Released);
	Controller->InputKey(EKeys::R, IE_Pressed);
	Loop->RunFrames(1);
	ASSERT_EQ(Display->GetResets().Num(), 1);
	EXPECT_EQ(Display->GetResets()[0].What, EOrientPositionSelector::OrientationAndPosition);
	EXPECT_EQ(Display->GetResets()[0].Yaw, 0.f);
}
