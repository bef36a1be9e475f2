/*
 * Tests the parts of the game mode outside start placement: the screen-saver requests made on
 * construction, the default state, score and time limit, and the reflection data used by editors
 * and content. Accessors are called by name through FScriptCall, as script would, while flags and
 * members are looked up on the class object. A separate test without the fixture covers the names
 * and values of the match-state enum.
 */
#include "GameModeTestFixture.h"

#include "HAL/PlatformMisc.h"

#include <string>

using namespace GameModeTestSupport;

TEST_F(GameModeTest, KeepsTheScreenSaverOffForEveryGameModeMadeWhileTheEngineRuns)
{
	// The fixture's own game mode has already turned the screen saver off, so it is enabled again
	// first. The request counter covers the whole process, hence the comparison with Before.
	FPlatformMisc::ControlScreensaver(FPlatformMisc::Enable);
	const int32 Before = FPlatformMisc::GetNumScreensaverRequests();
	NewObject<ATarnelGameMode>();
	EXPECT_FALSE(FPlatformMisc::IsScreensaverEnabled());
	NewObject<ATarnelGameMode>();
	EXPECT_EQ(FPlatformMisc::GetNumScreensaverRequests(), Before + 2);

	// Before the engine exists, and for a class default object, nothing is asked.
	FPlatformMisc::ControlScreensaver(FPlatformMisc::Enable);
	UEngine* Engine = GEngine;
	GEngine = nullptr;
	NewObject<ATarnelGameMode>();
	// Restored at once, since the steps that follow and later tests need the engine object.
	GEngine = Engine;
	// A new class is used so that its default object is constructed within the count.
	NewScriptClass(ATarnelGameMode::StaticClass(), u"BP_ScreenSaverGameMode_C")->GetDefaultObject();
	EXPECT_TRUE(FPlatformMisc::IsScreensaverEnabled());
	// Two game modes and the second explicit Enable make three requests; the object made without
	// an engine and the default object add none.
	EXPECT_EQ(FPlatformMisc::GetNumScreensaverRequests(), Before + 3);
}

TEST_F(GameModeTest, StartsInLoadingWithTheDefaultScoreAndTimeAndStoresAnyNewValue)
{
	StartGame();
	EXPECT_EQ(GameMode->GetGameCurrentState(), ECurrentState::Loading);
	EXPECT_EQ(GameMode->GetGameWinningScore(), 500);
	EXPECT_EQ(GameMode->GetMatchTimeLimit(), 480.f);

	// Negative values come back unchanged: the setters do not clamp.
	FScriptCall(GameMode, FName(u"SetGameWinningScore")).Set<int32>(u"winningScore", -5).Invoke();
	EXPECT_EQ(FScriptCall(GameMode, FName(u"GetGameWinningScore")).Invoke().Result<int32>(), -5);
	FScriptCall(GameMode, FName(u"SetMatchTimeLimit")).Set<float>(u"time", -1.5f).Invoke();
	EXPECT_EQ(FScriptCall(GameMode, FName(u"GetMatchTimeLimit")).Invoke().Result<float>(), -1.5f);

	SetState(ECurrentState::Thanks);
	EXPECT_EQ(FScriptCall(GameMode, FName(u"GetGameCurrentState")).Invoke().Result<ECurrentState>(), ECurrentState::Thanks);
}

TEST_F(GameModeTest, DeclaresTheMatchStateForEditorsOnlyAndTheConsoleCommandsForContent)
{
	UClass* Class = ATarnelGameMode::StaticClass();
	EXPECT_EQ(Class->GetPathName(), FString(u"/Script/Korvane_UE4_Project.TarnelGameMode"));
	EXPECT_EQ(Class->GetSuperClass(), AGameMode::StaticClass());
	// Tested one at a time, because HasAnyClassFlags on a combined mask is true as soon as one
	// flag is set.
	for (const EClassFlags Flag : {CLASS_Config, CLASS_Transient, CLASS_NotPlaceable}) { EXPECT_TRUE(Class->HasAnyClassFlags(Flag)); }

	UProperty* State = Class->FindPropertyByName(FName(u"GameCurrentState"));
	ASSERT_NE(State, nullptr);
	// Editable in the editor but hidden from Blueprint graphs, so content reads the state through
	// GetGameCurrentState.
	EXPECT_TRUE(State->HasAnyPropertyFlags(CPF_Edit));
	EXPECT_FALSE(State->HasAnyPropertyFlags(CPF_BlueprintVisible));
	for (const TCHAR* Unreflected : {u"GameWinningScore", u"MatchTimeLimit", u"PlayerStartsByTag"})
	{
		// SetMember cannot reach these either, as it works through reflected properties.
		EXPECT_EQ(Class->FindPropertyByName(FName(Unreflected)), nullptr) << FString(Unreflected).ToUtf8();
	}

	for (const TCHAR* Command : {u"SetCoreHealth", u"SetGrenadeCooldown", u"SetGrenadeLimit"})
	{
		UFunction* Function = Class->FindFunctionByName(FName(Command));
		ASSERT_NE(Function, nullptr) << FString(Command).ToUtf8();
		EXPECT_TRUE(Function->HasAnyFunctionFlags(FUNC_Exec));
		EXPECT_TRUE(Function->HasAnyFunctionFlags(FUNC_Protected));
		EXPECT_TRUE(Function->HasAnyFunctionFlags(FUNC_BlueprintEvent));
		// An event without the native flag has no C++ body, so it does something only when content
		// implements it.
		EXPECT_FALSE(Function->HasAnyFunctionFlags(FUNC_Native));
	}
	// Without content the commands do nothing.
	StartGame();
	FScriptCall(GameMode, FName(u"SetCoreHealth")).Set<int32>(u"newHealth", 50).Invoke();
	FScriptCall(GameMode, FName(u"SetGrenadeLimit")).Set<int32>(u"newLimit", 3).Invoke();

	// The start events keep their engine declarations; only the native defaults change.
	UFunction* Choose = Class->FindFunctionByName(FName(u"ChoosePlayerStart"));
	ASSERT_NE(Choose, nullptr);
	EXPECT_TRUE(Choose->HasAnyFunctionFlags(FUNC_BlueprintEvent));
	EXPECT_FALSE(Choose->HasAnyFunctionFlags(FUNC_BlueprintCallable));
	EXPECT_TRUE(Class->FindFunctionByName(FName(u"K2_FindPlayerStart"))->HasAnyFunctionFlags(FUNC_BlueprintPure));
}

TEST(CurrentStateTest, NamesEveryPhaseUnderTheEnumsScope)
{
	// There is no fixture here to register the types, and the enum's names come from that
	// registration.
	ProcessNewlyLoadedUObjects();
	UEnum* Enum = StaticEnum<ECurrentState>();
	ASSERT_NE(Enum, nullptr);
	EXPECT_EQ(sizeof(ECurrentState), 1u);
	const char* Expected[] = {"ECurrentState::Loading", "ECurrentState::Team1", "ECurrentState::Team2", "ECurrentState::InPlay",
		"ECurrentState::Scoring", "ECurrentState::Thanks"};
	for (int64 Value = 0; Value < 6; ++Value)
	{
		// The array index is the enum value, so reordering the phases fails here.
		EXPECT_EQ(Enum->GetNameByValue(Value).ToString().ToUtf8(), std::string(Expected[Value]));
	}
	EXPECT_EQ(Enum->GetValueByName(FName(u"ECurrentState::ECurrentState_MAX")), 6);
}
