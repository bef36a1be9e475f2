/*
 * Checks how a difference in degrees becomes the shortest turn, a whole-degree Angle from 0 to 180
 * with a Sign for its direction, and how that turn is scaled and added to a heading.
 */
#include "StridoShortestTurn.h"

#include <gtest/gtest.h>

#include <limits>

struct FTurnCase
{
	const char* Name;
	float Diff;
	float Angle;
	float Sign;
	// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure
	// instead of the struct's bytes.
	friend void PrintTo(const FTurnCase& Case, std::ostream* Stream) { *Stream << Case.Name; }
};

class StridoShortestTurnTest : public ::testing::TestWithParam<FTurnCase>
{
};

TEST_P(StridoShortestTurnTest, WholeDegreesAndDirection)
{
	const FStridoShortestTurn Turn = FStridoShortestTurn::FromDifference(GetParam().Diff);
	EXPECT_EQ(Turn.Angle, GetParam().Angle);
	EXPECT_EQ(Turn.Sign, GetParam().Sign);
}

// Fractions are dropped toward zero, whole turns are taken off, and what is past 180 goes the
// other way round: 190 becomes 360 - 190 = 170 with Sign -1. A half turn and a zero angle have
// Sign 1 from either side.
INSTANTIATE_TEST_SUITE_P(Differences, StridoShortestTurnTest,
	::testing::Values(FTurnCase{"Fraction", 10.9f, 10.f, 1.f}, FTurnCase{"PastHalfTurn", 190.f, 170.f, -1.f},
		FTurnCase{"PastHalfTurnNegative", -190.f, 170.f, 1.f}, FTurnCase{"HalfTurn", 180.f, 180.f, 1.f},
		FTurnCase{"HalfTurnNegative", -180.f, 180.f, 1.f}, FTurnCase{"MoreThanATurn", 370.f, 10.f, 1.f},
		FTurnCase{"UnderADegree", -0.5f, 0.f, 1.f}, FTurnCase{"SmallNegative", -10.f, 10.f, -1.f},
		FTurnCase{"NegativeNearlyATurn", -350.f, 10.f, 1.f},
		// 1e10 whole degrees are 280 past a whole number of turns.
		FTurnCase{"BeyondInt32", 1e10f, 80.f, -1.f}, FTurnCase{"NotANumber", std::numeric_limits<float>::quiet_NaN(), 0.f, 1.f}),
	[](const ::testing::TestParamInfo<FTurnCase>& Info) { return std::string(Info.param.Name); });

TEST(StridoCouplingTest, CouplingScalesTheTurnTowardTheCamera)
{
	const FStridoShortestTurn Turn = FStridoShortestTurn::FromDifference(10.9f);
	EXPECT_EQ(Turn.CoupleHeading(30.f, 0.f), 30.f) << "no coupling: the treadmill's heading";
	EXPECT_EQ(Turn.CoupleHeading(30.f, 1.f), 40.f) << "full coupling: the whole-degree camera heading";
	EXPECT_EQ(Turn.CoupleHeading(30.f, 0.5f), 35.f);
	// Angle 170 with Sign -1, times 50, gives 0 - 8500.
	EXPECT_EQ(FStridoShortestTurn::FromDifference(190.f).CoupleHeading(0.f, 50.f), -8500.f) << "used as read, not as a percentage";
	EXPECT_EQ(Turn.TurnedHeading(30.f), 40.f);
}
