/*
 * Runs the treadmill component through real ticks on a possessed pawn and compares its headings
 * with worked values. A heading goes from FeedHeading into a queued report, from there through
 * Poll into the plug-in module's device, and Tick then makes the component read it and combine it
 * with the yaw offset, the owner's heading and the camera's yaw. The order matters: the registry
 * store must be in place before a component is built, and a report must be polled before the tick
 * that should see it. Module, registry store and garbage collector are shared by the process, so
 * TearDown puts them back.
 */
#include "Camera/CameraComponent.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/KismetMathLibrary.h"
#include "Misc/FileHelper.h"
#include "StridoControllerComponent.h"
#include "StridoShortestTurn.h"
#include "StridoTestAIController.h"
#include "StridoTestSupport.h"
#include "UObject/GarbageCollection.h"
#include "UObject/ScriptCall.h"
#include "UObject/UObjectGlobals.h"
#include "Windows/WindowsRegistry.h"

using namespace StridoTest;

namespace
{
// Must run before the component under test is created, because construction is when the coupling
// and the offset are read from the store.
void UseRegistry(const FString& Text)
{
	const FString Path = StridoTest::PrivateStorePath("strido_component_registry");
	ASSERT_TRUE(FFileHelper::SaveStringToFile(Text, *Path));
	FWindowsRegistry::SetStorePath(Path);
}
}

// A pawn with a root turned to OwnerYaw, possessed by a local player's
// controller, carrying the treadmill component; the treadmill itself is a
// virtual device behind the loaded plug-in module.
class StridoControllerComponentTest : public FStridoModuleTest
{
protected:
	// Registers the reflected classes, which NewObject, SpawnActor and the calls by name in the
	// tests depend on.
	static void SetUpTestSuite() { ProcessNewlyLoadedUObjects(); }

	void SetUp() override
	{
		FStridoModuleTest::SetUp();
		// An empty store keeps settings from an earlier test out of the component built below; its
		// coupling is then 1.
		UseRegistry(FString());
		World = UWorld::CreateWorld(EWorldType::Game);
		Pawn = World->SpawnActor<APawn>();
		Root = NewObject<USceneComponent>(Pawn, USceneComponent::StaticClass(), FName(u"Root"));
		Pawn->SetRootComponent(Root);
		Controller = World->SpawnActor<APlayerController>();
		// The game instance would own the local player; here the test does.
		LocalPlayer = NewObject<ULocalPlayer>();
		// No UPROPERTY refers to the player from the test, so the root set keeps the garbage
		// collector from taking it until TearDown.
		LocalPlayer->AddToRoot();
		// The player has to be set for the controller to count as local. The remote player case
		// below leaves this step out, and the component then does nothing.
		Controller->SetPlayer(LocalPlayer);
		Controller->Possess(Pawn);
		Component = NewObject<UStridoControllerComponent>(Pawn, UStridoControllerComponent::StaticClass(), FName(u"Strido"));
		// With nothing in the registry the offset would be 400 and every adjusted heading would be
		// 400 degrees lower. Tests that want an offset set their own.
		Component->StridoYawOffset = 0.f;
	}

	void TearDown() override
	{
		// The world goes first and the player leaves the root set next, so that the collection
		// after them can free both.
		World->DestroyWorld();
		LocalPlayer->RemoveFromRoot();
		CollectGarbage();
		FWindowsRegistry::SetStorePath(FString());
		FStridoModuleTest::TearDown();
	}

	// The camera hangs on Root, so its world yaw is the owner's yaw plus RelativeYaw. Cameras from
	// earlier calls stay on the pawn; a test that adds several either assigns Component->Camera
	// itself or checks which one is chosen.
	UCameraComponent* AddCamera(const float RelativeYaw, const FName Tag = NAME_None)
	{
		UCameraComponent* Camera = NewObject<UCameraComponent>(Pawn);
		Camera->SetupAttachment(Root);
		Camera->SetRelativeRotation(FRotator(0.f, RelativeYaw, 0.f));
		if (!Tag.IsNone()) { Camera->ComponentTags.Add(Tag); }
		return Camera;
	}

	// The treadmill reports Heading on the next poll.
	void FeedHeading(const float Heading)
	{
		// Only the first call gets here. The treadmill is plugged in before the devices are
		// created, because a device tries to open it on creation and would otherwise wait for its
		// retry timer.
		if (!ModuleDevice())
		{
			Treadmill = PlugInTreadmill();
			Poll.CreateDevices(Handler);
		}
		// The number rises with each report. The device takes a fourth equal number in a row as a
		// stall and then stops correcting the heading.
		Treadmill->QueueReport(MakeReport({.SequenceNumber = ++Sequence, .Heading = Heading}));
		Poll.Poll();
	}

	// Calls the component directly, so the world itself never ticks and each step happens exactly
	// when a test asks for it.
	void Tick() { Component->TickComponent(0.016f, LEVELTICK_All, nullptr); }

	UWorld* World = nullptr;
	APawn* Pawn = nullptr;
	USceneComponent* Root = nullptr;
	APlayerController* Controller = nullptr;
	ULocalPlayer* LocalPlayer = nullptr;
	UStridoControllerComponent* Component = nullptr;
	// Empty until the first FeedHeading; tests that never call it run without a treadmill, which
	// gives heading 0.
	TSharedPtr<FVirtualHidDevice> Treadmill;
	// The last number sent. The fixture is new for each test, so it starts from 0 again.
	int32 Sequence = 0;
};

// Coupling and yaw offset are left out here, since they come from the registry and SetUp has
// already overwritten the offset.
TEST_F(StridoControllerComponentTest, DefaultsAndTickAllowed)
{
	EXPECT_FALSE(Component->bForceDeveloperMode);
	EXPECT_TRUE(Component->bAutoCorrectStartYaw);
	EXPECT_EQ(Component->BackwardMovementMultiplier, 0.6f);
	EXPECT_EQ(Component->StrafeSpeedMultiplier, 1.f);
	EXPECT_TRUE(Component->CameraTag.IsNone());
	EXPECT_EQ(Component->Camera, nullptr);
	EXPECT_FALSE(Component->bStartYawCorrected);
	EXPECT_EQ(Component->CurrentMovementDirection, FRotator::ZeroRotator);
	EXPECT_TRUE(Component->bCanEverTick);
	EXPECT_TRUE(Component->IsComponentTickEnabled());
}

TEST_F(StridoControllerComponentTest, ConstructionReadsTheRegistry)
{
	const struct
	{
		const char* Name;
		FString Store;
		float Coupling;
		float Offset;
	} Cases[] = {
		{"absent", FString(), 1.f, 400.f},
		{"set", FString(u"[Software\\Morvid\\SDK\\CouplingPercentage]\n@=\"0.5\"\n[Software\\Morvid\\SDK\\StridoYawOffset]\n@=\"15\"\n"), 0.5f, 15.f},
	};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		UseRegistry(Case.Store);
		// A new component for each case, made after its store is written. A missing value is read
		// as 400, which the coupling turns into 1 and the offset keeps.
		const UStridoControllerComponent* Made = NewObject<UStridoControllerComponent>(Pawn);
		EXPECT_EQ(Made->CouplingPercentage, Case.Coupling);
		EXPECT_EQ(Made->StridoYawOffset, Case.Offset);
	}
}

// Adjusted is treadmill minus offset plus owner yaw; movement adds the shortest turn to the
// camera, cut to whole degrees and scaled by the coupling. In the fourth case 100.5 - 15 + 20 =
// 105.5, the camera is at 20, the turn of -85.5 becomes -85 and the result is 20.5. In the last,
// -400 to 0.5 is 400.5 degrees, the shortest way 40.5, cut to 40, so the result is -360 and is not
// brought back into one turn.
TEST_F(StridoControllerComponentTest, MovementHeadingCouplesTreadmillAndCamera)
{
	const struct
	{
		const char* Name;
		float Treadmill;
		float Offset;
		float OwnerYaw;
		float CameraRelativeYaw;
		float Coupling;
		float Adjusted;
		float Movement;
	} Cases[] = {
		{"full coupling follows the camera to whole degrees", 30.f, 0.f, 0.f, 40.9f, 1.f, 30.f, 40.f},
		{"no coupling keeps the treadmill's heading", 30.f, 0.f, 0.f, 40.9f, 0.f, 30.f, 30.f},
		{"half coupling", 30.f, 0.f, 0.f, 40.9f, 0.5f, 30.f, 35.f},
		{"offset and owner heading, turning back", 100.5f, 15.f, 20.f, 0.f, 1.f, 105.5f, 20.5f},
		{"absent offset", 0.f, 400.f, 0.f, 0.5f, 1.f, -400.f, -360.f},
	};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		Root->SetRelativeRotation(FRotator(0.f, Case.OwnerYaw, 0.f));
		Component->Camera = AddCamera(Case.CameraRelativeYaw);
		Component->StridoYawOffset = Case.Offset;
		Component->CouplingPercentage = Case.Coupling;
		FeedHeading(Case.Treadmill);
		Tick();
		EXPECT_FLOAT_EQ(Component->GetRawStridoYaw(), Case.Treadmill);
		EXPECT_NEAR(Component->GetAdjustedStridoYaw(), Case.Adjusted, 1e-3f);
		EXPECT_NEAR(Component->GetCurrentMovementYaw(), Case.Movement, 1e-3f);
		EXPECT_EQ(Component->GetCurrentMovementDirection(), FRotator(0.f, Component->CurrentMovementYaw, 0.f));
	}
}

// The camera's heading is the yaw of its world rotation, whatever its pitch
// and roll, straight up and down included.
TEST_F(StridoControllerComponentTest, CameraHeadingIsTheYawOfItsWorldRotation)
{
	// No treadmill is plugged in and the offset is 0, so the adjusted heading is 0 and the
	// movement yaw comes from the camera alone.
	const FRotator Rotations[] = {FRotator(60.f, 123.4f, 30.f), FRotator(90.f, -45.5f, 10.f), FRotator(-90.f, 170.2f, 0.f), FRotator(-20.f, -179.5f, -60.f)};
	for (const FRotator& Rotation : Rotations)
	{
		SCOPED_TRACE(Rotation.Yaw);
		UCameraComponent* Camera = AddCamera(0.f);
		Camera->SetRelativeRotation(Rotation);
		Component->Camera = Camera;
		Tick();
		// Read back from the component instead of the table: at pitch 90 or -90 yaw and roll turn
		// about the same axis, so the yaw may differ from the one that was set.
		const float CameraYaw = Camera->GetComponentRotation().Yaw;
		EXPECT_EQ(Component->CurrentMovementYaw, FStridoShortestTurn::FromDifference(CameraYaw).CoupleHeading(0.f, 1.f)) << CameraYaw;
	}
}

TEST_F(StridoControllerComponentTest, FrameWithoutTreadmillReportUsesHeadingZero)
{
	Component->Camera = AddCamera(40.9f);
	FeedHeading(30.f);
	Tick();
	// Nothing is queued for this poll, so the heading of 30 from the poll before must not linger.
	// The movement yaw is 40 either way, once as 30 + 10 and once as 0 + 40; the raw yaw tells the
	// two apart.
	Poll.Poll();
	Tick();
	EXPECT_EQ(Component->RawStridoYaw, 0.f);
	EXPECT_NEAR(Component->CurrentMovementYaw, 40.f, 1e-3f);
}

TEST_F(StridoControllerComponentTest, TurnsTheControllerOnceOnTheFirstActiveTick)
{
	AddCamera(40.9f);
	FeedHeading(30.f);
	Controller->SetControlRotation(FRotator(10.f, 5.f, 0.f));
	Tick();
	EXPECT_TRUE(Component->bStartYawCorrected);
	// The shortest turn to the camera is 10 whole degrees, so the yaw turn is
	// the owner's heading minus 40, composed before the current rotation.
	const FRotator Expected = UKismetMathLibrary::ComposeRotators(FRotator(0.f, -40.f, 0.f), FRotator(10.f, 5.f, 0.f));
	// Makes sure that the two orders of composing really differ for these angles; otherwise the
	// next check would pass with the wrong order too.
	ASSERT_FALSE(Expected.Equals(UKismetMathLibrary::ComposeRotators(FRotator(10.f, 5.f, 0.f), FRotator(0.f, -40.f, 0.f)), 1e-2f));
	EXPECT_TRUE(Controller->GetControlRotation().Equals(Expected, 1e-3f));

	// A second active tick with the same input must leave the control rotation alone, since the
	// start yaw has been corrected by then.
	FeedHeading(30.f);
	Tick();
	EXPECT_TRUE(Controller->GetControlRotation().Equals(Expected, 1e-3f));
}

TEST_F(StridoControllerComponentTest, NoTurnWithoutAutoCorrect)
{
	Component->bAutoCorrectStartYaw = false;
	AddCamera(40.9f);
	Tick();
	Tick();
	EXPECT_EQ(Controller->GetControlRotation(), FRotator::ZeroRotator);
	EXPECT_FALSE(Component->bStartYawCorrected);
}

TEST_F(StridoControllerComponentTest, ChangesNothingUnlessALocalPlayerControlsAPawn)
{
	FeedHeading(30.f);
	AddCamera(40.9f);
	// Ticks once and expects the initial values. A heading of 30 has been polled and the pawn
	// carries a camera, so a component that went on would change both its yaw and its Camera.
	const auto ExpectUntouched = [](UStridoControllerComponent* Untouched) {
		Untouched->TickComponent(0.016f, LEVELTICK_All, nullptr);
		EXPECT_EQ(Untouched->RawStridoYaw, 0.f);
		EXPECT_EQ(Untouched->CurrentMovementYaw, 0.f);
		EXPECT_EQ(Untouched->Camera, nullptr);
		EXPECT_FALSE(Untouched->bStartYawCorrected);
	};

	{
		SCOPED_TRACE("AI controller");
		AStridoTestAIController* AI = World->SpawnActor<AStridoTestAIController>();
		AI->Possess(Pawn);
		ASSERT_EQ(Pawn->GetController(), AI);
		ExpectUntouched(Component);
		EXPECT_EQ(AI->GetControlRotation(), FRotator::ZeroRotator);
	}
	{
		SCOPED_TRACE("remote player");
		// A player controller without SetPlayer has no local player behind it, unlike the one from
		// SetUp.
		APlayerController* Remote = World->SpawnActor<APlayerController>();
		Remote->Possess(Pawn);
		ASSERT_EQ(Pawn->GetController(), Remote);
		ExpectUntouched(Component);
	}
	{
		SCOPED_TRACE("not a pawn");
		AActor* Plain = World->SpawnActor<AActor>();
		ExpectUntouched(NewObject<UStridoControllerComponent>(Plain));
	}
}

// Without a tag a camera is taken as it comes; with a tag only a camera carrying it will do, and
// the search is repeated on later ticks while Camera is null.
TEST_F(StridoControllerComponentTest, TakesTheTaggedCameraAndKeepsLookingUntilOneIsThere)
{
	Tick();
	EXPECT_EQ(Component->Camera, nullptr);

	Component->CameraTag = FName(u"TreadmillView");
	UCameraComponent* Untagged = AddCamera(0.f);
	Tick();
	EXPECT_EQ(Component->Camera, nullptr);

	UCameraComponent* Tagged = AddCamera(0.f, FName(u"TreadmillView"));
	Tick();
	EXPECT_EQ(Component->Camera, Tagged);

	// A camera once found is kept, so the field is cleared to start a new search. With both
	// cameras on the pawn the unset tag gives Untagged, the one added first.
	Component->Camera = nullptr;
	Component->CameraTag = NAME_None;
	Tick();
	EXPECT_EQ(Component->Camera, Untagged);
}

// Calls the getters through reflection by their names, as content does, so renaming one in C++
// fails here.
TEST_F(StridoControllerComponentTest, GettersByName)
{
	Component->Camera = AddCamera(40.9f);
	FeedHeading(30.f);
	Tick();
	EXPECT_NEAR(FScriptCall(Component, FName(u"GetCurrentMovementYaw")).Invoke().Result<float>(), 40.f, 1e-3f);
	EXPECT_EQ(FScriptCall(Component, FName(u"GetRawStridoYaw")).Invoke().Result<float>(), 30.f);
	EXPECT_NEAR(FScriptCall(Component, FName(u"GetAdjustedStridoYaw")).Invoke().Result<float>(), 30.f, 1e-3f);
	EXPECT_NEAR(FScriptCall(Component, FName(u"GetCurrentMovementDirection")).Invoke().Result<FRotator>().Yaw, 40.f, 1e-3f);
	// Setting the flag does not change the answer: IsDeveloperMode still returns false.
	Component->bForceDeveloperMode = true;
	EXPECT_FALSE(FScriptCall(Component, FName(u"IsDeveloperMode")).Invoke().Result<bool>());
	EXPECT_EQ(UStridoControllerComponent::StaticClass()->GetPathName(), FString(u"/Script/StridoSDK.StridoControllerComponent"));
}
