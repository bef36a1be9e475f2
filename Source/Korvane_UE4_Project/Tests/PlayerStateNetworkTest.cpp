/*
 * Runs a server and its clients side by side and checks which machines a player state's remote
 * calls and replicated members reach. A test changes one machine's copy, by script call or
 * directly, then steps the match so that calls and replication arrive before the copies are
 * compared. The parameterised tests run with a dedicated and with a listen server; a separate one
 * makes the host itself the owner. Recorded validation failures outlive a match, so the set-up
 * clears them first.
 */
#include "GameModeTestFixture.h"
#include "GameModeTestTypes.h"

#include "Tests/SimulatedMatch.h"
#include "UObject/GeneratedCodeHelpers.h"

using namespace GameModeTestSupport;

namespace
{
FWorldLaunchSettings PlayerStateSettings()
{
	FWorldLaunchSettings Settings;
	Settings.GameModeClass = APlacementTestGameMode::StaticClass();
	return Settings;
}

// Differs from zero and from each yaw the tests send, so a controller that was turned or reset
// cannot pass for one left alone.
const FRotator Untouched(0.f, 10.f, 0.f);
}

// Two clients; each machine's controllers start facing Untouched.
class PlayerStateNetworkTest : public ::testing::TestWithParam<FSimulatedMatch::EServerKind>
{
protected:
	static void SetUpTestSuite() { SetUpPlacementSuite(); }

	void SetUp() override
	{
		ClearRecordedValidationFailures();
		Match = std::make_unique<FSimulatedMatch>(GetParam(), 2, PlayerStateSettings());
		Match->Step(2);
		// The loop reaches only controllers that exist by now, so it has to follow the steps
		// above.
		for (UWorld* Machine : Match->GetMachines())
		{
			for (APlayerController* Controller : Machine->GetPlayerControllers()) { Controller->SetControlRotation(Untouched); }
		}
	}

	void TearDown() override { Match.reset(); }

	// Client Index's player state as the server has it, and as Machine sees it.
	ATarnelPlayerState* ServerState(int32 Index) const { return Cast<ATarnelPlayerState>(Match->GetServerController(Index)->PlayerState); }
	// The first index is the machine that looks, the second the player looked at: ClientCopy(1, 0)
	// is client 1's view of client 0's state.
	ATarnelPlayerState* ClientCopy(int32 ClientIndex, int32 Index) const { return Match->FindOnClient(ClientIndex, ServerState(Index)); }

	std::unique_ptr<FSimulatedMatch> Match;
};

TEST_P(PlayerStateNetworkTest, RespawnRotationTurnsOnlyTheOwningPlayersOwnController)
{
	ATarnelPlayerState* State = ServerState(0);
	ASSERT_NE(State, nullptr);
	ASSERT_NE(ClientCopy(1, 0), nullptr);
	FScriptCall(State, FName(u"MulticastSetControllerRotationOnRespawn")).Set<float>(u"yaw", 75.f).Invoke();
	Match->Step(2);

	EXPECT_EQ(Match->GetClientController(0)->GetControlRotation(), FRotator(0.f, 75.f, 0.f));
	EXPECT_EQ(Match->GetClientController(1)->GetControlRotation(), Untouched);
	// With a listen server this also covers the host's own controller, which is local there but
	// does not own this state.
	for (APlayerController* OnServer : Match->GetServer()->GetPlayerControllers())
	{
		EXPECT_EQ(OnServer->GetControlRotation(), Untouched) << "the server runs it, but owns none of its players";
	}

	// From the owning client the request reaches the server, which sends the multicast.
	FScriptCall(ClientCopy(0, 0), FName(u"ServerSetControllerRotationOnRespawn")).Set<float>(u"yaw", -40.f).Invoke();
	// The yaw makes two trips here, up to the server and back down as a multicast, so it gets one
	// step more than the multicast sent straight from the server.
	Match->Step(3);
	EXPECT_EQ(Match->GetClientController(0)->GetControlRotation(), FRotator(0.f, -40.f, 0.f));
	EXPECT_EQ(Match->GetClientController(1)->GetControlRotation(), Untouched);

	// From another client it is dropped.
	FScriptCall(ClientCopy(1, 0), FName(u"ServerSetControllerRotationOnRespawn")).Set<float>(u"yaw", 120.f).Invoke();
	Match->Step(3);
	EXPECT_EQ(Match->GetClientController(0)->GetControlRotation(), FRotator(0.f, -40.f, 0.f));
	// A call from a client that does not own the state is dropped without being recorded as a
	// failed validation.
	EXPECT_TRUE(GetRecordedValidationFailures().IsEmpty());
}

TEST_P(PlayerStateNetworkTest, TwoCalibrationCorrectionsOfTenLeaveTheOffsetTwentyLargerEverywhere)
{
	ATarnelPlayerState* State = ServerState(1);
	State->CalibrationData.StridoOffsetFromHMD = 5.f;
	Match->Step(2);
	for (int32 Client = 0; Client < 2; ++Client) { ASSERT_EQ(ClientCopy(Client, 1)->CalibrationData.StridoOffsetFromHMD, 5.f); }

	FScriptCall(State, FName(u"MulticastSetCalibrationData")).Set<float>(u"OffsetYawToBeAdded", 10.f).Invoke();
	FScriptCall(State, FName(u"MulticastSetCalibrationData")).Set<float>(u"OffsetYawToBeAdded", 10.f).Invoke();
	Match->Step(3);
	// 5 + 10 + 10 = 25 on each machine. The member also replicates, so a client that added a turn
	// to an already replicated sum would end above 25.
	EXPECT_EQ(State->CalibrationData.StridoOffsetFromHMD, 25.f);
	for (int32 Client = 0; Client < 2; ++Client)
	{
		EXPECT_EQ(ClientCopy(Client, 1)->CalibrationData.StridoOffsetFromHMD, 25.f) << "client " << Client;
	}
}

TEST_P(PlayerStateNetworkTest, CountersStayOnTheMachineThatChangesThemWhileTheTeamTravels)
{
	ATarnelPlayerState* OnServer = ServerState(0);
	ATarnelPlayerState* OnOwner = ClientCopy(0, 0);
	ATarnelPlayerState* OnOther = ClientCopy(1, 0);
	// Owner and server count different amounts on their own copies, so a counter that travelled
	// either way would show: the owner keeps one shot, the server two, the other client none.
	OnOwner->AddToKills();
	OnOwner->AddBulletsFired();
	OnOwner->AddSuccessfulShots();
	OnServer->AddBulletsFired();
	OnServer->AddBulletsFired();
	OnServer->RespawnRotationYaw = 70.f;
	SetMember<int32>(OnServer, u"TeamNumber", 1);
	Match->Step(3);

	EXPECT_EQ(OnServer->GetKills(), 0);
	EXPECT_EQ(OnServer->GetNumBulletsFired(), 2);
	EXPECT_EQ(OnServer->GetNumSuccessfulShots(), 0);
	EXPECT_EQ(OnOwner->GetKills(), 1);
	EXPECT_EQ(OnOwner->GetNumBulletsFired(), 1);
	EXPECT_EQ(OnOwner->GetAccuracy(), 100);
	EXPECT_EQ(OnOther->GetNumBulletsFired(), 0);
	// The server's 70 does not arrive, although the property carries the net flag.
	EXPECT_EQ(OnOther->RespawnRotationYaw, 0.f);
	for (ATarnelPlayerState* Copy : {OnOwner, OnOther}) { EXPECT_EQ(Copy->GetTeamNum(), 1); }
}

INSTANTIATE_TEST_SUITE_P(Servers, PlayerStateNetworkTest, ::testing::Values(FSimulatedMatch::Dedicated, FSimulatedMatch::Listen),
	[](const ::testing::TestParamInfo<FSimulatedMatch::EServerKind>& Info) {
		// Becomes the last part of the test's name; gtest accepts only letters, digits and
		// underscores in it.
		return std::string(Info.param == FSimulatedMatch::Dedicated ? "Dedicated" : "Listen");
	});

TEST(PlayerStateListenServerTest, TheHostsOwnStateTurnsTheHostsController)
{
	SetUpPlacementSuite();
	FSimulatedMatch Match(FSimulatedMatch::Listen, 1, PlayerStateSettings());
	Match.Step(2);
	APlayerController* Host = Match.GetServer()->GetFirstPlayerController();
	ATarnelPlayerState* HostState = Cast<ATarnelPlayerState>(Host->PlayerState);
	ASSERT_NE(HostState, nullptr);
	Match.GetClientController(0)->SetControlRotation(Untouched);
	FScriptCall(HostState, FName(u"MulticastSetControllerRotationOnRespawn")).Set<float>(u"yaw", 30.f).Invoke();
	Match.Step(2);
	// Here the server machine does turn a controller, since the host's is local to it and owns the
	// state. The remote client's keeps its yaw of 10.
	EXPECT_EQ(Host->GetControlRotation(), FRotator(0.f, 30.f, 0.f));
	EXPECT_EQ(Match.GetClientController(0)->GetControlRotation(), Untouched);
}
