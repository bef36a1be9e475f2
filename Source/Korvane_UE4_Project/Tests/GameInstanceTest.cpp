/*
 * Checks what scripts and the engine see of the game instance and its session types: default
 * values, reflected members and their flags, the mode enumeration and the results delegate's
 * signature. Structures are built and copied through their reflected operations, as the engine
 * does for scripts, so members that are not reflected are tested too. One test launches a
 * standalone world with a script subclass to observe initialisation. The other tests need no
 * world, just the types registered once for the suite.
 */
#include "SearchResultsDelegate.h"
#include "SessionObjects.h"
#include "TarnelGameInstance.h"

#include "Engine/World.h"
#include "EngineLoop.h"
#include "UObject/ScriptCall.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/UnrealType.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <new>

namespace
{
// A value made the way the engine makes one for scripts: constructed in
// memory that held something else before.
template <typename T>
struct FScriptMadeValue
{
	// Struct must describe T, since its operations work on raw storage sized and aligned for T. It
	// is kept for the destructor and so has to outlive this value.
	explicit FScriptMadeValue(UScriptStruct* Struct) : Struct(Struct)
	{
		// The fill makes a member that construction forgets visible: an int32 left alone would
		// read as 0xABABABAB instead of 0.
		std::memset(Storage, 0xAB, sizeof(Storage));
		Struct->Ops.Construct(Storage);
	}
	// The value was constructed in raw storage, so nothing else would run its destructor. For a
	// session record this is also what releases the shared session.
	~FScriptMadeValue() { Struct->Ops.Destruct(Storage); }
	// std::launder gives a valid pointer to the object that now lives in what was declared as a
	// plain byte array.
	T& Get() { return *std::launder(reinterpret_cast<T*>(Storage)); }

	UScriptStruct* Struct;
	alignas(T) unsigned char Storage[sizeof(T)];
};
}

class GameInstanceTest : public ::testing::Test
{
protected:
	// Registers the reflected types before the first test; the lookups by path or name below
	// depend on it.
	static void SetUpTestSuite() { ProcessNewlyLoadedUObjects(); }
};

TEST_F(GameInstanceTest, NewInstanceHoldsTheMapNamesAndTheSinglePlayerMode)
{
	// The class default object is checked beside a new instance, because it is the template that
	// new instances take their property values from.
	for (UTarnelGameInstance* Instance :
		{NewObject<UTarnelGameInstance>(), UTarnelGameInstance::StaticClass()->GetDefaultObject<UTarnelGameInstance>()})
	{
		EXPECT_EQ(Instance->MainMenuLevel, FName(u"QV_MainMenu2_2D"));
		EXPECT_EQ(Instance->TransitionLevel, FName(u"TransitionLevel"));
		EXPECT_FALSE(Instance->resultsFound);
		EXPECT_EQ(Instance->NumberOfPlayers, SinglePlayer);
		EXPECT_TRUE(Instance->SessionSearchResults.IsEmpty());
	}

	// Content binds these by name; the other two members stay native only.
	UClass* Class = UTarnelGameInstance::StaticClass();
	EXPECT_EQ(Class->GetPathName(), FString(u"/Script/Korvane_UE4_Project.TarnelGameInstance"));
	// Masking with both flags and comparing with both requires the two together; a plain non-zero
	// test would accept either one.
	EXPECT_EQ(Class->ClassFlags & (CLASS_Config | CLASS_Transient), CLASS_Config | CLASS_Transient);
	EXPECT_TRUE(Class->GetOwnFunctions().IsEmpty());
	ASSERT_EQ(Class->GetOwnProperties().Num(), 3);
	UProperty* MainMenu = Class->FindPropertyByName(FName(u"MainMenuLevel"));
	UProperty* Found = Class->FindPropertyByName(FName(u"resultsFound"));
	// The cast gives null if the property is missing or is not a byte property, and the assertion
	// below catches both before Mode is used.
	UByteProperty* Mode = dynamic_cast<UByteProperty*>(Class->FindPropertyByName(FName(u"NumberOfPlayers")));
	ASSERT_TRUE(MainMenu && Found && Mode);
	// EditConst locks the value in the editor's property panel, while the missing
	// BlueprintReadOnly flag still lets scripts assign it.
	EXPECT_TRUE(MainMenu->HasAllPropertyFlags(CPF_BlueprintVisible | CPF_EditConst));
	EXPECT_FALSE(MainMenu->HasAnyPropertyFlags(CPF_BlueprintReadOnly));
	EXPECT_TRUE(Found->HasAllPropertyFlags(CPF_BlueprintVisible | CPF_BlueprintReadOnly));
	EXPECT_FALSE(Mode->HasAnyPropertyFlags(CPF_BlueprintReadOnly));
	EXPECT_EQ(Mode->Enum, StaticEnum<ENumPlayers>());
}

TEST_F(GameInstanceTest, PlayerCountModeIsAOneByteRegularEnumeration)
{
	static_assert(sizeof(TEnumAsByte<ENumPlayers>) == 1);
	UEnum* Enum = StaticEnum<ENumPlayers>();
	ASSERT_NE(Enum, nullptr);
	EXPECT_EQ(Enum->CppForm, UEnum::ECppForm::Regular);
	EXPECT_EQ(Enum->GetValueByName(FName(u"SinglePlayer")), 0);
	EXPECT_EQ(Enum->GetValueByName(FName(u"TwoPlayer")), 1);
	EXPECT_EQ(Enum->GetValueByName(FName(u"FourPlayer")), 2);
	EXPECT_EQ(Enum->GetValueByName(FName(u"ENumPlayers_MAX")), 3);
	// The total includes the ENumPlayers_MAX entry: three modes plus that one make four.
	EXPECT_EQ(Enum->NumEnums(), 4);
}

// The engine's own initialisation makes an online-session object and fires
// ReceiveInit; the game's does neither. The engine's instance is the control
// that shows the recording script subclass would see the event.
TEST_F(GameInstanceTest, InitialisationFiresNoScriptEventAndMakesNoSession)
{
	struct FCase
	{
		UClass* NativeParent;
		const TCHAR* ScriptName;
		bool bEngineInit;
	};
	for (const FCase& Case : {FCase{UGameInstance::StaticClass(), u"BP_EngineInstance_C", true},
			 FCase{UTarnelGameInstance::StaticClass(), u"BP_TarnelGameInstance_C", false}})
	{
		SCOPED_TRACE(FString(Case.ScriptName).ToUtf8());
		UClass* ScriptClass = NewScriptClass(Case.NativeParent, Case.ScriptName);
		// The event handler holds a reference to this counter, so it is declared before Loop and
		// is destroyed after it.
		int32 InitEvents = 0;
		SetScriptEvent(ScriptClass, FName(u"ReceiveInit"), [&InitEvents](UObject*, FScriptParams&) { ++InitEvents; });

		FEngineLoop Loop;
		FWorldLaunchSettings Settings;
		Settings.GameInstanceClass = ScriptClass;
		UWorld* World = Loop.LaunchStandalone(Settings);
		ASSERT_NE(World, nullptr);
		UGameInstance* Instance = World->GetGameInstance();
		ASSERT_NE(Instance, nullptr);
		// Without this check a count of zero could simply mean that the launch had used another
		// class, whose events are not recorded.
		EXPECT_EQ(Instance->GetClass(), ScriptClass);
		// Running frames before counting also catches an event that is fired after the launch
		// itself.
		Loop.RunFrames(2);

		EXPECT_EQ(InitEvents, Case.bEngineInit ? 1 : 0);
		EXPECT_EQ(Instance->GetOnlineSession() != nullptr, Case.bEngineInit);
	}
}

TEST_F(GameInstanceTest, ScriptMadeSearchResultHoldsZerosAndTheEnginesUnmeasuredPing)
{
	UScriptStruct* Struct = FindObject<UScriptStruct>(nullptr, u"/Script/Korvane_UE4_Project.SearchResults");
	ASSERT_NE(Struct, nullptr);
	for (const TCHAR* Member : {u"PingInMS", u"ServerName", u"CurrentPlayers", u"MaxPlayers"})
	{
		UProperty* Property = Struct->FindPropertyByName(FName(Member));
		ASSERT_NE(Property, nullptr) << FString(Member).ToUtf8();
		EXPECT_TRUE(Property->HasAllPropertyFlags(CPF_BlueprintVisible | CPF_BlueprintReadOnly));
	}
	// Four reflected members leave out SearchResult, so scripts cannot reach it and it is checked
	// directly in C++ below.
	EXPECT_EQ(Struct->GetOwnProperties().Num(), 4) << "the engine's record stays native";

	FScriptMadeValue<FSearchResults> Made(Struct);
	FSearchResults& Result = Made.Get();
	EXPECT_EQ(Result.PingInMS, 0);
	EXPECT_EQ(Result.CurrentPlayers, 0);
	EXPECT_EQ(Result.MaxPlayers, 0);
	EXPECT_TRUE(Result.ServerName.IsEmpty());
	// Two members differ only in letter case: PingInMS belongs to the game's structure and starts
	// at 0, while PingInMs belongs to the engine's record and starts at 9999.
	EXPECT_EQ(Result.SearchResult.PingInMs, 9999);

	// A copy through the structure's operations carries every member.
	Result.SearchResult.PingInMs = 42;
	Result.SearchResult.Session.OwningUserName = u"Host";
	Result.PingInMS = 42;
	Result.ServerName = u"Dunes";
	Result.CurrentPlayers = 3;
	Result.MaxPlayers = 4;
	FSearchResults Copy{};
	// The destination comes first. SearchResult is not reflected, so a copy made property by
	// property would lose it.
	Struct->Ops.Copy(&Copy, &Result);
	EXPECT_EQ(Copy.SearchResult.PingInMs, 42);
	EXPECT_EQ(Copy.SearchResult.Session.OwningUserName, FString(u"Host"));
	EXPECT_EQ(Copy.PingInMS, 42);
	EXPECT_EQ(Copy.ServerName, FString(u"Dunes"));
	EXPECT_EQ(Copy.CurrentPlayers, 3);
	EXPECT_EQ(Copy.MaxPlayers, 4);
}

TEST_F(GameInstanceTest, SessionRecordCopiesShareTheSessionAndTheLastOneReleasesIt)
{
	UScriptStruct* Struct = FindObject<UScriptStruct>(nullptr, u"/Script/Korvane_UE4_Project.SessionObjects");
	ASSERT_NE(Struct, nullptr);
	ASSERT_EQ(Struct->GetOwnProperties().Num(), 1);
	EXPECT_NE(Struct->FindPropertyByName(FName(u"LinkedResults")), nullptr);

	TSharedPtr<FOnlineSession> Session = MakeShared<FOnlineSession>();
	// The weak pointer counts the owners without being one itself.
	std::weak_ptr<FOnlineSession> Watch = Session;
	{
		FScriptMadeValue<FSessionObjects> Made(Struct);
		EXPECT_EQ(Made.Get().Session, nullptr);
		EXPECT_EQ(Made.Get().SessionHandle, 0u);
		EXPECT_EQ(Made.Get().LinkedResults.SearchResult.PingInMs, 9999);
		EXPECT_EQ(Made.Get().LinkedResults.PingInMS, 0);

		Made.Get().Session = Session;
		// The value fills all 64 bits, so a handle cut to 32 bits would come back as 0x55667788
		// and fail.
		Made.Get().SessionHandle = 0x1122334455667788ull;
		Made.Get().LinkedResults.ServerName = u"Dunes";
		// With the local owner gone, just the records keep the session alive: one owner now, two
		// while Copy exists, one after the inner block and none after the outer one.
		Session.reset();
		{
			FScriptMadeValue<FSessionObjects> Copy(Struct);
			Struct->Ops.Copy(&Copy.Get(), &Made.Get());
			EXPECT_EQ(Copy.Get().Session, Made.Get().Session);
			EXPECT_EQ(Watch.use_count(), 2);
			EXPECT_EQ(Copy.Get().SessionHandle, 0x1122334455667788ull);
			EXPECT_EQ(Copy.Get().LinkedResults.ServerName, FString(u"Dunes"));
		}
		EXPECT_EQ(Watch.use_count(), 1);
	}
	EXPECT_TRUE(Watch.expired());
}

TEST_F(GameInstanceTest, SearchResultsDelegateSignatureTakesTheResultsByConstantReference)
{
	UFunction* Signature = FSearchResultsDelegate::GetSignature();
	ASSERT_NE(Signature, nullptr);
	EXPECT_EQ(Signature->GetPathName(), FString(u"/Script/Korvane_UE4_Project.SearchResultsDelegate__DelegateSignature"));
	EXPECT_TRUE(Signature->HasAllFunctionFlags(FUNC_Public | FUNC_Delegate | FUNC_MulticastDelegate));
	ASSERT_EQ(Signature->GetOwnProperties().Num(), 1);
	UArrayProperty* Results = dynamic_cast<UArrayProperty*>(Signature->GetOwnProperties()[0]);
	ASSERT_NE(Results, nullptr);
	EXPECT_EQ(Results->GetFName(), FName(u"Results"));
	// Const and reference flags together let listeners receive the array without copying it and
	// without being allowed to change it.
	EXPECT_TRUE(Results->HasAllPropertyFlags(CPF_Parm | CPF_ConstParm | CPF_ReferenceParm));
	EXPECT_FALSE(Results->HasAnyPropertyFlags(CPF_ReturnParm));
	EXPECT_EQ(Signature->GetReturnProperty(), nullptr);
}
