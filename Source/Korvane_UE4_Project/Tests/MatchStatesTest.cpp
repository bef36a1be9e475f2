/*
 * Checks where players end up when content changes the match state, in matches simulated with a
 * server and its clients. A typical test starts the match, assigns teams, notes the pawns, sets
 * the state and then tells from a new pawn's location which group of starts it was spawned at. The
 * game state and the game mode hold separate state values: the first keeps what was set, while the
 * second may run on to InPlay, so tests read both. StartMatch has to come first, since it fills
 * the Match, GameMode and GameState members that the other steps use.
 */
#include "MatchStatesTestFixture.h"

using namespace GameModeTestSupport;
using namespace MatchStatesTestSupport;

namespace
{
bool IsGone(const APawn* Pawn)
{
	return !IsValid(Pawn);
}

// Content's start that tears its world down when the armed pick takes it,
// as a map unloading in the middle of a move would.
int32 PicksBeforeTearDown = -1;

// The class is made on the first call and then shared by later callers; its event reads the
// counter each time it runs, so a test can arm it after the match has started.
UClass* TearDownStartClass()
{
	static UClass* Class = [] {
		UClass* Made = NewScriptClass(ATarnelPlayerStart::StaticClass(), u"BP_TearDownPlayerStart_C");
		SetScriptEvent(Made, FName(u"K2_StartResetTimer"), [](UObject* Self, FScriptParams&) {
			if (PicksBeforeTearDown < 0) { return; }
			// With the counter at 1, the first pick lowers it to 0 and goes through; the second
			// finds 0, lowers it to -1 and destroys the world, which also disarms the event.
			if (PicksBeforeTearDown-- == 0) { Self->GetWorld()->DestroyWorld(); }
		});
		return Made;
	}();
	return Class;
}
}

class MatchStatesNetworkTest : public MatchStatesTest, public ::testing::WithParamInterface<FSimulatedMatch::EServerKind>
{
};

// Team 0 holds two players (a listen server's host among them), team 1 one.
TEST_P(MatchStatesNetworkTest, Team1MovesEachTeamToItsStartsWithSpawnRecordsEverywhereAndEndsInPlay)
{
	// A listen server's host is a player too, so two clients make three players there, as three
	// clients do on a dedicated server.
	StartMatch(GetParam(), GetParam() == FSimulatedMatch::Listen ? 2 : 3);
	AssignTeams(FourPlayer, {0, 1, 0});
	const std::vector<APawn*> Before = PawnsOfPlayers();
	for (APawn* Pawn : Before) { ASSERT_EQ(GroupAt(Pawn), FString(u"Loading")); }

	SetStateByContent(ECurrentState::Team1);
	Match->Step(3);

	EXPECT_EQ(GameMode->GetGameCurrentState(), ECurrentState::InPlay);
	EXPECT_EQ(GameState->GetCurrentGameState(), ECurrentState::Team1) << "the game state keeps what content set";
	const std::vector<APawn*> After = PawnsOfPlayers();
	// Follows the preferences 0, 1, 0 given above: team 0 goes to the Team1 group and team 1 to
	// Team2.
	const FString Expected[] = {FString(u"Team1"), FString(u"Team2"), FString(u"Team1")};
	for (int32 Index = 0; Index < 3; ++Index)
	{
		EXPECT_TRUE(IsGone(Before[Index])) << "player " << Index;
		ASSERT_NE(After[Index], nullptr) << "player " << Index;
		EXPECT_EQ(GroupAt(After[Index]), Expected[Index]) << "player " << Index;
		ATarnelPlayerStart* Recorded = RecordedStartOf(After[Index]);
		ASSERT_NE(Recorded, nullptr) << "player " << Index;
		EXPECT_EQ(Recorded->GetActorLocation(), After[Index]->GetActorLocation());
		for (int32 Client = 0; Client < Match->NumClients(); ++Client)
		{
			APawn* Copy = Match->FindOnClient(Client, After[Index]);
			ASSERT_NE(Copy, nullptr) << "player " << Index << " on client " << Client;
			// Map actors are the same start on every machine, under one name.
			ATarnelPlayerStart* RecordedThere = RecordedStartOf(Copy);
			ASSERT_NE(RecordedThere, nullptr) << "player " << Index << " on client " << Client;
			// The client's record must point at the start in its own world, not at the server's
			// object, so the two are matched by name.
			EXPECT_EQ(RecordedThere->GetWorld(), Match->GetClient(Client));
			EXPECT_TRUE(RecordedThere->GetName().Equals(Recorded->GetName())) << "player " << Index << " on client " << Client;
		}
	}
	// Each client controls its own new pawn.
	for (int32 Client = 0; Client < Match->NumClients(); ++Client)
	{
		// Looked up by client rather than by player index, because on a listen server the host is
		// player 0 and client 0 is player 1.
		APawn* OnServer = Match->GetServerController(Client)->GetPawn();
		EXPECT_EQ(Match->GetClientController(Client)->GetPawn(), Match->FindOnClient(Client, OnServer)) << "client " << Client;
	}
}

INSTANTIATE_TEST_SUITE_P(Servers, MatchStatesNetworkTest, ::testing::Values(FSimulatedMatch::Dedicated, FSimulatedMatch::Listen),
	[](const ::testing::TestParamInfo<FSimulatedMatch::EServerKind>& Info) {
		return std::string(Info.param == FSimulatedMatch::Dedicated ? "Dedicated" : "Listen");
	});

TEST_F(MatchStatesTest, ALoneTeamUnderNumberOneTakesTheTeam1StartsAndTheMatchStillEndsInPlay)
{
	StartMatch(FSimulatedMatch::Dedicated, 2);
	// Single-player mode gives only the first player a team.
	AssignTeams(SinglePlayer, {1, 0});
	const std::vector<APawn*> Before = PawnsOfPlayers();

	SetStateByContent(ECurrentState::Team1);

	EXPECT_EQ(GameMode->GetGameCurrentState(), ECurrentState::InPlay);
	EXPECT_EQ(GroupAt(Players()[0]->GetPawn()), FString(u"Team1"));
	EXPECT_NE(RecordedStartOf(Players()[0]->GetPawn()), nullptr);
	EXPECT_EQ(Players()[1]->GetPawn(), Before[1]) << "a player without a team stays where it is";
}

// Each row: the match state content sets, the groups the map lacks, the
// state the game mode ends in, and the group at which each player (team 0,
// team 1) gets a new pawn, or "kept" for a player who keeps its pawn.
struct FStateMoveCase
{
	const char* Label;
	ECurrentState State;
	std::vector<const TCHAR*> MissingTags;
	ECurrentState EndState;
	const TCHAR* FirstTeamGroup;
	const TCHAR* SecondTeamGroup;
};

class MatchStateMoveTest : public MatchStatesTest, public ::testing::WithParamInterface<FStateMoveCase>
{
};

TEST_P(MatchStateMoveTest, MovesThePlayersTheStateConcerns)
{
	const FStateMoveCase& Case = GetParam();
	FMapSettings Map;
	Map.MissingTags = Case.MissingTags;
	StartMatch(FSimulatedMatch::Dedicated, 2, Map);
	// Both players ask for team 0, but in this mode the second one lands on team 1, which is why a
	// player's index can stand for its team below.
	AssignTeams(TwoPlayer, {0, 0});
	const std::vector<APawn*> Before = PawnsOfPlayers();

	SetStateByContent(Case.State);

	EXPECT_EQ(GameMode->GetGameCurrentState(), Case.EndState);
	EXPECT_EQ(GameState->GetCurrentGameState(), Case.State);
	const TCHAR* Groups[] = {Case.FirstTeamGroup, Case.SecondTeamGroup};
	for (int32 Index = 0; Index < 2; ++Index)
	{
		APawn* Pawn = Players()[Index]->GetPawn();
		if (FString(Groups[Index]).Equals(FString(u"kept")))
		{
			EXPECT_EQ(Pawn, Before[Index]) << "team " << Index;
			continue;
		}
		EXPECT_TRUE(IsGone(Before[Index])) << "team " << Index;
		EXPECT_EQ(GroupAt(Pawn), FString(Groups[Index])) << "team " << Index;
		// Only moves into the match record the start.
		const bool bMatchMove = Case.State == ECurrentState::Team1 || Case.State == ECurrentState::Team2;
		EXPECT_EQ(RecordedStartOf(Pawn) != nullptr, bMatchMove) << "team " << Index;
	}
}

// Without a Team1 group the game mode stays in Team1 and the second team is not moved either,
// whereas a missing Team2 group leaves that team in place and the match still reaches InPlay. A
// value outside the named states, 9 here, is stored unchanged by both objects and sends the
// players to the Loading group.
INSTANTIATE_TEST_SUITE_P(States, MatchStateMoveTest,
	::testing::Values(FStateMoveCase{"NoTeam1Group", ECurrentState::Team1, {u"Team1"}, ECurrentState::Team1, u"kept", u"kept"},
		FStateMoveCase{"NoTeam2Group", ECurrentState::Team1, {u"Team2"}, ECurrentState::InPlay, u"Team1", u"kept"},
		FStateMoveCase{"Team2Alone", ECurrentState::Team2, {}, ECurrentState::InPlay, u"kept", u"Team2"},
		FStateMoveCase{"InPlayOnlyStores", ECurrentState::InPlay, {}, ECurrentState::InPlay, u"kept", u"kept"},
		FStateMoveCase{"Scoring", ECurrentState::Scoring, {}, ECurrentState::Scoring, u"Scoring", u"Scoring"},
		FStateMoveCase{"NoScoringGroup", ECurrentState::Scoring, {u"Scoring"}, ECurrentState::Scoring, u"kept", u"kept"},
		FStateMoveCase{"Thanks", ECurrentState::Thanks, {}, ECurrentState::Thanks, u"Thanks", u"Thanks"},
		FStateMoveCase{"OutOfRangeUsesLoading", static_cast<ECurrentState>(9), {}, static_cast<ECurrentState>(9), u"Loading", u"Loading"}),
	[](const ::testing::TestParamInfo<FStateMoveCase>& Info) { return std::string(Info.param.Label); });

TEST_F(MatchStatesTest, AnEmptyScoringListTouchesNobody)
{
	StartMatch(FSimulatedMatch::Dedicated, 2);
	for (AActor* Start : Match->GetServer()->GetActorsOfClass(ATarnelPlayerStart::StaticClass()))
	{
		FScriptCall(GameMode, FName(u"RemovePlayerStartFromArray"))
			.Set<FString>(u"key", FString(u"Scoring"))
			.Set<APlayerStart*>(u"startToRemove", Cast<APlayerStart>(Start))
			.Invoke();
	}
	// The key has to remain with an empty list behind it; the case of an absent group is covered
	// by the NoScoringGroup row.
	ASSERT_TRUE(GameMode->GetPlayerStartsByTag().Find(FString(u"Scoring"))->IsEmpty());
	const std::vector<APawn*> Before = PawnsOfPlayers();
	const size_t PicksBefore = ResetTimerStarts().size();

	SetStateByContent(ECurrentState::Scoring);

	EXPECT_EQ(PawnsOfPlayers(), Before);
	for (APawn* Pawn : Before) { EXPECT_FALSE(IsGone(Pawn)); }
	EXPECT_EQ(ResetTimerStarts().size(), PicksBefore);
}

TEST_F(MatchStatesTest, PlayerStatesWithoutALiveOwnerAreSkippedByEveryMove)
{
	StartMatch(FSimulatedMatch::Dedicated, 2);
	AssignTeams(FourPlayer, {0, 0});
	// A state of nobody's in the game state's list, and a team member whose
	// controller let it go.
	Match->GetServer()->SpawnActor<ATarnelPlayerState>(ATarnelPlayerState::StaticClass());
	APawn* Ownerless = Players()[1]->GetPawn();
	// The player state stays on its team but no longer leads to a controller, so the move has
	// nobody to respawn.
	Players()[1]->PlayerState->SetOwner(nullptr);
	const size_t PicksBefore = ResetTimerStarts().size();

	SetStateByContent(ECurrentState::Team1);
	EXPECT_EQ(GroupAt(Players()[0]->GetPawn()), FString(u"Team1"));
	EXPECT_EQ(Players()[1]->GetPawn(), Ownerless);

	SetStateByContent(ECurrentState::Scoring);
	EXPECT_EQ(GroupAt(Players()[0]->GetPawn()), FString(u"Scoring"));
	EXPECT_EQ(Players()[1]->GetPawn(), Ownerless);
	EXPECT_EQ(ResetTimerStarts().size(), PicksBefore + 2) << "one start per moved player, none for the skipped ones";
}

TEST_F(MatchStatesTest, ContentRepeatingTheGameModesStateOnlyStoresIt)
{
	StartMatch(FSimulatedMatch::Dedicated, 2);
	AssignTeams(TwoPlayer, {0, 0});
	// Written straight into the member so that no move runs; content then sets a state the game
	// mode already has, and staying in Team1 instead of InPlay shows that the chain did not start.
	SetMember<ECurrentState>(GameMode, u"GameCurrentState", ECurrentState::Team1);
	const std::vector<APawn*> Before = PawnsOfPlayers();

	SetStateByContent(ECurrentState::Team1);

	EXPECT_EQ(GameState->GetCurrentGameState(), ECurrentState::Team1);
	EXPECT_EQ(GameMode->GetGameCurrentState(), ECurrentState::Team1);
	EXPECT_EQ(PawnsOfPlayers(), Before);
}

TEST_F(MatchStatesTest, OnAClientTheGameStateOnlyStoresTheState)
{
	StartMatch(FSimulatedMatch::Dedicated, 1);
	ATarnelGameState* OnClient = Match->GetClient(0)->GetGameState<ATarnelGameState>();
	ASSERT_NE(OnClient, nullptr);
	FScriptCall(OnClient, FName(u"SetGameState")).Set<ECurrentState>(u"newState", ECurrentState::Scoring).Invoke();
	Match->Step(2);
	EXPECT_EQ(OnClient->GetCurrentGameState(), ECurrentState::Scoring);
	EXPECT_EQ(GameMode->GetGameCurrentState(), ECurrentState::Loading);
	EXPECT_EQ(GameState->GetCurrentGameState(), ECurrentState::Loading);
}

TEST_F(MatchStatesTest, AWalkWhoseWorldIsTornDownStopsThereAndDoesNotChain)
{
	FMapSettings Map;
	Map.StartClass = TearDownStartClass();
	// The spawns at match start run while the counter is still negative, so they count for
	// nothing.
	StartMatch(FSimulatedMatch::Dedicated, 2, Map);
	// Both players join team 0, so that one walk over that team has a second player left to reach.
	AssignTeams(FourPlayer, {0, 0});
	const std::vector<APawn*> Before = PawnsOfPlayers();
	// The first player's pick goes through; the second one's takes the world with it.
	PicksBeforeTearDown = 1;

	SetStateByContent(ECurrentState::Team1);
	// Disarms the shared class for later tests in case the armed pick was not reached.
	PicksBeforeTearDown = -1;

	// A finished walk would have gone on to InPlay.
	EXPECT_EQ(GameMode->GetGameCurrentState(), ECurrentState::Team1);
	EXPECT_TRUE(IsGone(Before[1]));
	EXPECT_EQ(Players().Num(), 0) << "the world has let go of its controllers";
}
