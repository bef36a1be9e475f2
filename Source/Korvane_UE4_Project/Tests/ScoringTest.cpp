/*
 * Pins down how points change a player's score and the team slots, without a network. A table of
 * cases drives ScorePoints through its limits, and a second sequence drives the game state's
 * UpdateTeamScore alone to show which part of the rule belongs to it. The remaining tests cover
 * the function flags, a world whose game state is another class, and a kill that counts and scores
 * in one call. Slots, team and score are set directly through reflection, so a case can start from
 * values normal play would rarely reach.
 */
#include "TeamTestFixture.h"

#include "UObject/GeneratedCodeHelpers.h"

#include <cmath>
#include <limits>

namespace
{
void ScorePoints(ATarnelPlayerState* State, int32 Points)
{
	FScriptCall(State, FName(u"ScorePoints")).Set<int32>(u"Points", Points).Invoke();
}

float ScoreOf(ATarnelPlayerState* State)
{
	return FScriptCall(State, FName(u"GetScore")).Invoke().Result<float>();
}
}

class ScoringTest : public TeamTest
{
protected:
	void SetUp() override
	{
		TeamTest::SetUp();
		ClearRecordedValidationFailures();
	}
};

TEST_F(ScoringTest, ScorePointsIsAValidatedServerCallContentCanMakeAndScoreAIKillAPlainOne)
{
	UFunction* Score = ATarnelPlayerState::StaticClass()->FindFunctionByName(FName(u"ScorePoints"));
	UFunction* Kill = ATarnelPlayerState::StaticClass()->FindFunctionByName(FName(u"ScoreAIKill"));
	ASSERT_TRUE(Score && Kill);
	EXPECT_TRUE(Score->HasAllFunctionFlags(FUNC_Net | FUNC_NetServer | FUNC_NetReliable | FUNC_NetValidate | FUNC_BlueprintCallable));
	EXPECT_TRUE(Kill->HasAllFunctionFlags(FUNC_Native | FUNC_BlueprintCallable));
	// Without a net flag, the kill runs on whichever machine calls it, so just the points part
	// goes to the server.
	EXPECT_FALSE(Kill->HasAnyFunctionFlags(FUNC_Net | FUNC_BlueprintPure));
}

// The score rule, one call per case from a player of the given team, with
// the slots and the score as they stood before.
TEST_F(ScoringTest, PointsReachTheScoreAndTheTeamsSlotByTheScoreRule)
{
	constexpr float NotANumber = std::numeric_limits<float>::quiet_NaN();
	constexpr int32 Largest = std::numeric_limits<int32>::max();
	constexpr int32 Smallest = std::numeric_limits<int32>::min();
	struct FCase
	{
		const char* Label;
		TArray<int32> Slots;
		// -100 is the number of a player without a team.
		int32 Team;
		float Score;
		int32 Points;
		// Compared exactly. At 16777216, which is 2 to the power 24, floats lie 2 apart, so adding
		// 1 rounds back to the same score, while the integer slot does receive the 1.
		float ExpectedScore;
		// The largest int32 plus 1 wraps to the smallest. That negative result is left standing in
		// this call; flooring looks at the slot before the points are added.
		TArray<int32> ExpectedSlots;
	};
	// A score that is negative or not a number becomes 0 and the call ends there. Otherwise the
	// points are added and the sum is truncated for the test: 10 - 15 = -5 is below zero, so the
	// score becomes 0 and the slot gets nothing, while 0.5 - 1 = -0.5 truncates to 0, so the score
	// stays -0.5 and the slot gets -1. A slot already negative is set to 0 and takes no points
	// from that call.
	const FCase Cases[] = {
		{"one slot takes every player's points", {0}, 3, 0.f, 10, 10.f, {10}},
		{"one slot takes the points of a player without a team", {0}, -100, 0.f, 10, 10.f, {10}},
		{"team 1 of two", {0, 0}, 1, 0.f, 10, 10.f, {0, 10}},
		{"points below zero floor the score and reach no slot", {0, 0}, 0, 10.f, -15, 0.f, {0, 0}},
		{"points down to zero reach the slot", {0, 0}, 0, 10.f, -10, 0.f, {-10, 0}},
		{"a negative slot is floored and takes no points", {-10, 0}, 0, 0.f, 5, 5.f, {0, 0}},
		{"a negative score is reset and nothing else", {0, 0}, 0, -3.f, 10, 0.f, {0, 0}},
		{"a score that is not a number is reset", {0, 0}, 0, NotANumber, 10, 0.f, {0, 0}},
		{"a sum above -1 truncates to zero and goes on", {0, 0}, 0, 0.5f, -1, -0.5f, {-1, 0}},
		{"the score adds in single precision", {0}, 0, 16777216.f, 1, 16777216.f, {1}},
		{"a score past the int32 range", {0}, 0, 3.0e9f, -10, 3.0e9f - 10.f, {-10}},
		{"a slot wraps at 32 bits", {Largest, 0}, 0, 0.f, 1, 1.f, {Smallest, 0}},
		// No slot to add to: the points still reach the score.
		{"no slots yet", {}, 0, 0.f, 10, 10.f, {}},
		{"no team among two slots", {0, 0}, -100, 0.f, 10, 10.f, {0, 0}},
		{"a number past the last slot", {0, 0}, 2, 0.f, 10, 10.f, {0, 0}},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Label);
		FTeamTestWorld& Game = Start(TwoPlayer);
		ATarnelPlayerState* State = FTeamTestWorld::StateOf(Game.AddPlayer());
		// ReadMember gives a reference, so this assignment writes into the game state itself. The
		// player is added first, so that joining cannot disturb the values of the case.
		FTeamTestWorld::ReadMember<TArray<int32>>(Game.GameState, u"TeamScores") = Case.Slots;
		FTeamTestWorld::ReadMember<int32>(State, u"TeamNumber") = Case.Team;
		State->Score = Case.Score;

		ScorePoints(State, Case.Points);
		EXPECT_EQ(ScoreOf(State), Case.ExpectedScore);
		EXPECT_EQ(Game.TeamScores(), Case.ExpectedSlots);
	}
	// Negative points are clipped or applied by the rule, not refused by validation.
	EXPECT_TRUE(GetRecordedValidationFailures().IsEmpty());
}

TEST_F(ScoringTest, TeamScoreUpdateFloorsANegativeSlotAndLeavesMissingSlotsAlone)
{
	FTeamTestWorld& Game = Start(TwoPlayer);
	FTeamTestWorld::ReadMember<TArray<int32>>(Game.GameState, u"TeamScores") = {4, -3};
	struct FStep
	{
		int32 Team;
		int32 Points;
		TArray<int32> Expected;
	};
	// The steps share one game state, so their order matters. From {4, -3}, the first 5 only lifts
	// slot 1 to 0 and the second makes it 5; then 4 - 6 leaves slot 0 at -2. Teams 2, -100 and -1
	// have no slot and change nothing.
	const FStep Steps[] = {
		{1, 5, {4, 0}}, {1, 5, {4, 5}}, {0, -6, {-2, 5}}, {2, 5, {-2, 5}}, {-100, 5, {-2, 5}}, {-1, 5, {-2, 5}}};
	for (const FStep& Step : Steps)
	{
		FScriptCall(Game.GameState, FName(u"UpdateTeamScore"))
			.Set<int32>(u"TeamNumber", Step.Team)
			.Set<int32>(u"Points", Step.Points)
			.Invoke();
		EXPECT_EQ(Game.TeamScores(), Step.Expected) << Step.Team << " " << Step.Points;
	}

	// Unlike ScorePoints, a single slot is only team 0's.
	FTeamTestWorld::ReadMember<TArray<int32>>(Game.GameState, u"TeamScores") = {0};
	FScriptCall(Game.GameState, FName(u"UpdateTeamScore")).Set<int32>(u"TeamNumber", 3).Set<int32>(u"Points", 5).Invoke();
	EXPECT_EQ(Game.TeamScores(), (TArray<int32>{0}));
}

TEST_F(ScoringTest, UnderAnotherGameStateOnlyTheScoreChangesWithoutAFloor)
{
	FTeamTestWorld& Game = Start(TwoPlayer, ATeamTestEngineStateGameMode::StaticClass());
	ASSERT_EQ(Game.GameState, nullptr);
	// The world does have a game state, just not one of the game's own class, so the test covers
	// the wrong class and not a missing object.
	ASSERT_NE(Game.World->GetGameState(), nullptr);
	ATarnelPlayerState* State = FTeamTestWorld::StateOf(Game.AddPlayer());
	ScorePoints(State, 10);
	EXPECT_EQ(ScoreOf(State), 10.f);
	ScorePoints(State, -15);
	EXPECT_EQ(ScoreOf(State), -5.f);
	// The score starts at -5 here, which the score rule would reset to 0. Instead it adds up
	// plainly: -5 + 2 = -3.
	ScorePoints(State, 2);
	EXPECT_EQ(ScoreOf(State), -3.f);
}

TEST_F(ScoringTest, AnAssignedPlayersKillCountsAndScoresForItsTeam)
{
	FTeamTestWorld& Game = Start(TwoPlayer);
	APlayerController* First = Game.AddPlayer();
	APlayerController* Second = Game.AddPlayer();
	Game.Assign(First, 0);
	// Both players are assigned with 0, but the second lands on the other team, so its 25 points
	// belong in slot 1.
	Game.Assign(Second, 0);

	FScriptCall(FTeamTestWorld::StateOf(Second), FName(u"ScoreAIKill")).Set<int32>(u"Points", 25).Invoke();
	EXPECT_EQ(FScriptCall(FTeamTestWorld::StateOf(Second), FName(u"GetKills")).Invoke().Result<int32>(), 1);
	EXPECT_EQ(ScoreOf(FTeamTestWorld::StateOf(Second)), 25.f);
	EXPECT_EQ(ScoreOf(FTeamTestWorld::StateOf(First)), 0.f);
	EXPECT_EQ(Game.TeamScores(), (TArray<int32>{0, 25}));
}
