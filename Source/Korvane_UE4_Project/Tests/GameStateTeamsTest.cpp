/*
 * Tests how the game state puts players into teams for each player-count mode. Start makes a world
 * for a mode, Assign passes a player and a preferred team number to the game state, and the tests
 * then read the team held under a number, the score slots and the player's own team fields. Teams
 * are held by number, whereas a score slot is added for each team made, so there can be more slots
 * than teams held. FindAlternativeTeamNumber, which supplies a number when the preferred one is
 * not available, is also tested on its own.
 */
#include "TeamTestFixture.h"

#include "GameFramework/PlayerState.h"
#include "OnScreenLinesInThisBuild.h"

namespace
{
FString ObjectNameOf(const UTeam* Team)
{
	// A missing team gives a readable text, so a comparison fails with a message instead of a
	// crash.
	return Team ? Team->GetName() : FString(u"(none)");
}

TArray<APlayerState*> PlayersOf(UTeam* Team)
{
	return FScriptCall(Team, FName(u"GetPlayersArray")).Invoke().Result<TArray<APlayerState*>>();
}
}

using GameStateTeamsTest = TeamTest;

TEST_F(GameStateTeamsTest, TwoPlayerGivesEachPlayerANewTeamAndATakenPreferenceItsAlternative)
{
	FTeamTestWorld& Game = Start(TwoPlayer);
	APlayerController* First = Game.AddPlayer();
	APlayerController* Second = Game.AddPlayer();
	APlayerController* Third = Game.AddPlayer();

	Game.Assign(First, 0);
	UTeam* FirstTeam = Game.TeamOf(0);
	ASSERT_NE(FirstTeam, nullptr);
	EXPECT_EQ(ObjectNameOf(FirstTeam), FString(u"Team0"));
	EXPECT_EQ(FirstTeam->GetOuter(), UTeam::StaticClass()) << "teams are made in the team class, not the game state";
	EXPECT_EQ(FirstTeam->GetTeamNumber(), 0);
	EXPECT_TRUE(FirstTeam->GetTeamName().IsEmpty()) << "the object name is not the team's name";
	EXPECT_EQ(Game.TeamScores(), (TArray<int32>{0}));
	EXPECT_EQ(FTeamTestWorld::TeamNumberOf(First), 0);
	EXPECT_TRUE(FTeamTestWorld::TeamSetOf(First));

	// Number 0 is taken by the first player, so the second gets the alternative, 1.
	Game.Assign(Second, 0);
	UTeam* SecondTeam = Game.TeamOf(1);
	ASSERT_NE(SecondTeam, nullptr);
	EXPECT_EQ(ObjectNameOf(SecondTeam), FString(u"Team1"));
	EXPECT_EQ(SecondTeam->GetTeamNumber(), 1);
	EXPECT_EQ(FTeamTestWorld::TeamNumberOf(Second), 1);
	EXPECT_EQ(Game.TeamScores(), (TArray<int32>{0, 0}));

	// Preference 1 is taken, so the third player gets a new team under 0,
	// which takes the first team's key; the first team keeps its player.
	Game.Assign(Third, 1);
	UTeam* ThirdTeam = Game.TeamOf(0);
	ASSERT_NE(ThirdTeam, nullptr);
	EXPECT_NE(ThirdTeam, FirstTeam);
	EXPECT_NE(ThirdTeam, SecondTeam);
	EXPECT_EQ(ThirdTeam->GetTeamNumber(), 0);
	EXPECT_EQ(Game.TeamOf(1), SecondTeam);
	EXPECT_EQ(FTeamTestWorld::TeamNumberOf(Third), 0);
	// Three slots for two held numbers: the replaced team's slot stays, and GetNumberOfTeams also
	// gives 3.
	EXPECT_EQ(Game.TeamScores(), (TArray<int32>{0, 0, 0}));
	EXPECT_EQ(FScriptCall(Game.GameState, FName(u"GetNumberOfTeams")).Invoke().Result<int32>(), 3);
	// Replacing a team under its number does not move its player, who stays in the old object.
	EXPECT_EQ(PlayersOf(FirstTeam), (TArray<APlayerState*>{First->PlayerState}));
	EXPECT_EQ(PlayersOf(ThirdTeam), (TArray<APlayerState*>{Third->PlayerState}));

	// The game state holds its teams for the collector; the one it let go
	// of is freed once nothing else holds it.
	TWeakObjectPtr<UTeam> Replaced(FirstTeam);
	TWeakObjectPtr<UTeam> Held(ThirdTeam);
	// FirstTeam points to freed memory after this, so its fate is read through the weak pointer
	// only.
	CollectGarbage();
	EXPECT_FALSE(Replaced.IsValid());
	EXPECT_TRUE(Held.IsValid());
	EXPECT_EQ(Game.TeamOf(1), SecondTeam);
}

TEST_F(GameStateTeamsTest, TwoPlayerPreferenceOfAFreeNumberMakesThatTeam)
{
	FTeamTestWorld& Game = Start(TwoPlayer);
	APlayerController* First = Game.AddPlayer();
	APlayerController* Second = Game.AddPlayer();
	Game.Assign(First, 0);
	Game.Assign(Second, 5);

	UTeam* Team = Game.TeamOf(5);
	ASSERT_NE(Team, nullptr);
	// The object name follows the way a team was made, not its number. In these tests the first
	// team is Team0, the two-player alternative Team1 and a free number Team2; in four-player mode
	// the alternative is Team3 and a free number Team4.
	EXPECT_EQ(ObjectNameOf(Team), FString(u"Team2"));
	EXPECT_EQ(Team->GetTeamNumber(), 5);
	EXPECT_EQ(FTeamTestWorld::TeamNumberOf(Second), 5);
	EXPECT_EQ(Game.TeamScores(), (TArray<int32>{0, 0}));

	// Only teams 0 and 1 count as assigned: a player on team 5 is assigned
	// again, and then counts in two teams.
	Game.Assign(Second, 0);
	EXPECT_TRUE(FOnScreenDebugMessages::Get().IsEmpty());
	// Preference 0 is held by the first player, so the alternative 1 is used, and the third team
	// brings a third slot.
	EXPECT_EQ(FTeamTestWorld::TeamNumberOf(Second), 1);
	EXPECT_EQ(Game.TeamScores().Num(), 3);
	EXPECT_EQ(PlayersOf(Team), (TArray<APlayerState*>{Second->PlayerState}));
	EXPECT_EQ(PlayersOf(Game.TeamOf(1)), (TArray<APlayerState*>{Second->PlayerState}));
}

TEST_F(GameStateTeamsTest, FourPlayerFillsATeamToTwoThenSendsPlayersToTheAlternative)
{
	FTeamTestWorld& Game = Start(FourPlayer);
	TArray<APlayerController*> Players;
	// All five ask for team 0. The first two fill it, the third causes team 1 to be made, and the
	// last two join that team, taking it to three players.
	for (int32 Index = 0; Index < 5; ++Index)
	{
		Players.Add(Game.AddPlayer());
		Game.Assign(Players.Last(), 0);
	}

	UTeam* TeamZero = Game.TeamOf(0);
	UTeam* TeamOne = Game.TeamOf(1);
	ASSERT_TRUE(TeamZero && TeamOne);
	EXPECT_EQ(ObjectNameOf(TeamZero), FString(u"Team0"));
	EXPECT_EQ(ObjectNameOf(TeamOne), FString(u"Team3"));
	EXPECT_EQ(TeamOne->GetTeamNumber(), 1);
	EXPECT_EQ(PlayersOf(TeamZero), (TArray<APlayerState*>{Players[0]->PlayerState, Players[1]->PlayerState}));
	EXPECT_EQ(PlayersOf(TeamOne),
		(TArray<APlayerState*>{Players[2]->PlayerState, Players[3]->PlayerState, Players[4]->PlayerState}))
		<< "the alternative team is joined whatever its size";
	EXPECT_EQ(FTeamTestWorld::PlayersOn(TeamOne), 3);
	const int32 ExpectedNumbers[] = {0, 0, 1, 1, 1};
	for (int32 Index = 0; Index < 5; ++Index)
	{
		EXPECT_EQ(FTeamTestWorld::TeamNumberOf(Players[Index]), ExpectedNumbers[Index]) << Index;
		EXPECT_TRUE(FTeamTestWorld::TeamSetOf(Players[Index])) << Index;
	}
	EXPECT_EQ(Game.TeamScores(), (TArray<int32>{0, 0})) << "joining a team adds no slot";
}

TEST_F(GameStateTeamsTest, FourPlayerPreferenceOfAFreeNumberMakesThatTeam)
{
	FTeamTestWorld& Game = Start(FourPlayer);
	Game.Assign(Game.AddPlayer(), 0);
	APlayerController* Second = Game.AddPlayer();
	// Team 0 still has room for one more, but a preference for a free number is honoured first.
	Game.Assign(Second, 2);

	UTeam* Team = Game.TeamOf(2);
	ASSERT_NE(Team, nullptr);
	EXPECT_EQ(ObjectNameOf(Team), FString(u"Team4"));
	EXPECT_EQ(FTeamTestWorld::TeamNumberOf(Second), 2);
	EXPECT_EQ(Game.TeamScores().Num(), 2);
}

TEST_F(GameStateTeamsTest, SinglePlayerGivesOnlyTheFirstPlayerATeamSilently)
{
	FTeamTestWorld& Game = Start(SinglePlayer);
	APlayerController* First = Game.AddPlayer();
	APlayerController* Second = Game.AddPlayer();
	// The first player gets the preferred number as it is, here 7.
	Game.Assign(First, 7);
	ASSERT_NE(Game.TeamOf(7), nullptr);
	EXPECT_EQ(ObjectNameOf(Game.TeamOf(7)), FString(u"Team0"));

	// Free numbers, the taken 7 and -100, the number of a player without a team, are all turned
	// down alike.
	for (int32 Preference : {0, 1, 7, -100})
	{
		Game.Assign(Second, Preference);
		EXPECT_EQ(FTeamTestWorld::TeamNumberOf(Second), -100) << Preference;
	}
	EXPECT_FALSE(FTeamTestWorld::TeamSetOf(Second));
	EXPECT_EQ(Game.TeamScores().Num(), 1);
	// Unlike the refusals in the next test, this one shows no message.
	EXPECT_TRUE(FOnScreenDebugMessages::Get().IsEmpty());
}

TEST_F(GameStateTeamsTest, RefusalsShowTheirGreenMessageAndChangeNothing)
{
	FTeamTestWorld& Game = Start(TwoPlayer);
	APlayerController* First = Game.AddPlayer();
	APlayerController* Second = Game.AddPlayer();
	Game.Assign(First, 0);
	Game.Assign(Second, 0);
	// Confirms that the messages counted below come from the three refused calls alone.
	ASSERT_TRUE(FOnScreenDebugMessages::Get().IsEmpty());

	Game.Assign(First, 1);
	// Number 4 is free, but the player is already on team 1, and that is checked first.
	Game.Assign(Second, 4);
	Game.Assign(nullptr, 0);

	if (LinesShownInThisBuild())
	{
		const TArray<FOnScreenDebugMessage>& Messages = FOnScreenDebugMessages::Get();
		ASSERT_EQ(Messages.Num(), 3);
		// The newest message comes first: the null controller was passed last, and its line is at
		// index 0.
		const TCHAR* Expected[] = {u"Player Controller not valid.", u"Team has already been assigned.", u"Team has already been assigned."};
		for (int32 Index = 0; Index < 3; ++Index)
		{
			EXPECT_EQ(Messages[Index].Text, FString(Expected[Index])) << Index;
			EXPECT_EQ(Messages[Index].Key, -1);
			EXPECT_FLOAT_EQ(Messages[Index].TimeToDisplay, 5.f);
			EXPECT_EQ(Messages[Index].DisplayColor, FColor::Green);
		}
	}
	// Stands outside the build check, since nothing may change whether or not the lines are shown.
	EXPECT_EQ(FTeamTestWorld::TeamNumberOf(First), 0);
	EXPECT_EQ(FTeamTestWorld::TeamNumberOf(Second), 1);
	EXPECT_EQ(Game.TeamScores().Num(), 2);
	EXPECT_EQ(Game.TeamOf(4), nullptr);
}

TEST_F(GameStateTeamsTest, AControllerWithoutTheGamesPlayerStateIsNotAssigned)
{
	FTeamTestWorld& Game = Start(TwoPlayer);
	APlayerController* Player = Game.AddPlayer();
	Player->PlayerState->Destroy();
	Player->PlayerState = nullptr;
	Game.Assign(Player, 0);
	// An engine player state has no team fields to fill. Like the missing state above, it ends the
	// assignment before a team is made, and without the message for an invalid controller.
	Player->PlayerState = Game.World->SpawnActor<APlayerState>(APlayerState::StaticClass());
	Game.Assign(Player, 0);

	EXPECT_EQ(Game.TeamOf(0), nullptr);
	EXPECT_TRUE(Game.TeamScores().IsEmpty());
	EXPECT_TRUE(FOnScreenDebugMessages::Get().IsEmpty());
}

TEST_F(GameStateTeamsTest, WithoutTheGamesGameInstanceOnlyTheFirstTeamIsMade)
{
	FTeamTestWorld& Game = Start(TwoPlayer, ATeamTestGameMode::StaticClass(), UGameInstance::StaticClass());
	APlayerController* First = Game.AddPlayer();
	APlayerController* Second = Game.AddPlayer();
	Game.Assign(First, 0);
	// Number 3 is free, yet nothing is made: beyond the first team, an assignment needs the game's
	// own game instance.
	Game.Assign(Second, 3);

	EXPECT_EQ(FTeamTestWorld::TeamNumberOf(First), 0);
	EXPECT_EQ(FTeamTestWorld::TeamNumberOf(Second), -100);
	EXPECT_EQ(Game.TeamScores().Num(), 1);
}

// A team object left under a name the next team would take (held by
// content, say) is never reused: the new team is an object of its own.
TEST_F(GameStateTeamsTest, ANameAlreadyTakenGivesADistinctNewTeam)
{
	// Has the outer and the name that the first team would get, so the two would collide.
	UTeam* Leftover = NewObject<UTeam>(UTeam::StaticClass(), UTeam::StaticClass(), FName(u"Team0"));
	// Rooted so that a garbage collection cannot free the name before the assignment.
	Leftover->AddToRoot();
	// A number no team gets in this test, so a reused or altered leftover would be noticed.
	Leftover->SetTeamNumber(9);

	FTeamTestWorld& Game = Start(TwoPlayer);
	APlayerController* Player = Game.AddPlayer();
	Game.Assign(Player, 0);
	UTeam* Team = Game.TeamOf(0);
	ASSERT_NE(Team, nullptr);
	EXPECT_NE(Team, Leftover);
	EXPECT_EQ(Team->GetOuter(), UTeam::StaticClass());
	EXPECT_NE(Team->GetName(), FString(u"Team0"));
	EXPECT_EQ(Team->GetTeamNumber(), 0);
	EXPECT_EQ(PlayersOf(Team), (TArray<APlayerState*>{Player->PlayerState}));
	EXPECT_EQ(Leftover->GetTeamNumber(), 9);
	EXPECT_TRUE(PlayersOf(Leftover).IsEmpty());
	// The name still leads to the old object, which was neither replaced nor renamed.
	EXPECT_EQ(FindObject<UTeam>(UTeam::StaticClass(), u"Team0"), Leftover);

	// A leftover that stayed rooted would keep the name Team0, which other tests expect for their
	// first team.
	Leftover->RemoveFromRoot();
}

TEST_F(GameStateTeamsTest, AlternativeTeamNumberFollowsTheModeAndTheTeamsHeld)
{
	struct FCase
	{
		const char* Label;
		ENumPlayers Mode;
		int32 PlayersOnTeamZero;
		int32 Preference;
		int32 Expected;
	};
	// A free preference is returned unchanged, as with 3 and 4. For a taken 0, two-player mode
	// gives 1 whatever the team's size, while four-player mode gives 0 with one player on it and 1
	// with two. Single-player and an undefined mode have no alternative and give -2.
	const FCase Cases[] = {
		{"two-player, taken 0", TwoPlayer, 1, 0, 1},
		{"two-player, 0 holding two", TwoPlayer, 2, 0, 1},
		{"two-player, free 3", TwoPlayer, 1, 3, 3},
		{"four-player, room on 0", FourPlayer, 1, 0, 0},
		{"four-player, 0 full", FourPlayer, 2, 0, 1},
		{"four-player, free 4", FourPlayer, 2, 4, 4},
		{"single-player", SinglePlayer, 1, 0, -2},
		{"a mode past the last", static_cast<ENumPlayers>(3), 1, 0, -2},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Label);
		// Always set up in four-player mode, the one that lets two players share team 0. The mode
		// under test is set only after the team is filled.
		FTeamTestWorld& Game = Start(FourPlayer);
		for (int32 Index = 0; Index < Case.PlayersOnTeamZero; ++Index) { Game.Assign(Game.AddPlayer(), 0); }
		ASSERT_EQ(FTeamTestWorld::PlayersOn(Game.TeamOf(0)), Case.PlayersOnTeamZero);
		Game.SetMode(Case.Mode);
		EXPECT_EQ(Game.GameState->FindAlternativeTeamNumber(Case.Preference), Case.Expected);
	}
	FTeamTestWorld& Game = Start(TwoPlayer, ATeamTestGameMode::StaticClass(), UGameInstance::StaticClass());
	// The first team is made even with the engine's game instance, so 0 is taken and the -2 below
	// is not due to a missing team.
	Game.Assign(Game.AddPlayer(), 0);
	EXPECT_EQ(Game.GameState->FindAlternativeTeamNumber(0), -2) << "not the game's game instance";
}
