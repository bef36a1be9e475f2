/*
 * Checks what restarting a player does on a dedicated server: which pawn it gets, where that pawn
 * stands and which way the controller looks. Joining a match already runs one restart, so the
 * tests either inspect that result or change the player, the pawn or the map settings and restart
 * again. Three outcomes are told apart: the player has a pawn facing its start, the player is left
 * untouched, or the spawn fails and the controller ends in the Inactive state. A script-made game
 * mode class records the restart event that content would receive.
 */
#include "MatchStatesTestFixture.h"

#include "GameFramework/Character.h"
#include "GameFramework/Info.h"
#include "GameFramework/WorldSettings.h"

using namespace GameModeTestSupport;
using namespace MatchStatesTestSupport;

namespace
{
// The controllers content's K2_OnRestartPlayer saw, in order.
std::vector<UObject*>& RestartedControllers()
{
	// Lives for the whole process, so SetUp empties it before each test. The pointers are compared
	// and not followed, so entries from an earlier match do no harm.
	static std::vector<UObject*> Controllers;
	return Controllers;
}

UClass* ContentGameModeClass()
{
	// Built on first use and then reused, so the script class and its event are registered once
	// however many tests ask for it.
	static UClass* Class = [] {
		UClass* Made = NewScriptClass(AMatchTestGameMode::StaticClass(), u"BP_RestartTestGameMode_C");
		SetScriptEvent(Made, FName(u"K2_OnRestartPlayer"),
			[](UObject*, FScriptParams& Params) { RestartedControllers().push_back(Params.Get<AController*>(u"NewPlayer")); });
		return Made;
	}();
	return Class;
}

// The controller state in which a failed spawn leaves the player.
const FName Inactive(u"Inactive");
}

class RestartPlayerTest : public MatchStatesTest
{
protected:
	void SetUp() override
	{
		MatchStatesTest::SetUp();
		RestartedControllers().clear();
	}

	// The engine's reflected restart, as content calls it.
	void RestartByName(AController* Player)
	{
		FScriptCall(GameMode, FName(u"RestartPlayer")).Set<AController*>(u"NewPlayer", Player).Invoke();
	}

	// The player loses its pawn, as after a move that found no start.
	static void TakePawnAway(AController* Player)
	{
		// Fetched before UnPossess, which clears it on the controller. Without the Destroy below,
		// the pawn would stay in the world with nobody in it.
		APawn* Pawn = Player->GetPawn();
		Player->UnPossess();
		if (Pawn) { Pawn->Destroy(); }
	}
};

TEST_F(RestartPlayerTest, AJoiningPlayerGetsATransientPawnOfItsStartsClassFacingTheStart)
{
	FMapSettings Map;
	Map.GameModeClass = ContentGameModeClass();
	StartMatch(FSimulatedMatch::Dedicated, 1, Map);
	APlayerController* Player = Match->GetServerController(0);
	APawn* Pawn = Player->GetPawn();
	ASSERT_NE(Pawn, nullptr);

	// The default pawn class only allows the spawn; the class is the start's.
	EXPECT_EQ(Pawn->GetClass(), ATarnelCharacter::StaticClass());
	EXPECT_TRUE(Pawn->HasAnyFlags(RF_Transient));
	AActor* Start = StateOf(Player)->CachedStartSpot.Get();
	ASSERT_NE(Start, nullptr);
	EXPECT_EQ(RecordedStartOf(Pawn), Start);
	EXPECT_EQ(Pawn->GetActorLocation(), Start->GetActorLocation());
	// The pawn takes the start's location but stands upright, whatever the pitch and roll of the
	// start.
	EXPECT_NEAR(Pawn->GetActorRotation().Pitch, 0.f, 1e-3f);
	EXPECT_NEAR(Pawn->GetActorRotation().Roll, 0.f, 1e-3f);
	const FRotator StartRotation = Start->GetActorRotation();
	// The view keeps the start's pitch and yaw and drops its roll.
	EXPECT_TRUE(Player->GetControlRotation().Equals(FRotator(StartRotation.Pitch, StartRotation.Yaw, 0.f), 1e-3f));
	// Comparing the whole list also catches a second event for the same player.
	EXPECT_EQ(RestartedControllers(), std::vector<UObject*>{Player});
	Match->Step(2);
	EXPECT_EQ(Match->GetClientController(0)->GetPawn(), Match->FindOnClient(0, Pawn));
}

TEST_F(RestartPlayerTest, ASpectatorOnlyPlayerIsLeftAlone)
{
	StartMatch(FSimulatedMatch::Dedicated, 1);
	APlayerController* Player = Match->GetServerController(0);
	// The pawn has to go first: a controller that has one keeps it, so a refusal could not be
	// seen.
	TakePawnAway(Player);
	Player->PlayerState->bOnlySpectator = true;
	const size_t PicksBefore = ResetTimerStarts().size();

	RestartByName(Player);

	EXPECT_EQ(Player->GetPawn(), nullptr);
	// Being left alone is not the same as failing. A failed spawn would have moved the controller
	// to Inactive.
	EXPECT_NE(Player->GetStateName(), Inactive);
	EXPECT_EQ(ResetTimerStarts().size(), PicksBefore);
}

TEST_F(RestartPlayerTest, APlayerWhoseStartIsTheWorldSettingsFailsToSpawn)
{
	StartMatch(FSimulatedMatch::Dedicated, 1);
	APlayerController* Player = Match->GetServerController(0);
	TakePawnAway(Player);
	// In Team1 a player without a team has no start of its own.
	SetMember<ECurrentState>(GameMode, u"GameCurrentState", ECurrentState::Team1);
	// Drops the start remembered from joining, so that the search runs again under the new state.
	StateOf(Player)->bStartSpotCached = false;
	AActor* Found = FScriptCall(GameMode, FName(u"FindPlayerStart")).Set<AController*>(u"Player", Player).Invoke().Result<AActor*>();
	// Confirms the setup before the restart: the search falls back to the world settings, an actor
	// that is no real start.
	ASSERT_EQ(Found, Match->GetServer()->GetWorldSettings());
	// Equal counts before and after show that the failed restart left no extra actor behind.
	const int32 ActorsBefore = Match->GetServer()->GetActors().Num();

	RestartByName(Player);

	EXPECT_EQ(Player->GetPawn(), nullptr);
	EXPECT_EQ(Player->GetStateName(), Inactive);
	EXPECT_EQ(Match->GetServer()->GetActors().Num(), ActorsBefore);
}

TEST_F(RestartPlayerTest, AControllerWithAPawnKeepsItAndFacesItsStartAgain)
{
	StartMatch(FSimulatedMatch::Dedicated, 1);
	APlayerController* Player = Match->GetServerController(0);
	APawn* Pawn = Player->GetPawn();
	ASSERT_NE(Pawn, nullptr);
	AActor* Start = StateOf(Player)->CachedStartSpot.Get();
	// Cleared so that the last check can pass only if the restart records the start again on a
	// pawn it did not spawn.
	Cast<ATarnelCharacter>(Pawn)->PlayerSpawnPoint = nullptr;
	// Turned to a different view, so that the match below comes from the restart and not from
	// joining.
	Player->SetControlRotation(FRotator(-30.f, 100.f, 5.f));

	RestartByName(Player);

	EXPECT_EQ(Player->GetPawn(), Pawn);
	const FRotator StartRotation = Start->GetActorRotation();
	// With an unrolled start, a dropped roll and a copied one would look the same, and the next
	// check would prove less.
	ASSERT_NE(StartRotation.Roll, 0.f) << "the loading starts are rolled";
	EXPECT_TRUE(Player->GetControlRotation().Equals(FRotator(StartRotation.Pitch, StartRotation.Yaw, 0.f), 1e-3f));
	EXPECT_EQ(RecordedStartOf(Pawn), Start);
}

// A start naming a class that is not a pawn gives the player no pawn, and
// nothing is spawned for it.
TEST_F(RestartPlayerTest, AStartNamingANonPawnClassLeavesThePlayerWithoutAPawn)
{
	FMapSettings Map;
	// An actor class, so it could be spawned, but not a pawn class.
	Map.PawnClass = AInfo::StaticClass();
	StartMatch(FSimulatedMatch::Dedicated, 2, Map);
	// Other info actors, such as the world settings, are in the world already, so the count is
	// compared and not expected to be zero.
	const int32 InfosBefore = Match->GetServer()->GetActorsOfClass(AInfo::StaticClass()).Num();
	for (APlayerController* Player : Players())
	{
		EXPECT_EQ(Player->GetPawn(), nullptr);
		EXPECT_EQ(Player->GetStateName(), Inactive);
	}

	SetStateByContent(ECurrentState::Scoring);
	AssignTeams(TwoPlayer, {0, 0});
	SetStateByContent(ECurrentState::Team1);

	// Players without pawns do not hold the match up; it still passes through Team1 into play.
	EXPECT_EQ(GameMode->GetGameCurrentState(), ECurrentState::InPlay);
	for (APlayerController* Player : Players()) { EXPECT_EQ(Player->GetPawn(), nullptr); }
	EXPECT_EQ(Match->GetServer()->GetActorsOfClass(AInfo::StaticClass()).Num(), InfosBefore);
}

// A pawn class without the spawn-point call is spawned and taken all the
// same; only the record is left out.
TEST_F(RestartPlayerTest, APawnClassWithoutASpawnPointRecordStillGivesPawns)
{
	FMapSettings Map;
	// A pawn class from the engine, below the game's own character, so it has no place to record a
	// start.
	Map.PawnClass = ACharacter::StaticClass();
	StartMatch(FSimulatedMatch::Dedicated, 2, Map);
	AssignTeams(TwoPlayer, {0, 0});
	SetStateByContent(ECurrentState::Team1);

	EXPECT_EQ(GroupAt(Players()[0]->GetPawn()), FString(u"Team1"));
	EXPECT_EQ(GroupAt(Players()[1]->GetPawn()), FString(u"Team2"));
}
