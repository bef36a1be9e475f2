/*
 * Tests how the game mode files player starts into lists by tag when the game initialises, how a
 * start is removed from its list, and which tag belongs to each match state. A test places and
 * tags its starts, calls StartGame, and reads the lists with Filed, which resolves the weak
 * entries and gives null for a destroyed start. Tags and keys are matched without regard to case.
 */
#include "GameModeTestFixture.h"

#include <string>

using namespace GameModeTestSupport;

namespace
{
struct FFilingCase
{
	const char* Label;
	std::vector<const TCHAR*> Tags;
	const TCHAR* FiledUnder;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FFilingCase.
void PrintTo(const FFilingCase& Case, std::ostream* Stream) { *Stream << Case.Label; }

// A start without a group tag goes to Thanks. With two group tags, the one added first does not
// win by its place: {Scoring, Team1} is filed under Team1, and {Team2, Loading} under Loading.
const FFilingCase FilingCases[] = {
	{"NoTags", {}, u"Thanks"},
	{"OtherTags", {u"Spawn", u"Red"}, u"Thanks"},
	{"InPlayIsNoGroup", {u"InPlay"}, u"Thanks"},
	{"ThanksTag", {u"Thanks"}, u"Thanks"},
	{"LowerCaseTeam1", {u"team1"}, u"Team1"},
	{"ScoringAndTeam1GoToTeam1", {u"Scoring", u"Team1"}, u"Team1"},
	{"Team2AndLoadingGoToLoading", {u"Team2", u"Loading"}, u"Loading"},
	{"Team2", {u"Team2"}, u"Team2"},
	{"UpperCaseScoring", {u"SCORING"}, u"Scoring"},
};
}

class GameModeFilingTest : public GameModeTest, public ::testing::WithParamInterface<FFilingCase>
{
};

TEST_P(GameModeFilingTest, FilesEachStartUnderOneTag)
{
	ATarnelPlayerStart* Start = AddStart();
	for (const TCHAR* Tag : GetParam().Tags) { Start->Tags.Add(FName(Tag)); }
	StartGame();
	// A single list in all, holding just this start, rules out filing under a second tag.
	ASSERT_EQ(GameMode->GetPlayerStartsByTag().Num(), 1);
	EXPECT_EQ(Filed(GetParam().FiledUnder), std::vector<ATarnelPlayerStart*>{Start});
}

// The label becomes part of the test name, so it must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Tags, GameModeFilingTest, ::testing::ValuesIn(FilingCases),
	[](const ::testing::TestParamInfo<FFilingCase>& Info) { return std::string(Info.param.Label); });

TEST_F(GameModeTest, FilesOnlyTheGamesLiveStartsPresentAtInitialisationInMapOrder)
{
	ATarnelPlayerStart* First = AddStart({u"Team1"});
	ATarnelPlayerStart* Loading = AddStart({u"Loading"});
	// The engine's own start class is not filed even with a matching tag. Neither is the start
	// destroyed on the next line, nor the one added after StartGame.
	World->SpawnActor<APlayerStart>()->Tags.Add(FName(u"Team1"));
	AddStart({u"Team1"})->Destroy();
	ATarnelPlayerStart* Second = AddStart({u"TEAM1"});
	StartGame();
	AddStart({u"Team1"});

	EXPECT_EQ(Filed(u"Team1"), (std::vector<ATarnelPlayerStart*>{First, Second}));
	EXPECT_EQ(Filed(u"team1"), Filed(u"Team1"));
	EXPECT_EQ(Filed(u"Loading"), std::vector<ATarnelPlayerStart*>{Loading});
	EXPECT_EQ(GameMode->GetPlayerStartsByTag().Num(), 2);
}

TEST_F(GameModeTest, FilingWithoutAnyStartsLeavesNoLists)
{
	World->SpawnActor<APlayerStart>();
	StartGame();
	// Lists are made only when a start is filed, so there are not even empty ones.
	EXPECT_TRUE(GameMode->GetPlayerStartsByTag().IsEmpty());
}

TEST_F(GameModeTest, RemovesAStartFromTheListUnderAKeyOfAnyCase)
{
	ATarnelPlayerStart* A = AddStart({u"Team1"});
	ATarnelPlayerStart* S = AddStart({u"Team1"});
	ATarnelPlayerStart* B = AddStart({u"Team1"});
	ATarnelPlayerStart* Elsewhere = AddStart({u"Team2"});
	StartGame();

	// Keys never filed, starts not in the list and none change nothing.
	GameMode->RemovePlayerStartFromArray(FString(u"Nowhere"), S);
	GameMode->RemovePlayerStartFromArray(FString(u"Team1"), Elsewhere);
	GameMode->RemovePlayerStartFromArray(FString(u"Team1"), nullptr);
	// The parameter type admits an engine start, but no list can contain one.
	GameMode->RemovePlayerStartFromArray(FString(u"Team1"), World->SpawnActor<APlayerStart>());
	EXPECT_EQ(Filed(u"Team1"), (std::vector<ATarnelPlayerStart*>{A, S, B}));
	EXPECT_FALSE(GameMode->GetPlayerStartsByTag().Contains(FString(u"Nowhere")));

	FScriptCall(GameMode, FName(u"RemovePlayerStartFromArray"))
		.Set<FString>(u"key", FString(u"TEAM1"))
		.Set<APlayerStart*>(u"startToRemove", S)
		.Invoke();
	EXPECT_EQ(Filed(u"Team1"), (std::vector<ATarnelPlayerStart*>{A, B}));
	EXPECT_EQ(Filed(u"Team2"), std::vector<ATarnelPlayerStart*>{Elsewhere});

	// A start being destroyed is still known by identity.
	A->Destroy();
	// The weak entry no longer resolves once A is destroyed, so a comparison through Get would
	// miss it and leave a null before B.
	GameMode->RemovePlayerStartFromArray(FString(u"team1"), A);
	EXPECT_EQ(Filed(u"Team1"), std::vector<ATarnelPlayerStart*>{B});
}

TEST_F(GameModeTest, StateNamesTheTagOfItsStartGroup)
{
	EXPECT_EQ(ATarnelGameMode::GetStartTagForState(ECurrentState::Loading), FString(u"Loading"));
	// Equals compares case, which == on FString does not, so the exact spelling is checked.
	EXPECT_TRUE(ATarnelGameMode::GetStartTagForState(ECurrentState::Team1).Equals(FString(u"Team1")));
	EXPECT_TRUE(ATarnelGameMode::GetStartTagForState(ECurrentState::Team2).Equals(FString(u"Team2")));
	EXPECT_TRUE(ATarnelGameMode::GetStartTagForState(ECurrentState::InPlay).Equals(FString(u"Loading")));
	EXPECT_TRUE(ATarnelGameMode::GetStartTagForState(ECurrentState::Scoring).Equals(FString(u"Scoring")));
	EXPECT_TRUE(ATarnelGameMode::GetStartTagForState(ECurrentState::Thanks).Equals(FString(u"Thanks")));
	// 6 is the enum's MAX entry and 200 lies far beyond it; both fall back to Loading.
	EXPECT_TRUE(ATarnelGameMode::GetStartTagForState(static_cast<ECurrentState>(6)).Equals(FString(u"Loading")));
	EXPECT_TRUE(ATarnelGameMode::GetStartTagForState(static_cast<ECurrentState>(200)).Equals(FString(u"Loading")));
}
