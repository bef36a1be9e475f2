/*
 * Tests which player start the game mode gives a player, by match state and team, and how that
 * choice is cached in the player state. The fixture's helpers call ChoosePlayerStart and
 * FindPlayerStart by name through reflection, so a script override is reached as well as the
 * native code. Find asks Choose and turns a null answer into the world settings. Starts have to be
 * placed before StartGame, which files them into the groups, while SetState may change the match
 * state at any time after. The last fixtures swap in script classes that override one of the two
 * events.
 */
#include "GameModeTestFixture.h"

using namespace GameModeTestSupport;

// A small map: two starts in each group, every start the game's.
class GameModeChoiceTest : public GameModeTest
{
protected:
	void SetUp() override
	{
		GameModeTest::SetUp();
		for (const TCHAR* Tag : {u"Loading", u"Team1", u"Team2", u"Scoring", u"Thanks"})
		{
			Group(Tag) = {AddStart({Tag}), AddStart({Tag})};
		}
		StartGame();
	}

	// Adds an empty list for an unknown tag, so a wrong tag makes IsIn false instead of failing
	// the lookup.
	std::vector<ATarnelPlayerStart*>& Group(const FString& Tag) { return Groups.FindOrAdd(Tag); }

	// False for a null start too, so a true result also proves that a start was given.
	bool IsIn(const TCHAR* Tag, AActor* Start)
	{
		const std::vector<ATarnelPlayerStart*>& Starts = Group(FString(Tag));
		return Start && std::find(Starts.begin(), Starts.end(), Start) != Starts.end();
	}

	TMap<FString, std::vector<ATarnelPlayerStart*>> Groups;
};

TEST_F(GameModeChoiceTest, ChoosesFromTheGroupOfTheMatchStateAndCachesTheChoice)
{
	struct FCase
	{
		ECurrentState State;
		int32 Team;
		const TCHAR* Group;
	};
	// InPlay and the undefined value 9 both draw from Loading. Team1 and Team2 get a player of the
	// team they serve, since they refuse others; the remaining states take any team number, such
	// as 1 in Scoring.
	const FCase Cases[] = {
		{ECurrentState::Loading, -100, u"Loading"},
		{ECurrentState::InPlay, 0, u"Loading"},
		{ECurrentState::Scoring, 1, u"Scoring"},
		{ECurrentState::Thanks, -100, u"Thanks"},
		{static_cast<ECurrentState>(9), -100, u"Loading"},
		{ECurrentState::Team1, 0, u"Team1"},
		{ECurrentState::Team2, 1, u"Team2"},
	};
	for (const FCase& Case : Cases)
	{
		SetState(Case.State);
		// A new player for each case: the previous one would be answered from its cache whatever
		// the state.
		APlayerController* Player = AddPlayer(Case.Team);
		AActor* Start = ChooseStartByName(Player);
		EXPECT_TRUE(IsIn(Case.Group, Start)) << FString(Case.Group).ToUtf8();
		EXPECT_TRUE(StateOf(Player)->bStartSpotCached);
		EXPECT_EQ(StateOf(Player)->CachedStartSpot.Get(), Start);
		// Three cases draw from Loading, which has two starts, so the third settles for a start
		// already used. The flag is set then as well.
		EXPECT_TRUE(Cast<ATarnelPlayerStart>(Start)->GetWhetherStartHasBeenSpawnedAt());
	}
}

TEST_F(GameModeChoiceTest, ACachedChoiceHoldsInEveryStateUntilThePlayerStateIsReset)
{
	APlayerController* Player = AddPlayer();
	AActor* First = ChooseStartByName(Player);
	ASSERT_TRUE(IsIn(u"Loading", First));
	// The player's team is -100, which Team1 and Team2 would refuse on a first choice. Getting
	// First there shows that the cache is consulted before the state and the team.
	for (const ECurrentState State : {ECurrentState::Team1, ECurrentState::Team2, ECurrentState::InPlay, ECurrentState::Scoring,
			 ECurrentState::Thanks, ECurrentState::Loading})
	{
		SetState(State);
		EXPECT_EQ(ChooseStartByName(Player), First);
		EXPECT_EQ(FindStartByName(Player), First);
	}
	// Thirteen calls were made, one before the loop and two in each of its six rounds, but only
	// the first took a start.
	EXPECT_EQ(ResetTimerStarts().size(), 1u);

	SetState(ECurrentState::Scoring);
	StateOf(Player)->Reset();
	EXPECT_TRUE(IsIn(u"Scoring", ChooseStartByName(Player)));
}

TEST_F(GameModeChoiceTest, TeamStatesServeOnlyTheirTeamAndDoNotCacheARefusal)
{
	struct FCase
	{
		ECurrentState State;
		int32 RefusedTeam;
		int32 ServedTeam;
		const TCHAR* Group;
	};
	// Team1 serves team 0 and Team2 team 1, as the match-state moves place them.
	const FCase Cases[] = {
		{ECurrentState::Team1, 1, 0, u"Team1"},
		{ECurrentState::Team1, -100, 0, u"Team1"},
		{ECurrentState::Team2, 0, 1, u"Team2"},
		{ECurrentState::Team2, 2, 1, u"Team2"},
	};
	for (const FCase& Case : Cases)
	{
		SetState(Case.State);
		APlayerController* Player = AddPlayer(Case.RefusedTeam);
		// A refusal leaves the cache flag clear, unlike an empty group, whose none is cached.
		EXPECT_EQ(ChooseStartByName(Player), nullptr);
		EXPECT_FALSE(StateOf(Player)->bStartSpotCached);
		EXPECT_EQ(StateOf(Player)->CachedStartSpot.Get(), nullptr);
		EXPECT_EQ(FindStartByName(Player), World->GetWorldSettings());

		// The refusal is not remembered: once in the served team, the player gets a start.
		SetMember<int32>(StateOf(Player), u"TeamNumber", Case.ServedTeam);
		EXPECT_TRUE(IsIn(Case.Group, FindStartByName(Player)));
	}
	// Each team group has two starts and serves two players here, so no pick has to settle for a
	// used start and report it.
	EXPECT_TRUE(FOnScreenDebugMessages::Get().IsEmpty());
}

TEST_F(GameModeChoiceTest, ACachedNoneStaysNoneAndFindFallsBackToTheWorldSettings)
{
	GameMode->RemovePlayerStartFromArray(FString(u"Scoring"), Group(FString(u"Scoring"))[0]);
	GameMode->RemovePlayerStartFromArray(FString(u"Scoring"), Group(FString(u"Scoring"))[1]);
	SetState(ECurrentState::Scoring);
	APlayerController* Player = AddPlayer();
	EXPECT_EQ(FindStartByName(Player), World->GetWorldSettings());
	// The flag is what tells a cached none from no cache, as the cached spot is null in both
	// cases.
	EXPECT_TRUE(StateOf(Player)->bStartSpotCached);

	SetState(ECurrentState::Loading);
	// Loading still has two free starts, so null can only come from the cache.
	EXPECT_EQ(ChooseStartByName(Player), nullptr);
	EXPECT_EQ(FindStartByName(Player, u"Loading"), World->GetWorldSettings());
}

TEST_F(GameModeChoiceTest, AStartThatIsDestroyedAfterBeingCachedIsChosenAnew)
{
	APlayerController* Player = AddPlayer();
	AActor* First = ChooseStartByName(Player);
	ASSERT_NE(First, nullptr);
	First->Destroy();
	AActor* Second = ChooseStartByName(Player);
	EXPECT_TRUE(IsIn(u"Loading", Second));
	// Group still lists the destroyed start, so IsIn alone would accept it. A cached start that
	// has been destroyed leads to a new choice, whereas a cached none stays none.
	EXPECT_NE(Second, First);
	EXPECT_EQ(StateOf(Player)->CachedStartSpot.Get(), Second);
}

TEST_F(GameModeChoiceTest, PlayersWithoutALivePlayerStateGetNone)
{
	EXPECT_EQ(ChooseStartByName(nullptr), nullptr);
	EXPECT_EQ(FindStartByName(nullptr), World->GetWorldSettings());

	APlayerController* Leaving = AddPlayer();
	Leaving->Destroy();
	EXPECT_EQ(ChooseStartByName(Leaving), nullptr);

	APlayerController* Stateless = AddPlayer();
	Stateless->PlayerState->Destroy();
	EXPECT_EQ(ChooseStartByName(Stateless), nullptr);

	// An engine player state carries no cache: no start rather than a new one each time.
	GameMode->PlayerStateClass = APlayerState::StaticClass();
	EXPECT_EQ(ChooseStartByName(World->SpawnActor<APlayerController>()), nullptr);
	// Taking a start would have started its reset timer, so an empty list shows that none was used
	// up by these calls.
	EXPECT_TRUE(ResetTimerStarts().empty());
}

TEST_F(GameModeChoiceTest, ScriptFindHandsFindAnEmptyNameAndFindIgnoresTheName)
{
	APlayerController* Player = AddPlayer();
	AActor* ByScript = FScriptCall(GameMode, FName(u"K2_FindPlayerStart"))
		.Set<AController*>(u"Player", Player)
		.Set<FString>(u"IncomingName", FString(u"Team2"))
		.Invoke()
		.Result<AActor*>();
	// Loading matches the state although Team2 was named. The two calls below are then answered
	// from the cache.
	EXPECT_TRUE(IsIn(u"Loading", ByScript));
	EXPECT_EQ(FindStartByName(Player, u"Team2"), ByScript);
	EXPECT_EQ(GameMode->K2_FindPlayerStart(Player, FString(u"Thanks")), ByScript);
}

TEST_F(GameModeTest, FindGivesNoneWithoutAWorld)
{
	ATarnelGameMode* Orphan = NewObject<ATarnelGameMode>();
	// Find's usual fallback is the world settings, and without a world there are none to return.
	EXPECT_EQ(Orphan->FindPlayerStart_Implementation(nullptr, FString()), nullptr);
}

// Content's game mode: overrides of the two start events note what they were given.
class GameModeOverrideTest : public GameModeTest
{
protected:
	static void SetUpTestSuite()
	{
		GameModeTest::SetUpTestSuite();
		ScriptGameMode = NewScriptClass(ATarnelGameMode::StaticClass(), u"BP_TestGameMode_C");
		// The lambdas capture nothing and serve every test of the suite, so they reach the start
		// through a static member that SetUp fills again each time.
		SetScriptEvent(ScriptGameMode, FName(u"ChoosePlayerStart"), [](UObject* Self, FScriptParams& Params) {
			Params.ReturnValue<AActor*>() = ContentStart;
		});
		ScriptFindGameMode = NewScriptClass(ATarnelGameMode::StaticClass(), u"BP_TestFindGameMode_C");
		SetScriptEvent(ScriptFindGameMode, FName(u"FindPlayerStart"), [](UObject* Self, FScriptParams& Params) {
			NamesSeen.Add(Params.Get<FString>(u"IncomingName"));
			Params.ReturnValue<AActor*>() = ContentStart;
		});
	}

	void SetUp() override
	{
		NamesSeen.Reset();
		GameModeTest::SetUp();
		// Filed under Thanks, while the native choice in the Loading state would give the other
		// start. A result equal to ContentStart therefore comes from the override.
		ContentStart = AddStart({u"Thanks"});
		AddStart({u"Loading"});
		StartGame();
	}

	UClass* GetGameModeClass() const override { return UseFindOverride ? ScriptFindGameMode : ScriptGameMode; }

	inline static UClass* ScriptGameMode = nullptr;
	inline static UClass* ScriptFindGameMode = nullptr;
	inline static AActor* ContentStart = nullptr;
	inline static TArray<FString> NamesSeen;
	bool UseFindOverride = false;
};

TEST_F(GameModeOverrideTest, ContentsChoiceReplacesTheNativeOneInFind)
{
	APlayerController* Player = AddPlayer();
	EXPECT_EQ(FindStartByName(Player), ContentStart);
	// No cache and no reset timer: the native choice did not run beside the override.
	EXPECT_FALSE(StateOf(Player)->bStartSpotCached);
	EXPECT_TRUE(ResetTimerStarts().empty());

	ContentStart = nullptr;
	EXPECT_EQ(FindStartByName(Player), World->GetWorldSettings());
}

class GameModeFindOverrideTest : public GameModeOverrideTest
{
protected:
	// Set in the constructor because GameModeTest::SetUp already calls GetGameModeClass; a later
	// change would come after the game mode is made.
	GameModeFindOverrideTest() { UseFindOverride = true; }
};

TEST_F(GameModeFindOverrideTest, ScriptFindReachesContentsFindWithAnEmptyName)
{
	APlayerController* Player = AddPlayer();
	// K2_FindPlayerStart drops the name it is given but still calls the event, so the override
	// runs once and sees an empty string.
	EXPECT_EQ(GameMode->K2_FindPlayerStart(Player, FString(u"Thanks")), ContentStart);
	ASSERT_EQ(NamesSeen.Num(), 1);
	EXPECT_TRUE(NamesSeen[0].IsEmpty());
}
