/*
 * Implements small modules and drives the module manager through registering, loading, looking up,
 * unloading and shutting down. The modules write their hooks to the shared Events() log, which the
 * tests compare with the expected order. SetUp empties that log and TearDown unloads the modules,
 * so a test starts with none of them loaded.
 */
#include "Misc/App.h"
#include "Modules/ModuleManager.h"

#include <gtest/gtest.h>

namespace
{
// What the test modules did, in order.
TArray<std::string>& Events()
{
	// One log for the whole process, created on the first call, so modules and tests see the same
	// entries.
	static TArray<std::string> Recorded;
	return Recorded;
}

// Records its construction and destruction as well as its hooks, which shows that the manager
// creates it once and destroys it after ShutdownModule.
class FCountingModule : public IModuleInterface
{
public:
	FCountingModule() { Events().Add("construct"); }
	~FCountingModule() override { Events().Add("destroy"); }
	void StartupModule() override { Events().Add("startup"); }
	void ShutdownModule() override { Events().Add("shutdown"); }
	// Does not stop an explicit UnloadModule, which LoadByNameCreatesAndStartsOnce expects to
	// succeed.
	bool SupportsDynamicReloading() override { return false; }
};

// Named after the module it is, so the order of its hooks shows in Events().
template <char Letter>
class FOrderedModule : public FDefaultModuleImpl
{
public:
	void StartupModule() override { Events().Add(std::string("startup ") + Letter); }
	void PreUnloadCallback() override { Events().Add(std::string("preunload ") + Letter); }
	void ShutdownModule() override { Events().Add(std::string("shutdown ") + Letter); }
};

// Loads CoreTestOrderB while starting, so B is loaded before A finishes.
class FOrderedModuleA : public FOrderedModule<'A'>
{
public:
	void StartupModule() override
	{
		// Must come before the inherited call, which writes "startup A"; the other way round, A
		// would be logged ahead of B.
		FModuleManager::Get().LoadModule(FName(u"CoreTestOrderB"));
		FOrderedModule<'A'>::StartupModule();
	}
};

// Opts out of automatic shutdown, so UnloadModulesAtShutdown leaves it loaded and only TearDown's
// explicit unload removes it.
class FStayingModule : public FOrderedModule<'S'>
{
public:
	bool SupportsAutomaticShutdown() override { return false; }
};

// Adds nothing of its own: the answer to IsGameModule comes from its base.
class FTestGameModule : public FDefaultGameModuleImpl
{
};
}

// The second argument is the name under which LoadModule finds the module, so it must match the
// strings in the tests.
IMPLEMENT_MODULE(FCountingModule, CoreTestCounting)
IMPLEMENT_MODULE(FOrderedModuleA, CoreTestOrderA)
IMPLEMENT_MODULE(FOrderedModule<'B'>, CoreTestOrderB)
IMPLEMENT_MODULE(FOrderedModule<'C'>, CoreTestOrderC)
IMPLEMENT_MODULE(FStayingModule, CoreTestStaying)
IMPLEMENT_PRIMARY_GAME_MODULE(FTestGameModule, CoreTestGame, "CoreTestGameProject")

class ModuleManagerTest : public ::testing::Test
{
protected:
	// Clears what the unloads in the previous test's TearDown wrote.
	void SetUp() override { Events().Reset(); }
	void TearDown() override
	{
		for (const TCHAR* Name : {u"CoreTestCounting", u"CoreTestOrderA", u"CoreTestOrderB", u"CoreTestOrderC", u"CoreTestStaying", u"CoreTestGame"})
		{
			// The result is ignored, since a test usually leaves several of these modules
			// unloaded, and unloading those answers false.
			FModuleManager::Get().UnloadModule(FName(Name));
		}
	}
};

TEST_F(ModuleManagerTest, RegistrantsFillTheTableBeforeMain)
{
	const TArray<FName> Names = FModuleManager::Get().GetRegisteredModuleNames();
	for (const TCHAR* Name : {u"CoreTestCounting", u"CoreTestOrderA", u"CoreTestOrderB", u"CoreTestGame"})
	{
		EXPECT_TRUE(Names.Contains(FName(Name))) << FString(Name);
	}
	// Being in the table means only that the module can be loaded; no instance exists yet.
	EXPECT_FALSE(FModuleManager::Get().IsModuleLoaded(FName(u"CoreTestCounting")));
}

TEST_F(ModuleManagerTest, LoadByNameCreatesAndStartsOnce)
{
	FModuleManager& Manager = FModuleManager::Get();
	IModuleInterface* First = Manager.LoadModule(FName(u"CoreTestCounting"));
	ASSERT_NE(First, nullptr);
	// The name matches ignoring case and gives the existing instance.
	EXPECT_EQ(Manager.LoadModule(FName(u"coretestcounting")), First);
	EXPECT_EQ(&FModuleManager::LoadModuleChecked<FCountingModule>(FName(u"CoreTestCounting")), First);
	EXPECT_EQ(FModuleManager::GetModulePtr<FCountingModule>(FName(u"CoreTestCounting")), First);
	EXPECT_TRUE(Manager.IsModuleLoaded(FName(u"CoreTestCounting")));
	// Two LoadModule calls and two typed lookups have left just one construction and one startup.
	EXPECT_EQ(Events(), (TArray<std::string>{"construct", "startup"}));

	EXPECT_TRUE(Manager.UnloadModule(FName(u"CoreTestCounting")));
	EXPECT_FALSE(Manager.UnloadModule(FName(u"CoreTestCounting")));
	EXPECT_EQ(Manager.GetModule(FName(u"CoreTestCounting")), nullptr);
	EXPECT_EQ(Events(), (TArray<std::string>{"construct", "startup", "shutdown", "destroy"}));
}

TEST_F(ModuleManagerTest, UnknownNamesLoadNothing)
{
	FModuleManager& Manager = FModuleManager::Get();
	EXPECT_EQ(Manager.LoadModule(FName(u"NoSuchModule")), nullptr);
	EXPECT_EQ(Manager.GetModule(FName(u"NoSuchModule")), nullptr);
	EXPECT_FALSE(Manager.IsModuleLoaded(FName(u"NoSuchModule")));
	// Registered but not loaded: GetModulePtr looks a module up without loading it, so the answer
	// is null.
	EXPECT_EQ(FModuleManager::GetModulePtr<FCountingModule>(FName(u"CoreTestCounting")), nullptr);
	// The death test runs the statement in a child process, so the fatal error does not end this
	// one.
	EXPECT_DEATH(FModuleManager::LoadModuleChecked<FCountingModule>(FName(u"NoSuchModule")), "Unable to load module 'NoSuchModule'");
}

TEST_F(ModuleManagerTest, ShutdownRunsInReverseLoadOrder)
{
	FModuleManager& Manager = FModuleManager::Get();
	// A is loaded last but pulls in B, so the modules finish starting in the order S, C, B, A.
	// Shutdown reverses that and skips S, giving A, B, C, and it runs the PreUnloadCallback of all
	// three before the first ShutdownModule.
	Manager.LoadModule(FName(u"CoreTestStaying"));
	Manager.LoadModule(FName(u"CoreTestOrderC"));
	Manager.LoadModule(FName(u"CoreTestOrderA"));
	EXPECT_TRUE(Manager.IsModuleLoaded(FName(u"CoreTestOrderB")));

	Manager.UnloadModulesAtShutdown();
	// B finished loading before A, which needs it, so A goes first.
	EXPECT_EQ(Events(), (TArray<std::string>{"startup S", "startup C", "startup B", "startup A", "preunload A", "preunload B",
		"preunload C", "shutdown A", "shutdown B", "shutdown C"}));
	EXPECT_FALSE(Manager.IsModuleLoaded(FName(u"CoreTestOrderA")));
	EXPECT_TRUE(Manager.IsModuleLoaded(FName(u"CoreTestStaying")));
}

TEST_F(ModuleManagerTest, PrimaryGameModuleSuppliesTheProjectName)
{
	// Read before CoreTestGame is loaded here, so the project name must come from the macro and
	// not from starting the module.
	EXPECT_EQ(FString(FApp::GetGameName()).ToUtf8(), "CoreTestGameProject");
	EXPECT_EQ(FString(GInternalGameName).ToUtf8(), "CoreTestGameProject");
	IModuleInterface* Game = FModuleManager::Get().LoadModule(FName(u"CoreTestGame"));
	ASSERT_NE(Game, nullptr);
	EXPECT_TRUE(Game->IsGameModule());
	// Made directly, outside the manager, to check the defaults a plain module inherits.
	FDefaultModuleImpl Plain;
	EXPECT_FALSE(Plain.IsGameModule());
	EXPECT_TRUE(Plain.SupportsDynamicReloading());
	EXPECT_TRUE(Plain.SupportsAutomaticShutdown());
}
