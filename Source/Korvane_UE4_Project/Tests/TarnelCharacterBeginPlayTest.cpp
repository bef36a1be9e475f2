/*
 * Covers what a pawn does as it begins play: filling its health, resetting the treadmill's step
 * count and reporting the owner's headset. Standalone tests watch the order of events through a
 * script-made pawn class, and whether a plug-in gets loaded. The network tests give each simulated
 * machine its own display before its pawns exist, then compare the pawn on the server with its
 * copies on the clients. They run once as a game and once as an editor session, because the
 * reported headset differs between the two.
 */
#include "PawnTestFixture.h"

#include "IHeadMountedDisplay.h"
#include "UObject/ScriptCall.h"

#include <vector>

namespace
{
// Shared by the whole process because the script class is too; a test clears it before spawning.
std::vector<float>& HealthSeenByContent()
{
	static std::vector<float> Seen;
	return Seen;
}

// Content's pawn: its begin-play event notes the health it sees.
UClass* ScriptPawnClass()
{
	static UClass* Class = [] {
		UClass* Made = NewScriptClass(ATarnelCharacter::StaticClass(), u"BP_TestTarnelCharacter_C");
		SetScriptEvent(Made, FName(u"ReceiveBeginPlay"),
			[](UObject* Self, FScriptParams&) { HealthSeenByContent().push_back(Cast<ATarnelCharacter>(Self)->GetHealth()); });
		return Made;
	}();
	return Class;
}
}

TEST_F(PawnStandaloneTest, ContentsBeginPlayEventSeesHealthStillAtZero)
{
	HealthSeenByContent().clear();
	// The cast picks the SpawnActor overload that takes a transform pointer; null gives no
	// placement.
	ATarnelCharacter* Spawned = Cast<ATarnelCharacter>(World->SpawnActor(ScriptPawnClass(), static_cast<const FTransform*>(nullptr)));
	ASSERT_NE(Spawned, nullptr);
	// Fatal on failure, since the next line reads element 0.
	ASSERT_EQ(HealthSeenByContent().size(), 1u);
	EXPECT_EQ(HealthSeenByContent()[0], 0.f);
	// Health is filled after content's event has run: the event sees 0 and the finished spawn
	// shows 100. Filling it earlier would change what content sees.
	EXPECT_EQ(Spawned->GetHealth(), 100.f);
}

TEST_F(PawnStandaloneTest, StepCountIsResetOncePerProcessWhicheverPawnAndMapCalls)
{
	// The reset reaches the treadmill through its plug-in, which it loads:
	// whether the plug-in is loaded afterwards tells whether a reset was sent.
	FModuleManager::Get().UnloadModule(PawnTestSupport::StridoModule);
	// This has to be the first such call in the process, since the reset happens once and later
	// calls leave the plug-in unloaded.
	FScriptCall(Pawn, FName(u"OnInitStridoDone")).Invoke();
	ASSERT_TRUE(FModuleManager::Get().IsModuleLoaded(PawnTestSupport::StridoModule));

	auto ExpectNoReset = [](ATarnelCharacter* Caller, const char* Label) {
		// Unloaded before each call, or the module left from the first reset would look like a new
		// one.
		FModuleManager::Get().UnloadModule(PawnTestSupport::StridoModule);
		FScriptCall(Caller, FName(u"OnInitStridoDone")).Invoke();
		EXPECT_FALSE(FModuleManager::Get().IsModuleLoaded(PawnTestSupport::StridoModule)) << Label;
	};
	ExpectNoReset(Pawn, "the same pawn again");
	ExpectNoReset(World->SpawnActor<ATarnelCharacter>(), "another pawn");
	// Starts another world and replaces Pawn, so the last call comes from a pawn of a different
	// map.
	Launch();
	ExpectNoReset(Pawn, "a pawn of a later map");
}

namespace
{
// Machines in the order their worlds are made: the server, then the clients.
TSharedPtr<IHeadMountedDisplay> DisplayOfMachine(int32 Index)
{
	switch (Index)
	{
	case 0:
		return MakeShared<FStandInHeadMountedDisplay>(EHMDDeviceType::DT_SteamVR, true);
	case 1:
		return MakeShared<FStandInHeadMountedDisplay>(EHMDDeviceType::DT_OculusRift, true);
	default:
		return nullptr;
	}
}
}

// The server wears a Vive, client 0 a Rift, client 1 nothing; every display
// is in place before any pawn begins play.
class PawnDisplayNetworkTest : public PawnNetworkTest, public ::testing::WithParamInterface<EWorldType::Type>
{
protected:
	FWorldLaunchSettings Settings() const override
	{
		FWorldLaunchSettings WithDisplays = PawnTestSupport::PawnSettings(GetParam());
		// Each world takes the next index as it loads, so the server must load first. The counter
		// sits behind a shared pointer because copies of the callback must go on counting
		// together; a plain captured int would be counted separately in each copy.
		WithDisplays.LoadMap = [Machines = std::make_shared<int32>(0)](UWorld& World) { World.HMDDevice = DisplayOfMachine((*Machines)++); };
		return WithDisplays;
	}

	bool IsEditorWorld() const { return GetParam() == EWorldType::PIE; }
};

TEST_P(PawnDisplayNetworkTest, OwnersDisplayKindReachesEveryMachineExceptInTheEditor)
{
	ATarnelCharacter* RiftPawn = ServerPawn(0);
	// In the editor the owner's headset is not reported, so the server and both clients stay at
	// None.
	const EHMDType Reported = IsEditorWorld() ? EHMDType::None : EHMDType::OculusRift;
	EXPECT_EQ(RiftPawn->HMDMode, Reported);
	EXPECT_EQ(ClientCopy(0, RiftPawn)->HMDMode, Reported);
	EXPECT_EQ(ClientCopy(1, RiftPawn)->HMDMode, Reported);
	// Client 1 wears nothing, and the server's own Vive does not leak into its pawn.
	EXPECT_EQ(ServerPawn(1)->HMDMode, EHMDType::None);
	for (int32 Client = 0; Client < 2; ++Client)
	{
		SCOPED_TRACE(Client);
		ATarnelCharacter* Own = ClientCopy(Client, ServerPawn(Client));
		EXPECT_EQ(Own->GetHealth(), 100.f) << "health is filled in the editor too";
		EXPECT_EQ(Own->IsRunningInEditor(), IsEditorWorld());
		// This holds in the editor as well, where HMDMode is None even for client 0, so the camera
		// goes by the display itself and not by the reported kind.
		EXPECT_EQ(Own->FirstPersonCameraComponent->bUsePawnControlRotation, Client == 1) << "only a headset turns the camera";
	}
}

TEST_P(PawnDisplayNetworkTest, ServerAnswersWithItsOwnDisplayKindForARemotePlayersPawn)
{
	// Makes the server the current machine for the direct calls below. The answer comes from the
	// machine that asks, so even the Rift player's pawn gives Vive.
	FScopedMachine OnServer(Match->GetServer());
	EXPECT_EQ(ServerPawn(0)->GetCurrentHMDType(), EHMDType::Vive);
	ATarnelCharacter* Released = ServerPawn(1);
	EXPECT_EQ(Released->GetCurrentHMDType(), EHMDType::Vive);
	Match->GetServerController(1)->UnPossess();
	EXPECT_EQ(Released->GetCurrentHMDType(), EHMDType::None) << "a pawn without a controller has no display";
}

INSTANTIATE_TEST_SUITE_P(Worlds, PawnDisplayNetworkTest, ::testing::Values(EWorldType::Game, EWorldType::PIE),
	[](const ::testing::TestParamInfo<EWorldType::Type>& Info) { return Info.param == EWorldType::PIE ? "PlayInEditor" : "Game"; });

TEST_F(PawnNetworkTest, LocalPlayerIsTheFirstPlayerControllersPawn)
{
	EXPECT_TRUE(ServerPawn(0)->IsLocalPlayer()) << "on a server, the first controller in its list";
	EXPECT_FALSE(ServerPawn(1)->IsLocalPlayer());
	// A client's list holds its own controller, so player 1's pawn, which is not local on the
	// server, is the local one here.
	EXPECT_TRUE(ClientCopy(1, ServerPawn(1))->IsLocalPlayer());
	EXPECT_FALSE(ClientCopy(1, ServerPawn(0))->IsLocalPlayer());
}
