/*
 * Checks ordinary network play in matches simulated within one process: joining, replication,
 * remote calls and leaving. Each test builds its own match, acts on the server's actors or a
 * client's copies, and steps the match to let messages and changed values travel. FindOnClient
 * leads from a server actor to the matching copy on a client. What is checked before a step shows
 * what happens at once, and what is checked after it shows what had to travel.
 */
#include "EngineTestTypes.h"
#include "TestMatchSettings.h"

#include "Engine/GameInstance.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "GameFramework/GameState.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerStart.h"
#include "GameFramework/PlayerState.h"
#include "Tests/SimulatedMatch.h"
#include "UObject/GeneratedCodeHelpers.h"
#include "UObject/ScriptCall.h"

#include <gtest/gtest.h>

namespace
{
// A replicated actor on the server, owned by client 0's controller.
ATestNetActor* SpawnOwnedBy(FSimulatedMatch& Match, int32 ClientIndex)
{
	// The controller chosen by ClientIndex becomes the owner, which is what lets that client's
	// server calls through.
	FActorSpawnParameters SpawnInfo;
	SpawnInfo.Owner = Match.GetServerController(ClientIndex);
	return Match.GetServer()->SpawnActor<ATestNetActor>(ATestNetActor::StaticClass(), SpawnInfo);
}
}

class NetworkTest : public ::testing::Test
{
protected:
	// The recorded failures outlive a single test, so they are cleared first. Otherwise a count of
	// exactly one could include an earlier test's failure.
	void SetUp() override { ClearRecordedValidationFailures(); }
};

TEST_F(NetworkTest, JoiningClientsGetAControllerStateAndPawnWithTheirRoles)
{
	FSimulatedMatch Match(FSimulatedMatch::Dedicated, 2, TestMatchSettings());
	Match.Step();

	// The other player is found as 1 - Index, which turns 0 into 1 and 1 into 0, so this loop
	// works for exactly two clients.
	for (int32 Index = 0; Index < 2; ++Index)
	{
		SCOPED_TRACE(Index);
		APlayerController* OnServer = Match.GetServerController(Index);
		ASSERT_NE(OnServer, nullptr);
		ASSERT_NE(OnServer->PlayerState, nullptr);
		// The cast also shows that the pawn has the class the match settings ask for, as another
		// class would give null.
		ATestCharacter* ServerPawn = Cast<ATestCharacter>(OnServer->GetPawn());
		ASSERT_NE(ServerPawn, nullptr) << "the match starts once a player is in";
		EXPECT_EQ(ServerPawn->GetLocalRole(), ROLE_Authority);
		EXPECT_EQ(OnServer->StartSpot.Get()->GetName().GetStdString(), u"StartA");

		APlayerController* OnClient = Match.GetClientController(Index);
		ASSERT_NE(OnClient, nullptr);
		EXPECT_TRUE(OnClient->IsLocalController());
		EXPECT_EQ(OnClient->GetLocalRole(), ROLE_AutonomousProxy);
		EXPECT_EQ(OnClient->GetLocalPlayer(), Match.GetClient(Index)->GetGameInstance()->GetFirstGamePlayer());
		ATestCharacter* ClientPawn = Match.FindOnClient(Index, ServerPawn);
		ASSERT_NE(ClientPawn, nullptr);
		EXPECT_EQ(ClientPawn->GetLocalRole(), ROLE_AutonomousProxy);
		EXPECT_EQ(ClientPawn->GetController(), OnClient) << "references travel as network ids";
		EXPECT_EQ(OnClient->GetPawn(), ClientPawn);
		EXPECT_EQ(ClientPawn->InputSetups, 1) << "the owning machine binds the pawn's input";
		EXPECT_TRUE(ClientPawn->HasActorBegunPlay());

		// The other player's pawn is simulated here and has no controller.
		ATestCharacter* OtherPawn = Match.FindOnClient(Index, Cast<ATestCharacter>(Match.GetServerController(1 - Index)->GetPawn()));
		ASSERT_NE(OtherPawn, nullptr);
		EXPECT_EQ(OtherPawn->GetLocalRole(), ROLE_SimulatedProxy);
		EXPECT_EQ(OtherPawn->GetController(), nullptr);
		EXPECT_EQ(OtherPawn->InputSetups, 0);

		// The game mode exists on the server only. Clients learn about the match from the game
		// state.
		EXPECT_EQ(Match.GetClient(Index)->GetAuthGameMode(), nullptr);
		AGameStateBase* ClientGameState = Match.GetClient(Index)->GetGameState();
		ASSERT_NE(ClientGameState, nullptr);
		// Player states go to everyone, so each client lists both players although it has only its
		// own controller.
		EXPECT_EQ(ClientGameState->PlayerArray.Num(), 2);
		EXPECT_EQ(Match.GetClient(Index)->GetNumPlayerControllers(), 1) << "a controller goes to its owner only";
	}
	EXPECT_EQ(Match.GetServer()->GetFirstLocalPlayerFromController(), nullptr) << "a dedicated server has no local player";
}

TEST_F(NetworkTest, ListedMembersReachEveryClientAfterTheFrameAndNetFlaggedOnesNever)
{
	FSimulatedMatch Match(FSimulatedMatch::Listen, 2, TestMatchSettings());
	ATestNetActor* OnServer = Match.GetServer()->SpawnActor<ATestNetActor>();
	APlayerStart* MapStart = Cast<APlayerStart>(Match.GetServer()->GetActorsOfClass(APlayerStart::StaticClass())[0]);
	// Set before the first step, so these values arrive together with the new actor. The later
	// change to 8 tests an update of an actor that the client already has.
	OnServer->Listed = 7;
	OnServer->NetFlaggedOnly = 9;
	OnServer->Label = FString(u"first");
	OnServer->Referenced = MapStart;
	Match.Step();

	for (int32 Index = 0; Index < 2; ++Index)
	{
		ATestNetActor* OnClient = Match.FindOnClient(Index, OnServer);
		ASSERT_NE(OnClient, nullptr);
		EXPECT_EQ(OnClient->GetLocalRole(), ROLE_SimulatedProxy);
		EXPECT_EQ(OnClient->GetRemoteRole(), ROLE_Authority);
		EXPECT_EQ(OnClient->Listed, 7);
		// The server holds 9, but the client's copy keeps its default because this member is not
		// in the replicated list.
		EXPECT_EQ(OnClient->NetFlaggedOnly, 0);
		EXPECT_EQ(OnClient->Label.GetStdString(), u"first");
		ASSERT_NE(OnClient->Referenced, nullptr);
		EXPECT_NE(OnClient->Referenced, MapStart) << "a map actor is the client's own copy, found by its name";
		EXPECT_EQ(OnClient->Referenced->GetWorld(), Match.GetClient(Index));
		EXPECT_EQ(OnClient->Referenced->GetName().GetStdString(), u"StartA");
	}

	OnServer->Listed = 8;
	OnServer->NetFlaggedOnly = 10;
	EXPECT_EQ(Match.FindOnClient(0, OnServer)->Listed, 7) << "nothing travels before the frame ends";
	Match.Step();
	for (int32 Index = 0; Index < 2; ++Index)
	{
		EXPECT_EQ(Match.FindOnClient(Index, OnServer)->Listed, 8);
		EXPECT_EQ(Match.FindOnClient(Index, OnServer)->NetFlaggedOnly, 0);
	}

	// A client's own change is overwritten only when the server's value changes.
	Match.FindOnClient(0, OnServer)->Listed = 100;
	Match.Step();
	EXPECT_EQ(Match.FindOnClient(0, OnServer)->Listed, 100) << "unchanged values are not sent again";

	OnServer->Destroy();
	Match.Step();
	// The first check shows that the server's actor no longer leads to a copy, the second that the
	// copy itself has left the client's world.
	EXPECT_EQ(Match.FindOnClient(0, OnServer), nullptr);
	EXPECT_TRUE(Match.GetClient(0)->GetActorsOfClass(ATestNetActor::StaticClass()).IsEmpty());
}

TEST_F(NetworkTest, ServerCallsRunOnTheServerFromTheOwningClientOnly)
{
	FSimulatedMatch Match(FSimulatedMatch::Dedicated, 2, TestMatchSettings());
	ATestNetActor* OnServer = SpawnOwnedBy(Match, 0);
	Match.Step();
	ATestNetActor* OnOwner = Match.FindOnClient(0, OnServer);
	ATestNetActor* OnOther = Match.FindOnClient(1, OnServer);
	ASSERT_NE(OnOwner, nullptr);
	ASSERT_NE(OnOther, nullptr);

	OnOther->ServerSetListed(5);
	// Two steps give the call more time than it would need, so a count of 0 means that it was
	// dropped and not just late.
	Match.Step(2);
	EXPECT_EQ(OnServer->ServerCallRuns, 0) << "dropped from a client that does not own the actor";

	OnOwner->ServerSetListed(5);
	EXPECT_EQ(OnOwner->ServerCallRuns, 0) << "it does not run on the calling client";
	EXPECT_EQ(OnServer->ServerCallRuns, 0) << "it travels between frames";
	Match.Step();
	EXPECT_EQ(OnServer->ServerCallRuns, 1);
	EXPECT_EQ(OnServer->Listed, 5);
	EXPECT_EQ(OnOther->Listed, 5) << "its effect replicates in the same frame";

	// On the server itself the call runs at once.
	OnServer->ServerSetListed(6);
	// Counts on from the 1 of the owner's call. No step is needed, since the server already has
	// authority over the actor.
	EXPECT_EQ(OnServer->ServerCallRuns, 2);
	EXPECT_EQ(OnServer->Listed, 6);
}

TEST_F(NetworkTest, RejectedValidationLeavesTheStateUnchanged)
{
	FSimulatedMatch Match(FSimulatedMatch::Dedicated, 1, TestMatchSettings());
	ATestNetActor* OnServer = SpawnOwnedBy(Match, 0);
	OnServer->Listed = 3;
	Match.Step();
	// The client sends -1 without complaint. The value is judged on the server when the call
	// arrives.
	Match.FindOnClient(0, OnServer)->ServerSetListed(-1);
	Match.Step();
	EXPECT_EQ(OnServer->Listed, 3);
	// Validation comes before the function body, so a refused call neither runs nor changes
	// Listed.
	EXPECT_EQ(OnServer->ServerCallRuns, 0);
	ASSERT_EQ(GetRecordedValidationFailures().Num(), 1);
	EXPECT_EQ(GetRecordedValidationFailures()[0].GetStdString(), u"ServerSetListed_Validate");
}

TEST_F(NetworkTest, MulticastsRunEverywhereFromTheServerAndOnlyLocallyFromAClient)
{
	FSimulatedMatch Match(FSimulatedMatch::Listen, 2, TestMatchSettings());
	ATestNetActor* OnServer = Match.GetServer()->SpawnActor<ATestNetActor>();
	// Sent before any client has the actor: each gets it first, then the call.
	OnServer->MulticastCount(1);
	// The server's own copy runs the call at once, while the clients have to wait for the step.
	EXPECT_EQ(OnServer->MulticastRuns, 1);
	Match.Step();
	for (int32 Index = 0; Index < 2; ++Index) { EXPECT_EQ(Match.FindOnClient(Index, OnServer)->MulticastRuns, 1); }

	Match.FindOnClient(0, OnServer)->MulticastCount(10);
	Match.Step();
	// MulticastRuns grows by the argument: 1 from the server's call and 10 from the client's own
	// make 11. The other machines stay at 1, which shows that the second call never left client 0.
	EXPECT_EQ(Match.FindOnClient(0, OnServer)->MulticastRuns, 11);
	EXPECT_EQ(Match.FindOnClient(1, OnServer)->MulticastRuns, 1);
	EXPECT_EQ(OnServer->MulticastRuns, 1);
}

TEST_F(NetworkTest, ScriptEventsOfLoginFireByNameAndALeavingClientTakesItsStateAlong)
{
	UClass* ScriptMode = NewScriptClass(ATestGameMode::StaticClass(), u"BP_TestGameMode_C");
	// The script events capture both counters by reference. They are declared before Match and so
	// outlive it.
	int32 PostLogins = 0;
	int32 Restarts = 0;
	SetScriptEvent(ScriptMode, FName(u"K2_PostLogin"), [&PostLogins](UObject*, FScriptParams& Params) {
		// Adds 1 only if the event received a controller, so the count checks the parameter as
		// well as the event.
		PostLogins += Params.Get<APlayerController*>(u"NewPlayer") != nullptr;
	});
	SetScriptEvent(ScriptMode, FName(u"K2_OnRestartPlayer"), [&Restarts](UObject*, FScriptParams&) { ++Restarts; });
	FWorldLaunchSettings Settings = TestMatchSettings();
	// The events have to be in place before Match is built, because both players log in during its
	// construction. The counts are checked without a step for the same reason.
	Settings.GameModeClass = ScriptMode;
	FSimulatedMatch Match(FSimulatedMatch::Dedicated, 2, Settings);
	EXPECT_EQ(PostLogins, 2);
	EXPECT_EQ(Restarts, 2);
	EXPECT_EQ(Cast<AGameMode>(Match.GetServer()->GetAuthGameMode())->GetMatchState(), MatchState::InProgress);

	// The state and the pawn are reached through the controller, so the pointers are taken while
	// the client is still connected.
	APlayerController* Leaving = Match.GetServerController(1);
	APlayerState* LeavingState = Leaving->PlayerState;
	APawn* LeavingPawn = Leaving->GetPawn();
	Match.RemoveClient(1);
	// Removal marks the three objects on the server at once, before any step. They can still be
	// read here because they are only pending destruction.
	EXPECT_TRUE(Leaving->IsPendingKill());
	EXPECT_TRUE(LeavingState->IsPendingKill());
	EXPECT_TRUE(LeavingPawn->IsPendingKill());
	EXPECT_EQ(Match.GetServer()->GetGameState()->PlayerArray.Num(), 1);
	Match.Step();
	// The remaining client learns of the departure only through replication, so this check needs
	// the step, unlike the server's own list.
	EXPECT_EQ(Match.GetClient(0)->GetGameState()->PlayerArray.Num(), 1);
}
