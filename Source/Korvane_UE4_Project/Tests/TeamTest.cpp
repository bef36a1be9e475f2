/*
 * Tests the team object through its script functions: its reflected shape, setters read back
 * through getters, score arithmetic and the player list. The fixture keeps one rooted team per
 * test, so that garbage collection inside a test cannot take it. The player list test also
 * launches a world to get controllers with player states, and then destroys one of them to see
 * what the list still holds.
 */
#include "Team.h"

#include "Engine/World.h"
#include "EngineLoop.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerState.h"
#include "UObject/GarbageCollection.h"
#include "UObject/ScriptCall.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
TArray<APlayerState*> PlayersOf(UTeam* Team)
{
	return FScriptCall(Team, FName(u"GetPlayersArray")).Invoke().Result<TArray<APlayerState*>>();
}

int32 TotalOf(UTeam* Team)
{
	return FScriptCall(Team, FName(u"GetTotalNumPlayersOnTeam")).Invoke().Result<int32>();
}
}

class TeamObjectTest : public ::testing::Test
{
protected:
	// Registers the classes, so that the team's functions can be found by name without an engine
	// launch.
	static void SetUpTestSuite() { ProcessNewlyLoadedUObjects(); }

	void SetUp() override
	{
		Team = NewObject<UTeam>(UTeam::StaticClass(), UTeam::StaticClass(), FName(u"TeamUnderTest"));
		// Nothing else refers to the team, so without the root a collection would free it.
		Team->AddToRoot();
	}

	void TearDown() override
	{
		Team->RemoveFromRoot();
		// Collects the unrooted team now, since the next test creates one with the same name and
		// outer.
		CollectGarbage();
	}

	UTeam* Team = nullptr;
};

TEST_F(TeamObjectTest, ScriptsReachEveryMemberThroughTheTeamsFunctions)
{
	UClass* Class = UTeam::StaticClass();
	EXPECT_EQ(Class->GetSuperClass(), USceneComponent::StaticClass());
	EXPECT_TRUE(Class->HasAnyClassFlags(CLASS_DefaultToInstanced));
	EXPECT_TRUE(Class->GetOwnProperties().IsEmpty()) << "the members are reached only through the functions";
	for (const TCHAR* Getter :
		{u"GetIfTeamIsReady", u"GetPlayersArray", u"GetTeamName", u"GetTeamNumber", u"GetTeamScore", u"GetTotalNumPlayersOnTeam"})
	{
		UFunction* Function = Class->FindFunctionByName(FName(Getter));
		ASSERT_NE(Function, nullptr) << FString(Getter).ToUtf8();
		EXPECT_TRUE(Function->HasAllFunctionFlags(FUNC_Native | FUNC_BlueprintPure | FUNC_Public));
		EXPECT_FALSE(Function->HasAnyFunctionFlags(FUNC_Const));
	}

	// A fresh team, then each setter read back through its getter.
	EXPECT_FALSE(FScriptCall(Team, FName(u"GetIfTeamIsReady")).Invoke().Result<bool>());
	EXPECT_TRUE(FScriptCall(Team, FName(u"GetTeamName")).Invoke().Result<FString>().IsEmpty());
	EXPECT_EQ(FScriptCall(Team, FName(u"GetTeamNumber")).Invoke().Result<int32>(), 0);
	EXPECT_EQ(FScriptCall(Team, FName(u"GetTeamScore")).Invoke().Result<int32>(), 0);
	EXPECT_EQ(TotalOf(Team), 0);
	EXPECT_TRUE(PlayersOf(Team).IsEmpty());

	FScriptCall(Team, FName(u"SetTeamIsReady")).Set<bool>(u"isReady", true).Invoke();
	FScriptCall(Team, FName(u"SetTeamName")).Set<FString>(u"newTeamName", FString(u"Red")).Invoke();
	FScriptCall(Team, FName(u"SetTeamNumber")).Set<int32>(u"newTeamNum", 7).Invoke();
	EXPECT_TRUE(FScriptCall(Team, FName(u"GetIfTeamIsReady")).Invoke().Result<bool>());
	EXPECT_EQ(FScriptCall(Team, FName(u"GetTeamName")).Invoke().Result<FString>(), FString(u"Red"));
	EXPECT_EQ(FScriptCall(Team, FName(u"GetTeamNumber")).Invoke().Result<int32>(), 7);
}

TEST_F(TeamObjectTest, OwnScoreHasNoFloorAndWrapsAt32Bits)
{
	struct FStep
	{
		int32 Points;
		int32 Expected;
	};
	// The score carries over from step to step: 5, 5 - 10 = -5, -5 - 7 = -12, -12 + 12 = 0, then
	// the largest int32, and one more wraps to the smallest. That value is written as -2147483647
	// - 1 because the literal 2147483648 does not fit an int.
	const FStep Steps[] = {{5, 5}, {-10, -5}, {-7, -12}, {12, 0}, {2147483647, 2147483647}, {1, -2147483647 - 1}};
	for (const FStep& Step : Steps)
	{
		FScriptCall(Team, FName(u"UpdateTeamScore")).Set<int32>(u"points", Step.Points).Invoke();
		EXPECT_EQ(FScriptCall(Team, FName(u"GetTeamScore")).Invoke().Result<int32>(), Step.Expected) << Step.Points;
	}
}

// Players join in order, duplicates and all; a player state that is
// destroyed leaves its entry behind, cleared by the collector, so readers
// never meet a freed player state and the count of joins stays.
TEST_F(TeamObjectTest, PlayersStaySafeToReadAfterAListedPlayerStateIsDestroyed)
{
	FEngineLoop Loop;
	UWorld* World = Loop.LaunchStandalone(FWorldLaunchSettings());
	APlayerController* Leaving = World->SpawnActor<APlayerController>(APlayerController::StaticClass());
	APlayerController* Staying = World->SpawnActor<APlayerController>(APlayerController::StaticClass());
	ASSERT_TRUE(Leaving->PlayerState && Staying->PlayerState);
	APlayerState* StayingState = Staying->PlayerState;

	// A null controller is refused and leaves no entry, so the total below is 3 and not 4.
	EXPECT_FALSE(Team->AddPlayerToTeam(nullptr));
	EXPECT_TRUE(Team->AddPlayerToTeam(Leaving));
	EXPECT_TRUE(Team->AddPlayerToTeam(Staying));
	EXPECT_TRUE(Team->AddPlayerToTeam(Staying));
	EXPECT_EQ(PlayersOf(Team), (TArray<APlayerState*>{Leaving->PlayerState, StayingState, StayingState}));
	EXPECT_EQ(TotalOf(Team), 3);

	// Destroying the controller also destroys its player state; the collection then turns the list
	// entry into null, and the other entries keep their places.
	Leaving->Destroy();
	Loop.RunFrames(1);
	CollectGarbage();
	EXPECT_EQ(PlayersOf(Team), (TArray<APlayerState*>{nullptr, StayingState, StayingState}));
	EXPECT_EQ(TotalOf(Team), 3);
	EXPECT_TRUE(IsValid(StayingState));
}
