/*
 * Checks which team scores, team counts and match limits a game state reports, first from its
 * reflected class data, then in a running server world, then across a server with connected
 * clients. The small helpers invoke script functions by name, so the reflected entry points are
 * exercised as well as the native code behind them. Limits are set through the game mode and read
 * through the game state. In the networked test, a step of the match must follow the server's
 * changes before the clients are read.
 */
#include "TeamTestFixture.h"

#include "Tests/SimulatedMatch.h"

namespace
{
int32 WinningScoreOf(ATarnelGameState* GameState)
{
	return FScriptCall(GameState, FName(u"GetGameWinningScoreThreshold")).Invoke().Result<int32>();
}

float TimeLimitOf(ATarnelGameState* GameState)
{
	return FScriptCall(GameState, FName(u"GetMatchTimeLimitInSeconds")).Invoke().Result<float>();
}

int32 NumberOfTeamsOf(ATarnelGameState* GameState)
{
	return FScriptCall(GameState, FName(u"GetNumberOfTeams")).Invoke().Result<int32>();
}

// The parameter is passed by its declared name, here teamNum, and the absence of a team comes back
// as a null pointer.
UTeam* TeamOn(ATarnelGameState* GameState, int32 Number)
{
	return FScriptCall(GameState, FName(u"GetTeamByTeamNumber")).Set<int32>(u"teamNum", Number).Invoke().Result<UTeam*>();
}
}

using GameStateTest = TeamTest;

TEST_F(GameStateTest, OnlyTheScoreSlotsReachTheClients)
{
	UClass* Class = ATarnelGameState::StaticClass();
	EXPECT_EQ(Class->GetSuperClass(), AGameState::StaticClass());
	EXPECT_TRUE(Class->HasAnyClassFlags(CLASS_Config) && Class->HasAnyClassFlags(CLASS_NotPlaceable));
	// Stopping here on a mismatch matters because the next lines look up exactly these two
	// properties, and a third would mean that some new state had become reflected.
	ASSERT_EQ(Class->GetOwnProperties().Num(), 2) << "the current state stays native";
	UProperty* Scores = Class->FindPropertyByName(FName(u"TeamScores"));
	UProperty* Teams = Class->FindPropertyByName(FName(u"Teams"));
	ASSERT_TRUE(Scores && Teams);
	EXPECT_TRUE(Scores->HasAllPropertyFlags(CPF_Net | CPF_BlueprintVisible | CPF_BlueprintReadOnly));
	// Teams carries the net flag although the lifetime list below grows by one entry only, so the
	// flag by itself does not show what is sent.
	EXPECT_TRUE(Teams->HasAllPropertyFlags(CPF_Net));
	EXPECT_FALSE(Teams->HasAnyPropertyFlags(CPF_BlueprintVisible));

	TArray<FLifetimeProperty> Listed;
	Class->GetDefaultObject<ATarnelGameState>()->GetLifetimeReplicatedProps(Listed);
	TArray<FLifetimeProperty> EngineListed;
	// The parent's list is gathered separately so that the comparison holds whatever number of
	// properties the engine registers.
	AGameState::StaticClass()->GetDefaultObject<AGameState>()->GetLifetimeReplicatedProps(EngineListed);
	EXPECT_EQ(Listed.Num(), EngineListed.Num() + 1) << "the engine's list, then the score slots alone";
}

TEST_F(GameStateTest, ServerAnswersComeFromTheGamesGameModeOrTheDefaults)
{
	{
		FTeamTestWorld& Game = Start(TwoPlayer);
		EXPECT_EQ(FScriptCall(Game.GameState, FName(u"GetCurrentGameState")).Invoke().Result<ECurrentState>(), ECurrentState::Loading);
		// Before a player is assigned there are no teams at all, so even team number 0 yields
		// null; the assignment further down is what brings it into being.
		EXPECT_EQ(NumberOfTeamsOf(Game.GameState), 0);
		EXPECT_EQ(TeamOn(Game.GameState, 0), nullptr);
		EXPECT_EQ(WinningScoreOf(Game.GameState), 500);
		EXPECT_EQ(TimeLimitOf(Game.GameState), 480.f);
		AGameModeBase* GameMode = Game.World->GetAuthGameMode();
		// A negative score shows that the value is passed through without clamping. The time 90.5
		// is exactly representable as a float, which makes the equality check below exact.
		FScriptCall(GameMode, FName(u"SetGameWinningScore")).Set<int32>(u"winningScore", -5).Invoke();
		FScriptCall(GameMode, FName(u"SetMatchTimeLimit")).Set<float>(u"time", 90.5f).Invoke();
		EXPECT_EQ(WinningScoreOf(Game.GameState), -5);
		EXPECT_EQ(TimeLimitOf(Game.GameState), 90.5f);

		Game.Assign(Game.AddPlayer(), 0);
		EXPECT_EQ(TeamOn(Game.GameState, -100), nullptr);
		EXPECT_NE(TeamOn(Game.GameState, 0), nullptr);
	}

	// The engine's own match rules count as no game mode.
	FTeamTestWorld& Game = Start(TwoPlayer, ATeamTestEngineRulesGameMode::StaticClass());
	ASSERT_NE(Game.GameState, nullptr);
	// A game mode must exist here, otherwise the defaults below would merely repeat the case of
	// having none.
	ASSERT_NE(Game.World->GetAuthGameMode(), nullptr);
	EXPECT_EQ(WinningScoreOf(Game.GameState), 500);
	EXPECT_EQ(TimeLimitOf(Game.GameState), 480.f);
}

// Clients have no game mode and no teams: they answer with the defaults
// and none, and count teams by the score slots they receive.
TEST_F(GameStateTest, ClientsAnswerWithTheDefaultsAndCountTheReplicatedSlots)
{
	FWorldLaunchSettings Settings;
	Settings.GameInstanceClass = UTarnelGameInstance::StaticClass();
	Settings.GameModeClass = ATeamTestGameMode::StaticClass();
	FSimulatedMatch Match(FSimulatedMatch::Dedicated, 2, Settings);
	Match.Step();
	UWorld* Server = Match.GetServer();
	ATarnelGameState* ServerState = Server->GetGameState<ATarnelGameState>();
	ASSERT_NE(ServerState, nullptr);
	Cast<UTarnelGameInstance>(Server->GetGameInstance())->NumberOfPlayers = TwoPlayer;
	// Both values differ from the defaults of 500 and 480, so a client that somehow received the
	// server's settings would fail the checks below.
	FScriptCall(Server->GetAuthGameMode(), FName(u"SetGameWinningScore")).Set<int32>(u"winningScore", 300).Invoke();
	FScriptCall(Server->GetAuthGameMode(), FName(u"SetMatchTimeLimit")).Set<float>(u"time", 90.f).Invoke();
	// Both players ask for team 0, yet the checks below expect player 0 on team 0 and player 1 on
	// team 1: the preference does not bind.
	for (int32 Index = 0; Index < 2; ++Index)
	{
		FScriptCall(ServerState, FName(u"AssignPlayerToATeam"))
			.Set<APlayerController*>(u"NewPlayer", Match.GetServerController(Index))
			.Set<int32>(u"TeamNumPreference", 0)
			.Invoke();
	}
	// Scoring for the second team gives the slots {0, 7}, which shows a swapped order as well as a
	// missing value.
	FScriptCall(ServerState, FName(u"UpdateTeamScore")).Set<int32>(u"TeamNumber", 1).Set<int32>(u"Points", 7).Invoke();
	Match.Step();

	EXPECT_EQ(WinningScoreOf(ServerState), 300);
	EXPECT_EQ(TimeLimitOf(ServerState), 90.f);
	for (int32 Index = 0; Index < 2; ++Index)
	{
		SCOPED_TRACE(Index);
		ATarnelGameState* ClientState = Match.GetClient(Index)->GetGameState<ATarnelGameState>();
		ASSERT_NE(ClientState, nullptr);
		EXPECT_EQ(WinningScoreOf(ClientState), 500);
		EXPECT_EQ(TimeLimitOf(ClientState), 480.f);
		EXPECT_EQ(TeamOn(ClientState, 0), nullptr);
		EXPECT_EQ(TeamOn(ClientState, 1), nullptr);
		EXPECT_EQ(NumberOfTeamsOf(ClientState), 2);
		EXPECT_EQ(FTeamTestWorld::ReadMember<TArray<int32>>(ClientState, u"TeamScores"), (TArray<int32>{0, 7}));
		for (int32 Player = 0; Player < 2; ++Player)
		{
			// The server's player state is translated into this client's own copy, so the team
			// number read next is the one that arrived there.
			ATarnelPlayerState* OnClient =
				Match.FindOnClient(Index, Cast<ATarnelPlayerState>(Match.GetServerController(Player)->PlayerState));
			ASSERT_NE(OnClient, nullptr);
			EXPECT_EQ(OnClient->GetTeamNum(), Player) << "team numbers travel with the player states";
		}
	}

	// A third team made on the server shows on the clients as one more slot.
	APlayerController* Third = Match.GetServerController(Match.AddClient() ? 2 : -1);
	ASSERT_NE(Third, nullptr);
	// The preference of 4 still raises the count from 2 to 3 only: one slot is appended, and the
	// slots are not padded up to the requested number.
	FScriptCall(ServerState, FName(u"AssignPlayerToATeam"))
		.Set<APlayerController*>(u"NewPlayer", Third)
		.Set<int32>(u"TeamNumPreference", 4)
		.Invoke();
	Match.Step();
	EXPECT_EQ(NumberOfTeamsOf(Match.GetClient(0)->GetGameState<ATarnelGameState>()), 3);
}
