/*
 * Tests the game mode's respawn call, made by name, in a match with a dedicated server and two
 * clients. The shared fixture brings the match into play, and two parameterised suites build on
 * it. One gives the dead pawn and the controller known yaws, respawns, and compares the heading
 * offset and the new pawn with worked-out angles. The other spoils one condition per row and
 * checks that pawn, offset and start picks stay as they were.
 */
#include "MatchStatesTestFixture.h"

#include "Camera/CameraComponent.h"

using namespace GameModeTestSupport;
using namespace MatchStatesTestSupport;

// Two players, team 0 and team 1, placed at their team starts: the match is
// in play.
class RespawnTest : public MatchStatesTest
{
protected:
	void SetUp() override
	{
		MatchStatesTest::SetUp();
		StartMatch(FSimulatedMatch::Dedicated, 2);
		AssignTeams(TwoPlayer, {0, 0});
		// Teams are handed out before this, since a player without a team has no start of its own
		// in Team1. Asking for Team1 ends in InPlay, as asserted below.
		SetStateByContent(ECurrentState::Team1);
		Match->Step(2);
		// A fatal failure in SetUp makes googletest skip the test body, so no test runs against a
		// match that is not in play.
		ASSERT_EQ(GameMode->GetGameCurrentState(), ECurrentState::InPlay);
	}

	ATarnelPlayerController* Player(int32 Index) const { return Cast<ATarnelPlayerController>(Players()[Index]); }

	bool RespawnByName(ATarnelPlayerController* Controller)
	{
		return FScriptCall(GameMode, FName(u"RespawnPlayerAtNewSpawnPoint"))
			.Set<ATarnelPlayerController*>(u"playerController", Controller)
			.Invoke()
			.Result<bool>();
	}

	// The player state's treadmill heading offset on the server and on each client.
	std::vector<float> OffsetsEverywhere(int32 Index) const
	{
		ATarnelPlayerState* OnServer = StateOf(Player(Index));
		// Element 0 is the server's value and the clients follow in order, so two clients give
		// three values.
		std::vector<float> Offsets{OnServer->CalibrationData.StridoOffsetFromHMD};
		for (int32 Client = 0; Client < Match->NumClients(); ++Client)
		{
			// The client's copy is used without a null check, so the player state must have
			// replicated before this is called.
			Offsets.push_back(Match->FindOnClient(Client, OnServer)->CalibrationData.StridoOffsetFromHMD);
		}
		return Offsets;
	}
};

// Each row: the team, the dead pawn's death yaw, the control yaw, and what
// follows from the team's start yaw (90 for team 0, 170 for team 1).
struct FRespawnYawCase
{
	// Becomes part of the test's name, so it is kept to letters and digits.
	const char* Label;
	int32 Team;
	float DeathYaw;
	float ControlYaw;
	// The start yaw less the death yaw: 90 - 30 = 60 for the first row, 170 - 0 = 170 for the
	// second.
	float Turn;
	// The control yaw plus the turn, wrapped into -180 to 180: 10 + 60 = 70, while 30 + 170 = 200
	// becomes -160.
	float RespawnYaw;
};

class RespawnYawTest : public RespawnTest, public ::testing::WithParamInterface<FRespawnYawCase>
{
};

TEST_P(RespawnYawTest, TurnsTheHeadingEverywhereAndFacesTheNewPawnAlongTheCamera)
{
	const FRespawnYawCase& Case = GetParam();
	// The team number doubles as player and client index, which works because player 0 is on team
	// 0 and player 1 on team 1.
	ATarnelPlayerController* Controller = Player(Case.Team);
	ATarnelCharacter* DeadPawn = Cast<ATarnelCharacter>(Controller->GetPawn());
	ASSERT_NE(DeadPawn, nullptr);
	SetMember<float>(DeadPawn, u"PlayerDeathYaw", Case.DeathYaw);
	DeadPawn->SetActorRotation(FRotator(0.f, 25.f, 0.f));
	// Read now because the respawn destroys this pawn. The body was just turned to 25, a yaw no
	// row uses for death or control, so a mix-up of the angles would show.
	const float CameraYaw = DeadPawn->FirstPersonCameraComponent->GetComponentRotation().Yaw;
	Controller->SetControlRotation(FRotator(0.f, Case.ControlYaw, 0.f));

	EXPECT_TRUE(RespawnByName(Controller));
	Match->Step(3);

	for (float Offset : OffsetsEverywhere(Case.Team)) { EXPECT_NEAR(Offset, Case.Turn, 1e-3f); }
	ATarnelPlayerState* State = StateOf(Controller);
	EXPECT_NEAR(State->RespawnRotationYaw, Case.RespawnYaw, 1e-3f);
	EXPECT_NEAR(State->initialPlayerControllerRotation, Case.RespawnYaw, 1e-3f);
	EXPECT_FALSE(IsValid(DeadPawn));
	APawn* NewPawn = Controller->GetPawn();
	ASSERT_NE(NewPawn, nullptr);
	EXPECT_NEAR(NewPawn->GetActorRotation().Yaw, CameraYaw, 1e-3f);
	EXPECT_EQ(GroupAt(NewPawn), FString(Case.Team == 0 ? u"Team1" : u"Team2"));
	ATarnelPlayerStart* Recorded = RecordedStartOf(NewPawn);
	ASSERT_NE(Recorded, nullptr);
	EXPECT_EQ(Recorded->GetActorLocation(), NewPawn->GetActorLocation());
	// Unlike the pawn a player gets on joining, which is flagged transient.
	EXPECT_FALSE(NewPawn->HasAnyFlags(RF_Transient));
	EXPECT_EQ(Match->GetClientController(Case.Team)->GetPawn(), Match->FindOnClient(Case.Team, NewPawn));
}

INSTANTIATE_TEST_SUITE_P(Yaws, RespawnYawTest,
	::testing::Values(FRespawnYawCase{"Team0", 0, 30.f, 10.f, 60.f, 70.f}, FRespawnYawCase{"Team1WrapsAround", 1, 0.f, 30.f, 170.f, -160.f}),
	[](const ::testing::TestParamInfo<FRespawnYawCase>& Info) { return std::string(Info.param.Label); });

// Each row makes one player unfit for a respawn.
struct FRefusedRespawnCase
{
	const char* Label;
	ECurrentState State;
	int32 TeamNumber;
	bool bWithPawn;
};

class RefusedRespawnTest : public RespawnTest, public ::testing::WithParamInterface<FRefusedRespawnCase>
{
};

TEST_P(RefusedRespawnTest, ChangesNothing)
{
	const FRefusedRespawnCase& Case = GetParam();
	ATarnelPlayerController* Controller = Player(0);
	// Written straight into the member, so the state changes without the steps a real transition
	// would run.
	SetMember<ECurrentState>(GameMode, u"GameCurrentState", Case.State);
	SetMember<int32>(StateOf(Controller), u"TeamNumber", Case.TeamNumber);
	if (!Case.bWithPawn)
	{
		// The pointer is fetched first, since UnPossess clears the controller's pawn.
		APawn* Pawn = Controller->GetPawn();
		Controller->UnPossess();
		Pawn->Destroy();
	}
	APawn* Before = Controller->GetPawn();
	// Taken as a count to compare, because joining and entering play may already have added
	// entries.
	const size_t PicksBefore = ResetTimerStarts().size();

	EXPECT_FALSE(RespawnByName(Controller));
	Match->Step(2);

	EXPECT_EQ(Controller->GetPawn(), Before);
	EXPECT_EQ(ResetTimerStarts().size(), PicksBefore);
	for (float Offset : OffsetsEverywhere(0)) { EXPECT_EQ(Offset, 0.f); }
	EXPECT_EQ(StateOf(Controller)->RespawnRotationYaw, 0.f);
}

// Each row breaks one condition and leaves the others good: a state other than InPlay, a team
// other than 0 or 1, or no pawn to replace.
INSTANTIATE_TEST_SUITE_P(Cases, RefusedRespawnTest,
	::testing::Values(FRefusedRespawnCase{"Loading", ECurrentState::Loading, 0, true}, FRefusedRespawnCase{"Scoring", ECurrentState::Scoring, 0, true},
		FRefusedRespawnCase{"NoTeam", ECurrentState::InPlay, -100, true}, FRefusedRespawnCase{"TeamTwo", ECurrentState::InPlay, 2, true},
		FRefusedRespawnCase{"NoPawn", ECurrentState::InPlay, 0, false}),
	[](const ::testing::TestParamInfo<FRefusedRespawnCase>& Info) { return std::string(Info.param.Label); });

TEST_F(RespawnTest, NoControllerIsNoRespawn)
{
	EXPECT_FALSE(RespawnByName(nullptr));
}
