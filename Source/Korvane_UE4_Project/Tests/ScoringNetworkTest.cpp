/*
 * Follows points from a kill across a simulated network of one dedicated server and two clients.
 * The fixture starts the match, gives both players a team and steps once so the clients have their
 * copies. Each test then calls ScoreAIKill on a client's copy of a player state, steps the match
 * and compares the kill count, score and team slots on the machines involved. What differs is
 * whether that client owns the player state.
 */
#include "TeamTestFixture.h"

#include "Tests/SimulatedMatch.h"
#include "UObject/GeneratedCodeHelpers.h"

namespace
{
int32 KillsOf(ATarnelPlayerState* State)
{
	return FScriptCall(State, FName(u"GetKills")).Invoke().Result<int32>();
}
}

class ScoringNetworkTest : public TeamTest
{
protected:
	void SetUp() override
	{
		TeamTest::SetUp();
		// The recorded failures are kept outside the fixture, so those of an earlier test must go
		// before this one checks for none.
		ClearRecordedValidationFailures();
		FWorldLaunchSettings Settings;
		Settings.GameInstanceClass = UTarnelGameInstance::StaticClass();
		Settings.GameModeClass = ATeamTestGameMode::StaticClass();
		Match = std::make_unique<FSimulatedMatch>(FSimulatedMatch::Dedicated, 2, Settings);
		Match->Step();
		UWorld* Server = Match->GetServer();
		Cast<UTarnelGameInstance>(Server->GetGameInstance())->NumberOfPlayers = TwoPlayer;
		ServerState = Server->GetGameState<ATarnelGameState>();
		ASSERT_NE(ServerState, nullptr);
		for (int32 Index = 0; Index < 2; ++Index)
		{
			// Both players are assigned with preference 0, yet player 1 ends up on the second
			// team, which is why its points appear in slot 1 below.
			FScriptCall(ServerState, FName(u"AssignPlayerToATeam"))
				.Set<APlayerController*>(u"NewPlayer", Match->GetServerController(Index))
				.Set<int32>(u"TeamNumPreference", 0)
				.Invoke();
		}
		Match->Step();
	}

	void TearDown() override
	{
		// The match goes before the base fixture is torn down, in the reverse of the order in
		// SetUp.
		Match.reset();
		TeamTest::TearDown();
	}

	ATarnelPlayerState* OnServer(int32 Player) const
	{
		return Cast<ATarnelPlayerState>(Match->GetServerController(Player)->PlayerState);
	}
	// Looks up the client's copy on each call, starting from the server's object; the first index
	// is the machine, the second the player.
	ATarnelPlayerState* OnClient(int32 Client, int32 Player) const { return Match->FindOnClient(Client, OnServer(Player)); }

	std::unique_ptr<FSimulatedMatch> Match;
	ATarnelGameState* ServerState = nullptr;
};

// Content on the owning client scores a kill: the kill stays in that
// client's count, the points travel to the server and come back replicated.
TEST_F(ScoringNetworkTest, AKillScoredOnTheOwningClientCountsThereAndScoresOnTheServer)
{
	ATarnelPlayerState* Scorer = OnClient(1, 1);
	ASSERT_NE(Scorer, nullptr);
	FScriptCall(Scorer, FName(u"ScoreAIKill")).Set<int32>(u"Points", 25).Invoke();
	// Gives the points time to reach the server and the new score time to come back.
	Match->Step(2);

	EXPECT_EQ(KillsOf(Scorer), 1);
	// Kills are not replicated, so the server and the other client still read 0 while the score
	// has moved.
	EXPECT_EQ(KillsOf(OnServer(1)), 0);
	EXPECT_EQ(KillsOf(OnClient(0, 1)), 0);
	EXPECT_EQ(OnServer(1)->Score, 25.f);
	EXPECT_EQ(FTeamTestWorld::ReadMember<TArray<int32>>(ServerState, u"TeamScores"), (TArray<int32>{0, 25}));
	for (int32 Client = 0; Client < 2; ++Client)
	{
		SCOPED_TRACE(Client);
		EXPECT_EQ(OnClient(Client, 1)->Score, 25.f);
		EXPECT_EQ(OnClient(Client, 0)->Score, 0.f);
		ATarnelGameState* ClientState = Match->GetClient(Client)->GetGameState<ATarnelGameState>();
		EXPECT_EQ(FTeamTestWorld::ReadMember<TArray<int32>>(ClientState, u"TeamScores"), (TArray<int32>{0, 25}));
	}
	EXPECT_TRUE(GetRecordedValidationFailures().IsEmpty());
}

// Another client's copy of a player state is not its own: the kill is
// counted locally, but the points never reach the server.
TEST_F(ScoringNetworkTest, AClientCannotScoreForAPlayerItDoesNotOwn)
{
	ATarnelPlayerState* NotOwned = OnClient(0, 1);
	ASSERT_NE(NotOwned, nullptr);
	// Unreal drops a server call made on an actor the calling client does not own. The kill is a
	// plain local count and still goes up.
	FScriptCall(NotOwned, FName(u"ScoreAIKill")).Set<int32>(u"Points", 25).Invoke();
	Match->Step(2);

	EXPECT_EQ(KillsOf(NotOwned), 1);
	EXPECT_EQ(OnServer(1)->Score, 0.f);
	// The local copy does not run ahead of the server: its score changes by replication, and here
	// nothing comes back.
	EXPECT_EQ(NotOwned->Score, 0.f);
	EXPECT_EQ(FTeamTestWorld::ReadMember<TArray<int32>>(ServerState, u"TeamScores"), (TArray<int32>{0, 0}));
}
