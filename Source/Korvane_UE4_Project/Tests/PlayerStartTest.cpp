/*
 * Drives a player start's spawned-at flag through its reflected setter and getter, as content
 * would, and counts the start's reset timers after each pair of writes; it also pins how the pawn
 * class property is exposed.
 */
#include "GameModeTestFixture.h"

using namespace GameModeTestSupport;

// Player-start tests share the fixture's world and content start class.
using PlayerStartTest = GameModeTest;

TEST_F(PlayerStartTest, SettingTheFlagFiresTheResetTimerEveryTimeAndClearingItNever)
{
	ATarnelPlayerStart* Start = AddStart();
	StartGame();
	EXPECT_FALSE(Start->GetWhetherStartHasBeenSpawnedAt());
	EXPECT_EQ(Start->characterPawnToSpawn, nullptr);

	auto Set = [Start](bool bValue) {
		FScriptCall(Start, FName(u"SetWhetherStartHasBeenSpawnedAt")).Set<bool>(u"newBool", bValue).Invoke();
		return FScriptCall(Start, FName(u"GetWhetherStartHasBeenSpawnedAt")).Invoke().Result<bool>();
	};
	EXPECT_TRUE(Set(true));
	EXPECT_TRUE(Set(true));
	// The second write of true changes nothing in the flag yet still adds a timer, so firing only
	// on a change from false would fail here.
	EXPECT_EQ(NumResetTimersOf(Start), 2);
	EXPECT_FALSE(Set(false));
	EXPECT_FALSE(Set(false));
	EXPECT_EQ(NumResetTimersOf(Start), 2);

	UProperty* PawnClass = ATarnelPlayerStart::StaticClass()->FindPropertyByName(FName(u"characterPawnToSpawn"));
	ASSERT_NE(PawnClass, nullptr);
	EXPECT_TRUE(PawnClass->HasAnyPropertyFlags(CPF_Edit));
	EXPECT_FALSE(PawnClass->HasAnyPropertyFlags(CPF_BlueprintVisible));
}
