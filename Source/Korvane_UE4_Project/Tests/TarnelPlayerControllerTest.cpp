/*
 * Checks the player controller's look input, its report of the headset kind and its map transition
 * flag. The first two run in a standalone world, where the test sets the scales or swaps the
 * display device; the flag is followed from a client's request to the server and back.
 */
#include "PawnTestFixture.h"

#include "IHeadMountedDisplay.h"
#include "UObject/ScriptCall.h"

// Neither the scales nor the ignore switch count: 1 becomes pitch -1, not -7, and yaw 1, not 3.
TEST_F(PawnStandaloneTest, LookInputIsUnscaledAndAppliesWhileLookInputIsIgnored)
{
	Controller->InputPitchScale = -7.f;
	Controller->InputYawScale = 3.f;
	Controller->SetIgnoreLookInput(true);
	Controller->RotationInput = FRotator(0.f, 0.f, 0.f);
	FScriptCall(Controller, FName(u"AddPitchInput")).Set<float>(u"Val", 1.f).Invoke();
	FScriptCall(Controller, FName(u"AddYawInput")).Set<float>(u"Val", 1.f).Invoke();
	EXPECT_EQ(Controller->RotationInput.Pitch, -1.f);
	EXPECT_EQ(Controller->RotationInput.Yaw, 1.f);
}

namespace
{
struct FDisplayCase
{
	const char* Label;
	bool bHasDevice;
	EHMDDeviceType::Type DeviceType;
	bool bEnabled;
	EHMDType Expected;
};

// A disabled Rift still reports its kind, while no device and a device of another kind both give
// None.
const FDisplayCase DisplayCases[] = {
	{"NoDevice", false, EHMDDeviceType::DT_SteamVR, false, EHMDType::None},
	{"SteamVR", true, EHMDDeviceType::DT_SteamVR, true, EHMDType::Vive},
	{"OculusRift", true, EHMDDeviceType::DT_OculusRift, true, EHMDType::OculusRift},
	{"OtherKind", true, EHMDDeviceType::DT_Morpheus, true, EHMDType::None},
	{"PresentButDisabled", true, EHMDDeviceType::DT_OculusRift, false, EHMDType::OculusRift},
};
}

TEST_F(PawnStandaloneTest, ControllerReportsThisMachinesDisplayKindEnabledOrNot)
{
	for (const FDisplayCase& Case : DisplayCases)
	{
		SCOPED_TRACE(Case.Label);
		World->HMDDevice = Case.bHasDevice ? MakeShared<FStandInHeadMountedDisplay>(Case.DeviceType, Case.bEnabled) : nullptr;
		FScopedMachine Machine(World);
		EXPECT_EQ(Controller->GetCurrentHMDType(), Case.Expected);
	}
}

TEST_F(PawnNetworkTest, MapTransitionFlagStartsSetAndReachesTheOwningClientOnly)
{
	APlayerController* OnServer = Match->GetServerController(0);
	ATarnelPlayerController* Own = Cast<ATarnelPlayerController>(Match->GetClientController(0));
	ASSERT_NE(Own, nullptr);
	EXPECT_TRUE(Cast<ATarnelPlayerController>(OnServer)->bPlayerInMapTransitionState);
	EXPECT_TRUE(Own->bPlayerInMapTransitionState);

	// Called on the owning client's controller, so it travels to the server; the two steps also
	// give the changed flag time to come back.
	FScriptCall(Own, FName(u"ServerSetPlayerMapTransitionState")).Set<bool>(u"state", false).Invoke();
	Match->Step(2);
	EXPECT_FALSE(Cast<ATarnelPlayerController>(OnServer)->bPlayerInMapTransitionState);
	EXPECT_FALSE(Own->bPlayerInMapTransitionState);
	EXPECT_EQ(Match->FindOnClient(1, OnServer), nullptr) << "another player's controller never reaches a client";
}
