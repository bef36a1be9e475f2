/*
 * Tests the random pick of a start: how a generator value becomes an index, how many values a pick
 * draws, and what happens with used, destroyed or absent starts. The generator is shared global
 * state, so a test predicts its sequence with ValuesAfterSeed, seeds it again, makes the pick and
 * compares the next FMath::Rand with the prediction. A successful pick of a free start also sets
 * its used flag and starts its reset timer. Debug lines are checked only in builds that show them.
 */
#include "GameModeTestFixture.h"

#include "OnScreenLinesInThisBuild.h"
#include "Online/PlayerStartDraw.h"

#include <algorithm>

using namespace GameModeTestSupport;

namespace
{
// The generator's values after seeding it with Seed, as the runtime gives them.
std::vector<int32> ValuesAfterSeed(int32 Seed, int32 Count)
{
	// Moves the shared generator, so a caller must seed again before the pick it measures.
	FMath::RandInit(Seed);
	std::vector<int32> Values;
	for (int32 Index = 0; Index < Count; ++Index) { Values.push_back(FMath::Rand()); }
	return Values;
}
}

TEST(PlayerStartDrawTest, TurnsAGeneratorValueIntoAnIndexInSinglePrecision)
{
	struct FCase
	{
		int32 Drawn;
		int32 NumEntries;
		int32 Index;
	};
	// The values lie on both sides of each step and agree with value * entries / 32767, cut to a
	// whole number. For two entries, 16383 gives 32766 / 32767 and index 0, while 16384 gives just
	// over 1 and index 1. The largest value, 32767, must give the last index and not the length.
	// No entries gives 0, which is not a valid index there.
	const FCase Cases[] = {
		{8191, 4, 0}, {8192, 4, 1}, {24575, 4, 2}, {24576, 4, 3}, {32767, 4, 3},
		{16383, 2, 0}, {16384, 2, 1}, {32767, 2, 1},
		{10922, 3, 0}, {10923, 3, 1}, {21844, 3, 1}, {21845, 3, 2},
		{0, 1, 0}, {32767, 1, 0}, {0, 30, 0}, {32767, 30, 29}, {5, 0, 0},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(PlayerStartDraw::IndexFromDraw(Case.Drawn, Case.NumEntries), Case.Index)
			<< Case.Drawn << " of " << Case.NumEntries;
	}
}

class GameModePickTest : public GameModeTest
{
protected:
	void SetUp() override
	{
		GameModeTest::SetUp();
		// No starts are on the map yet. Tests add theirs later and pass them in a list, so filing
		// plays no part, but the game must be running for the reset-timer event to reach content.
		StartGame();
	}
};

TEST_F(GameModePickTest, ReseedsFromTheGeneratorThenDrawsTheFirstAndTheNextIndex)
{
	const FPlayerStartList Starts = ListOf({AddStart(), AddStart(), AddStart(), AddStart()});
	for (const int32 Seed : {1, 77, 4242, 123456789})
	{
		// The pick seeds the generator with the first value it draws, and the value after that
		// chooses the index. AfterReseed[0] is thus the choice, [1] the extra draw and [2] the
		// next value seen outside.
		const int32 Reseed = ValuesAfterSeed(Seed, 1)[0];
		const std::vector<int32> AfterReseed = ValuesAfterSeed(Reseed, 3);
		// With every start free, the first candidate is taken and the number of draws stays fixed.
		for (const TWeakObjectPtr<ATarnelPlayerStart>& Start : Starts) { Start->SetWhetherStartHasBeenSpawnedAt(false); }

		FMath::RandInit(Seed);
		ATarnelPlayerStart* Picked = GameMode->PickRandomUnusedStart(Starts);
		EXPECT_EQ(Picked, Starts[PlayerStartDraw::IndexFromDraw(AfterReseed[0], 4)].Get()) << "seed " << Seed;
		// One more draw follows the take.
		EXPECT_EQ(FMath::Rand(), AfterReseed[2]) << "seed " << Seed;
	}
}

TEST_F(GameModePickTest, TakesAFreeStartOnceThenSettlesForItAfterThirtyCandidates)
{
	ATarnelPlayerStart* Only = AddStart();
	const FPlayerStartList Starts = ListOf({Only});

	EXPECT_EQ(GameMode->PickRandomUnusedStart(Starts), Only);
	EXPECT_TRUE(Only->GetWhetherStartHasBeenSpawnedAt());
	EXPECT_EQ(NumResetTimersOf(Only), 1);
	EXPECT_TRUE(FOnScreenDebugMessages::Get().IsEmpty());

	// Reseed, first draw, then one draw after each of the 30 candidates.
	FMath::RandInit(99);
	const int32 Reseed = ValuesAfterSeed(99, 1)[0];
	// One first draw and thirty more use up values 0 to 30, so the next is number 31 and 32 values
	// are needed.
	const int32 NextAfterPick = ValuesAfterSeed(Reseed, 32)[31];
	FMath::RandInit(99);
	EXPECT_EQ(GameMode->PickRandomUnusedStart(Starts), Only);
	EXPECT_EQ(FMath::Rand(), NextAfterPick);
	EXPECT_TRUE(Only->GetWhetherStartHasBeenSpawnedAt());
	// Settling for a used start does not start its timer a second time.
	EXPECT_EQ(NumResetTimersOf(Only), 1);
	if (LinesShownInThisBuild())
	{
		ASSERT_EQ(FOnScreenDebugMessages::Get().Num(), 1);
		const FOnScreenDebugMessage& Message = FOnScreenDebugMessages::Get()[0];
		EXPECT_TRUE(Message.Text.Equals(TooManyAttempts));
		EXPECT_EQ(Message.Key, -1);
		EXPECT_EQ(Message.TimeToDisplay, 5.f);
		EXPECT_EQ(Message.DisplayColor, FColor(0, 255, 0));
	}
}

TEST_F(GameModePickTest, GivesEveryFreeStartBeforeAnyIsGivenTwice)
{
	const FPlayerStartList Starts = ListOf({AddStart(), AddStart(), AddStart()});
	// A pick gives up after thirty candidates, so the fixed seed keeps the outcome the same on
	// every run.
	FMath::RandInit(5);
	std::vector<ATarnelPlayerStart*> Picked;
	for (int32 Round = 0; Round < 3; ++Round) { Picked.push_back(GameMode->PickRandomUnusedStart(Starts)); }
	for (const TWeakObjectPtr<ATarnelPlayerStart>& Start : Starts)
	{
		EXPECT_EQ(std::count(Picked.begin(), Picked.end(), Start.Get()), 1);
		EXPECT_EQ(NumResetTimersOf(Start.Get()), 1);
	}
	EXPECT_TRUE(FOnScreenDebugMessages::Get().IsEmpty());

	// Content clears a flag: that start is the one given next.
	Starts[1]->SetWhetherStartHasBeenSpawnedAt(false);
	EXPECT_EQ(GameMode->PickRandomUnusedStart(Starts), Starts[1].Get());
}

TEST_F(GameModePickTest, AnEmptyListGivesNoneAndLeavesTheGeneratorAlone)
{
	const int32 FirstValue = ValuesAfterSeed(77, 1)[0];
	FMath::RandInit(77);
	EXPECT_EQ(GameMode->PickRandomUnusedStart(FPlayerStartList()), nullptr);
	// An unchanged next value shows that there was neither a draw nor a reseed.
	EXPECT_EQ(FMath::Rand(), FirstValue);
}

TEST_F(GameModePickTest, DestroyedStartsAreNeverGiven)
{
	ATarnelPlayerStart* Gone = AddStart();
	ATarnelPlayerStart* AlsoGone = AddStart();
	const FPlayerStartList OnlyGone = ListOf({Gone});
	const FPlayerStartList AllGone = ListOf({Gone, AlsoGone});
	Gone->Destroy();
	AlsoGone->Destroy();
	EXPECT_EQ(GameMode->PickRandomUnusedStart(OnlyGone), nullptr);
	// With no live start at all the answer is none, and the line about too many attempts does not
	// appear.
	EXPECT_EQ(GameMode->PickRandomUnusedStart(AllGone), nullptr);
	EXPECT_TRUE(FOnScreenDebugMessages::Get().IsEmpty());
	EXPECT_TRUE(ResetTimerStarts().empty());

	// Beside a live start the destroyed ones are drawn past, whatever the seed.
	ATarnelPlayerStart* Live = AddStart();
	for (const int32 Seed : {1, 2, 3, 4, 5, 6, 7, 8})
	{
		Live->SetWhetherStartHasBeenSpawnedAt(false);
		FMath::RandInit(Seed);
		EXPECT_EQ(GameMode->PickRandomUnusedStart(ListOf({Gone, Live, AlsoGone})), Live);
	}
	EXPECT_TRUE(FOnScreenDebugMessages::Get().IsEmpty());

	// A used live start among destroyed ones: thirty candidates, all of them the live one.
	EXPECT_EQ(GameMode->PickRandomUnusedStart(ListOf({Gone, Live, AlsoGone})), Live);
	if (LinesShownInThisBuild()) { EXPECT_EQ(NumMessages(TooManyAttempts), 1); }
}

TEST_F(GameModePickTest, EndsWhenNoDrawCanReachALiveStartOfALongList)
{
	// Past 32768 entries some indices are no generator value's draw: a live
	// start only there can never be drawn.
	const int32 Num = 40000;
	int32 Unreachable = -1;
	std::vector<bool> Reached(Num, false);
	// The generator has 32768 different values, so at least 7232 of the 40000 indices are never
	// drawn.
	for (int32 Drawn = 0; Drawn <= FMath::RandMax; ++Drawn) { Reached[PlayerStartDraw::IndexFromDraw(Drawn, Num)] = true; }
	// Keeps the first unreached index and stops there. Index 0 is skipped because the value 0
	// always leads to it.
	for (int32 Index = 1; Index < Num && Unreachable < 0; ++Index) { Unreachable = Reached[Index] ? -1 : Index; }
	ASSERT_GT(Unreachable, 0);

	FPlayerStartList Starts;
	// Null entries act like destroyed starts, leaving one live start that no draw can find. The
	// pick has to end with none instead of drawing forever.
	for (int32 Index = 0; Index < Num; ++Index) { Starts.Add(nullptr); }
	ATarnelPlayerStart* Live = AddStart();
	Starts[Unreachable] = Live;
	EXPECT_EQ(GameMode->PickRandomUnusedStart(Starts), nullptr);
	EXPECT_FALSE(Live->GetWhetherStartHasBeenSpawnedAt());
}

TEST_F(GameModeTest, PickGivesNoneWithoutAWorld)
{
	ATarnelPlayerStart* Start = AddStart();
	StartGame();
	const FPlayerStartList Starts = ListOf({Start});
	ATarnelGameMode* Orphan = NewObject<ATarnelGameMode>();
	const int32 FirstValue = ValuesAfterSeed(3, 1)[0];
	FMath::RandInit(3);
	// The start is live and free, so only the missing world can explain the null.
	EXPECT_EQ(Orphan->PickRandomUnusedStart(Starts), nullptr);
	// No world: the generator is not touched either.
	EXPECT_EQ(FMath::Rand(), FirstValue);
	EXPECT_FALSE(Start->GetWhetherStartHasBeenSpawnedAt());
}
