/*
 * Follows input from the settings text to its effect on a pawn, controller or camera, and checks
 * headset resets on separate machines. The fixture loads its own mappings, launches a standalone
 * world and keeps the first controller and its pawn. Tests push key and axis events into the
 * loop's message handler and then tick the loop, which runs the bindings. The settings object is
 * shared between tests, so those that replace its mappings load the default file again at the end.
 */
#include "EngineTestTypes.h"

#include "Camera/CameraComponent.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "EngineLoop.h"
#include "GameFramework/InputSettings.h"
#include "GameFramework/PlayerController.h"
#include "GenericPlatform/GenericApplicationMessageHandler.h"
#include "HeadMountedDisplayFunctionLibrary.h"
#include "IHeadMountedDisplay.h"
#include "Misc/Paths.h"
#include "Tests/SimulatedMatch.h"
#include "UObject/UObjectGlobals.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace
{
// Three axis mappings survive, in the order W, StridoYAxis, MouseX: Q stands under another
// section, the minus line takes E out again, and the last two axis lines lack a closing
// parenthesis or have none at all.
const char16_t* TestMappings = u"; settings for the input tests\n"
	"[/Script/Engine.Engine]\n"
	"+AxisMappings=(AxisName=\"MoveForward\",Key=Q,Scale=9.0)\n"
	"[/Script/Engine.InputSettings]\n"
	"+AxisMappings=(AxisName=\"MoveForward\",Key=W,Scale=1.0)\n"
	"+AxisMappings=(AxisName=\"MoveForward\",Key=StridoYAxis,Scale=0.5)\n"
	"+AxisMappings=(AxisName=\"MoveForward\",Key=E,Scale=3.0)\n"
	"-AxisMappings=(AxisName=\"MoveForward\",Key=E,Scale=3.0)\n"
	"+AxisMappings=(AxisName=\"Turn\",Key=MouseX,Scale=1.0)\n"
	"+AxisMappings=(AxisName=\"Broken\",Key=\n"
	"+AxisMappings=AxisName=NoParentheses\n"
	"+ActionMappings=(ActionName=\"ResetVR\",Key=R)\n";

class InputTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		FEngineLoop::PreInit();
		UInputSettings::GetInputSettings()->LoadFromString(FString(TestMappings));
		FWorldLaunchSettings Settings;
		// This mode's default pawn is ATestCharacter; with another pawn class the cast below would
		// give null.
		Settings.GameModeClass = ATestGameMode::StaticClass();
		World = Loop.LaunchStandalone(Settings);
		Controller = World->GetFirstPlayerController();
		Pawn = Cast<ATestCharacter>(Controller->GetPawn());
	}
	void TearDown() override { UInputSettings::GetInputSettings()->LoadFromFile(UInputSettings::GetDefaultInputFilePath()); }

	FGenericApplicationMessageHandler& Handler() { return *Loop.GetMessageHandler(); }

	FEngineLoop Loop;
	UWorld* World = nullptr;
	APlayerController* Controller = nullptr;
	ATestCharacter* Pawn = nullptr;
};
}

TEST_F(InputTest, TheSettingsTextKeepsTheInputSectionsMappingsOnly)
{
	const UInputSettings* Settings = UInputSettings::GetInputSettings();
	ASSERT_EQ(Settings->AxisMappings.Num(), 3);
	EXPECT_EQ(Settings->AxisMappings[1].Key, FKey(u"StridoYAxis"));
	EXPECT_FLOAT_EQ(Settings->AxisMappings[1].Scale, 0.5f);
	ASSERT_EQ(Settings->ActionMappings.Num(), 1);
	EXPECT_EQ(Settings->ActionMappings[0].Key, EKeys::R);
}

TEST_F(InputTest, AMappedAxisReachesThePawnBindingWithTheKeysScale)
{
	ASSERT_NE(Pawn, nullptr);
	EXPECT_EQ(Pawn->InputSetups, 1) << "bound when the local player took the pawn";

	EXPECT_TRUE(Handler().OnControllerAnalog(FName(u"StridoYAxis"), 0, 0.8f));
	EXPECT_FALSE(Handler().OnControllerAnalog(FName(u"StridoYAxis"), 3, 1.f)) << "no player on controller 3";
	Loop.Tick();
	ASSERT_EQ(Pawn->ForwardValues.Num(), 1);
	// The axis value 0.8 times its mapped scale of 0.5.
	EXPECT_FLOAT_EQ(Pawn->ForwardValues[0], 0.4f);

	// An analog axis holds its value; a pressed key adds its own.
	Handler().OnControllerButtonPressed(FName(u"W"), 0, false);
	Loop.Tick();
	ASSERT_EQ(Pawn->ForwardValues.Num(), 2);
	// The axis still holds 0.8 and gives 0.4, and W gives 1 times 1.0, so one call gets the sum
	// 1.4.
	EXPECT_FLOAT_EQ(Pawn->ForwardValues[1], 1.4f);

	Handler().OnControllerButtonReleased(FName(u"W"), 0, false);
	// The axis needs an explicit 0, since it would otherwise go on giving 0.4 after W is released.
	Handler().OnControllerAnalog(FName(u"StridoYAxis"), 0, 0.f);
	Loop.Tick();
	EXPECT_EQ(Pawn->ForwardValues.Num(), 2) << "the binding sees 0";

	World->SetPaused(true);
	// A value other than 0, because the pawn records no zeros and the check would then pass even
	// if the binding had run.
	Handler().OnControllerAnalog(FName(u"StridoYAxis"), 0, 1.f);
	Loop.Tick();
	EXPECT_EQ(Pawn->ForwardValues.Num(), 2) << "bindings do not run while paused";
}

TEST_F(InputTest, ActionsFireOnPressOnceAndLookInputTurnsTheController)
{
	Handler().OnControllerButtonPressed(FName(u"R"), 0, false);
	Loop.Tick();
	// A second frame with R still down and no new event: holding the key must not count as another
	// press.
	Loop.Tick();
	EXPECT_EQ(Pawn->ResetViewPresses, 1);

	const float StartYaw = Controller->GetControlRotation().Yaw;
	Handler().OnControllerAnalog(FName(u"MouseX"), 0, 2.f);
	Loop.Tick();
	// The movement of 2 passes the Turn mapping at scale 1.0 and the pawn's yaw input, and reaches
	// the control rotation multiplied by InputYawScale.
	EXPECT_NEAR(Controller->GetControlRotation().Yaw, StartYaw + 2.f * Controller->InputYawScale, 1e-3f);
	Loop.Tick();
	EXPECT_NEAR(Controller->GetControlRotation().Yaw, StartYaw + 2.f * Controller->InputYawScale, 1e-3f) << "mouse movement lasts a frame";

	Controller->SetIgnoreLookInput(true);
	// Yaw is offered both directly and through the pawn, and neither way may turn the controller
	// while look input is ignored.
	Controller->AddYawInput(5.f);
	Pawn->AddControllerYawInput(5.f);
	Loop.Tick();
	EXPECT_NEAR(Controller->GetControlRotation().Yaw, StartYaw + 2.f * Controller->InputYawScale, 1e-3f);
}

TEST_F(InputTest, ACameraOnTheLocalPlayersPawnFollowsTheControlRotation)
{
	UCameraComponent* Camera = NewObject<UCameraComponent>(Pawn, UCameraComponent::StaticClass(), FName(u"FirstPersonCamera"));
	Camera->AttachToComponent(Pawn->GetRootComponent());
	Camera->SetRelativeLocation(FVector(0.f, 0.f, 64.f));
	// The flag makes the camera take the controller's rotation, while its location still comes
	// from the attachment, 64 above the pawn.
	Camera->bUsePawnControlRotation = true;
	Camera->RegisterComponent();
	Controller->SetControlRotation(FRotator(-10.f, 75.f, 0.f));
	Loop.Tick();
	EXPECT_TRUE(Camera->GetComponentRotation().Equals(FRotator(-10.f, 75.f, 0.f), 1e-3f));
	EXPECT_NEAR(Camera->GetComponentLocation().Z, Pawn->GetActorLocation().Z + 64.f, 1e-3f);
}

TEST(ProjectInputSettingsTest, TheShippedMappingsFeedTheMovementAxesFromTheTreadmill)
{
	ProcessNewlyLoadedUObjects();
	const std::filesystem::path Source(__FILE__);
	// Five steps up from the Tests folder lead through Engine, Runtime, Source and Engine to the
	// project root. The path starts from __FILE__, so the source tree must still be where it was
	// compiled when the test runs.
	const std::filesystem::path File = Source.parent_path() / "../../../../../Config/DefaultInput.ini";
	UInputSettings* Settings = UInputSettings::GetInputSettings();
	ASSERT_TRUE(Settings->LoadFromFile(FString(File.u16string().c_str())));
	TArray<FInputAxisKeyMapping> Forward;
	TArray<FInputAxisKeyMapping> Right;
	Settings->GetAxisMappingsByName(FName(u"MoveForward"), Forward);
	Settings->GetAxisMappingsByName(FName(u"MoveRight"), Right);
	EXPECT_TRUE(Forward.FindByPredicate([](const FInputAxisKeyMapping& M) { return M.Key == FKey(u"StridoYAxis") && M.Scale == 1.f; }) != nullptr);
	EXPECT_TRUE(Right.FindByPredicate([](const FInputAxisKeyMapping& M) { return M.Key == FKey(u"StridoXAxis") && M.Scale == 1.f; }) != nullptr);
	for (const char16_t* Axis : {u"Turn", u"LookUp"})
	{
		TArray<FInputAxisKeyMapping> Found;
		Settings->GetAxisMappingsByName(FName(Axis), Found);
		EXPECT_FALSE(Found.IsEmpty());
	}
	TArray<FInputActionKeyMapping> Reset;
	Settings->GetActionMappingsByName(FName(u"ResetVR"), Reset);
	EXPECT_FALSE(Reset.IsEmpty());
	// A failed load returns false and also drops the mappings read before, so the default file has
	// to be loaded again below.
	EXPECT_FALSE(Settings->LoadFromFile(FString(u"/nonexistent/DefaultInput.ini")));
	EXPECT_TRUE(Settings->AxisMappings.IsEmpty());
	Settings->LoadFromFile(UInputSettings::GetDefaultInputFilePath());
}

TEST(HeadMountedDisplayTest, EachMachineHasItsOwnDisplayAndResetsActOnlyWhileEnabled)
{
	FSimulatedMatch Match(FSimulatedMatch::Dedicated, 2);
	auto Vive = std::make_shared<FStandInHeadMountedDisplay>(EHMDDeviceType::DT_SteamVR, true);
	auto Rift = std::make_shared<FStandInHeadMountedDisplay>(EHMDDeviceType::DT_OculusRift, false);
	Match.GetClient(0)->HMDDevice = Vive;
	Match.GetClient(1)->HMDDevice = Rift;
	{
		// While this object lives, GEngine shows the display of the given machine's world, which
		// is how the library calls, which take no world, reach the right headset.
		FScopedMachine Machine(Match.GetClient(0));
		EXPECT_TRUE(UHeadMountedDisplayFunctionLibrary::IsHeadMountedDisplayEnabled());
		UHeadMountedDisplayFunctionLibrary::ResetOrientationAndPosition(0.f, EOrientPositionSelector::OrientationAndPosition);
	}
	{
		FScopedMachine Machine(Match.GetClient(1));
		ASSERT_TRUE(GEngine->HMDDevice);
		EXPECT_EQ(GEngine->HMDDevice->GetHMDDeviceType(), EHMDDeviceType::DT_OculusRift);
		EXPECT_FALSE(UHeadMountedDisplayFunctionLibrary::IsHeadMountedDisplayEnabled());
		// The same call as on the first client, but this display is disabled, so it must not
		// record a reset.
		UHeadMountedDisplayFunctionLibrary::ResetOrientationAndPosition(0.f, EOrientPositionSelector::OrientationAndPosition);
	}
	{
		FScopedMachine Machine(Match.GetServer());
		EXPECT_FALSE(GEngine->HMDDevice) << "the server has no display";
	}
	// The shared pointers kept by the test give access to the records outside the machine scopes.
	ASSERT_EQ(Vive->GetResets().Num(), 1);
	EXPECT_EQ(Vive->GetResets()[0].What, EOrientPositionSelector::OrientationAndPosition);
	EXPECT_TRUE(Rift->GetResets().IsEmpty());
}
