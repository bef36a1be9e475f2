/*
 * Joins players to simulated dedicated and listen servers and checks which start each one receives
 * on the server. PlacementSettings lays out tagged starts, a test sets the game mode's current
 * state where it matters, and a login then makes the choice. The outcome is read from the
 * controller's StartSpot, from the start cached in the player state and from the shared record of
 * reset timer starts.
 */
#include "GameModeTestFixture.h"
#include "GameModeTestTypes.h"

#include "EngineUtils.h"
#include "Tests/SimulatedMatch.h"

using namespace GameModeTestSupport;

namespace
{
// A map of two loading and two scoring starts and one closing start, on every machine.
FWorldLaunchSettings PlacementSettings(UClass* GameModeClass = APlacementTestGameMode::StaticClass())
{
	FWorldLaunchSettings Settings;
	Settings.GameModeClass = GameModeClass;
	Settings.LoadMap = [](UWorld& World) {
		const std::pair<const TCHAR*, const TCHAR*> Starts[] = {
			{u"LoadingA", u"Loading"}, {u"LoadingB", u"Loading"}, {u"ScoringA", u"Scoring"}, {u"ScoringB", u"Scoring"}, {u"Closing", u"Thanks"}};
		for (const auto& [Name, Tag] : Starts)
		{
			FActorSpawnParameters SpawnInfo;
			SpawnInfo.Name = FName(Name);
			// All five starts stand at the same point, so names and tags, not positions, tell them
			// apart.
			ATarnelPlayerStart* Start = World.SpawnActor<ATarnelPlayerStart>(ScriptStartClass(), FVector(0.f, 0.f, 100.f), FRotator(), SpawnInfo);
			Start->Tags.Add(FName(Tag));
		}
	};
	return Settings;
}

// A missing controller or start gives "none", which matches none of the map's names, so a prefix
// check fails instead of crashing.
FString StartNameOf(APlayerController* Controller)
{
	AActor* Start = Controller ? Controller->StartSpot.Get() : nullptr;
	return Start ? Start->GetName() : FString(u"none");
}

// Null when there is no controller or when its player state is of another class.
ATarnelPlayerState* StateOf(APlayerController* Controller)
{
	return Controller ? Cast<ATarnelPlayerState>(Controller->PlayerState) : nullptr;
}
}

class GameModeNetworkTest : public ::testing::Test
{
protected:
	static void SetUpTestSuite() { SetUpPlacementSuite(); }

	// The record is shared between tests, so it is emptied to make the counts below belong to one
	// test.
	void SetUp() override { ResetTimerStarts().clear(); }

	static ATarnelGameMode* ServerGameMode(FSimulatedMatch& Match) { return Match.GetServer()->GetAuthGameMode<ATarnelGameMode>(); }
};

TEST_F(GameModeNetworkTest, JoiningPlayersGetAFreeStartOfTheMatchStatesGroupCachedInTheirState)
{
	// The match begins without clients because the state has to be set before the first login
	// picks a start.
	FSimulatedMatch Match(FSimulatedMatch::Dedicated, 0, PlacementSettings());
	ATarnelGameMode* GameMode = ServerGameMode(Match);
	ASSERT_NE(GameMode, nullptr);
	// Five starts carry three different tags, which gives three groups.
	ASSERT_EQ(GameMode->GetPlayerStartsByTag().Num(), 3);

	SetMember<ECurrentState>(GameMode, u"GameCurrentState", ECurrentState::Scoring);
	ASSERT_NE(Match.AddClient(), nullptr);
	ASSERT_NE(Match.AddClient(), nullptr);
	SetMember<ECurrentState>(GameMode, u"GameCurrentState", ECurrentState::InPlay);
	ASSERT_NE(Match.AddClient(), nullptr);
	Match.Step(2);

	TArray<FString> Names;
	for (int32 Index = 0; Index < 3; ++Index)
	{
		APlayerController* OnServer = Match.GetServerController(Index);
		ASSERT_NE(StateOf(OnServer), nullptr);
		EXPECT_TRUE(StateOf(OnServer)->bStartSpotCached);
		EXPECT_EQ(StateOf(OnServer)->CachedStartSpot.Get(), OnServer->StartSpot.Get());
		Names.Add(StartNameOf(OnServer));
	}
	// Each scoring start serves one player; in play a new player waits at a loading start.
	EXPECT_TRUE(Names[0].StartsWith(FString(u"Scoring")));
	EXPECT_TRUE(Names[1].StartsWith(FString(u"Scoring")));
	EXPECT_FALSE(Names[0].Equals(Names[1]));
	EXPECT_TRUE(Names[2].StartsWith(FString(u"Loading")));
	// One timer start is recorded for each of the three joins.
	EXPECT_EQ(ResetTimerStarts().size(), 3u);
}

TEST_F(GameModeNetworkTest, AListenServersOwnPlayerGetsALoadingStart)
{
	FSimulatedMatch Match(FSimulatedMatch::Listen, 1, PlacementSettings());
	Match.Step();
	APlayerController* Host = Match.GetServer()->GetFirstPlayerController();
	ASSERT_NE(Host, nullptr);
	EXPECT_TRUE(Host->IsLocalController());
	EXPECT_TRUE(StartNameOf(Host).StartsWith(FString(u"Loading")));
	EXPECT_TRUE(StartNameOf(Match.GetServerController(0)).StartsWith(FString(u"Loading")));
	// Two loading starts are enough for the host and one client, and they must not share one.
	EXPECT_FALSE(StartNameOf(Host).Equals(StartNameOf(Match.GetServerController(0))));
}

TEST_F(GameModeNetworkTest, AJoiningPlayerOutsideTheServedTeamStartsAtTheWorldSettings)
{
	FSimulatedMatch Match(FSimulatedMatch::Dedicated, 0, PlacementSettings());
	SetMember<ECurrentState>(ServerGameMode(Match), u"GameCurrentState", ECurrentState::Team1);
	ASSERT_NE(Match.AddClient(), nullptr);
	APlayerController* OnServer = Match.GetServerController(0);
	// With no start chosen, the world settings actor takes the place of a start and nothing is
	// cached.
	EXPECT_EQ(OnServer->StartSpot.Get(), Match.GetServer()->GetWorldSettings());
	EXPECT_FALSE(StateOf(OnServer)->bStartSpotCached);
}

TEST_F(GameModeNetworkTest, ContentsStartChoiceReplacesTheNativeOneAtLogin)
{
	// Being static, the script class is made once per process, even if the test is repeated.
	static UClass* ContentGameMode = [] {
		UClass* Class = NewScriptClass(APlacementTestGameMode::StaticClass(), u"BP_PlacementContentGameMode_C");
		SetScriptEvent(Class, FName(u"ChoosePlayerStart"), [](UObject* Self, FScriptParams& Params) {
			for (TActorIterator<ATarnelPlayerStart> It(Self->GetWorld()); It; ++It)
			{
				// One start carries this tag, so the result does not depend on the iteration
				// order.
				if (It->ActorHasTag(FName(u"Thanks"))) { Params.ReturnValue<AActor*>() = *It; }
			}
		});
		return Class;
	}();
	FSimulatedMatch Match(FSimulatedMatch::Dedicated, 1, PlacementSettings(ContentGameMode));
	APlayerController* OnServer = Match.GetServerController(0);
	EXPECT_TRUE(StartNameOf(OnServer).Equals(FString(u"Closing")));
	// Caching the start and starting the reset timer belong to the native choice, so neither
	// happens when content's event replaces it.
	EXPECT_FALSE(StateOf(OnServer)->bStartSpotCached);
	EXPECT_TRUE(ResetTimerStarts().empty());
}
