/*
 * Tests that the game module loads by name as a single game module and that ATarnelGameSession
 * adds no properties or functions to the engine's session class. The suite registers the reflected
 * types first, which both tests depend on.
 */
#include "Online/TarnelGameSession.h"

#include "Misc/App.h"
#include "Modules/ModuleManager.h"
#include "UObject/ReflectionDump.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

class GameModuleTest : public ::testing::Test
{
protected:
	static void SetUpTestSuite() { ProcessNewlyLoadedUObjects(); }
};

TEST_F(GameModuleTest, LoadingByNameCreatesTheModuleOnceAndNothingElse)
{
	// Counted after the types are registered, so any increase would come from loading the module
	// itself.
	const int32 ObjectsBefore = GetObjectsOfClass(UObject::StaticClass()).Num();
	IModuleInterface* Module = FModuleManager::Get().LoadModule(FName(u"Korvane_UE4_Project"));
	ASSERT_NE(Module, nullptr);
	EXPECT_TRUE(Module->IsGameModule());
	EXPECT_TRUE(Module->SupportsDynamicReloading());
	EXPECT_TRUE(Module->SupportsAutomaticShutdown());
	// A second load must hand back the same instance.
	EXPECT_EQ(FModuleManager::Get().LoadModule(FName(u"Korvane_UE4_Project")), Module);
	EXPECT_EQ(GetObjectsOfClass(UObject::StaticClass()).Num(), ObjectsBefore);
	EXPECT_EQ(FString(FApp::GetGameName()), FString(u"Korvane_UE4_Project"));
}

TEST_F(GameModuleTest, GameSessionIsTheEnginesUnderTheGamesName)
{
	UClass* Class = ATarnelGameSession::StaticClass();
	EXPECT_EQ(Class->GetPathName(), FString(u"/Script/Korvane_UE4_Project.TarnelGameSession"));
	EXPECT_EQ(Class->GetSuperClass(), AGameSession::StaticClass());
	EXPECT_TRUE(Class->HasAnyClassFlags(CLASS_Config | CLASS_NotPlaceable));
	EXPECT_TRUE(Class->GetOwnProperties().IsEmpty());
	EXPECT_TRUE(Class->GetOwnFunctions().IsEmpty());
	const std::string Dump = DumpReflectionAsJson().ToUtf8();
	EXPECT_NE(Dump.find("{\"name\":\"/Script/Korvane_UE4_Project\""), std::string::npos);
	// Matches the dump's text exactly, so a change in its field order, spacing or flag names fails
	// here even if the class is unchanged.
	EXPECT_NE(Dump.find("{\"name\":\"TarnelGameSession\",\"super\":\"GameSession\",\"flags\":[\"config:Game\",\"not-placeable\"]"),
		std::string::npos);
}
