#pragma once

#include "EngineLoop.h"
#include "Online/TarnelGameMode_Base.h"
#include "Online/TarnelPlayerState.h"
#include "TarnelPlayerStart.h"

#include "Engine/Engine.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/WorldSettings.h"
#include "Misc/OnScreenDebugMessages.h"
#include "UObject/ScriptCall.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace GameModeTestSupport
{
inline const FString TooManyAttempts(u"Too many attempts, could not find Spawn.");

// Writes a reflected member that content sets on defaults, or that another
// game class writes.
template <typename T>
void SetMember(UObject* Object, const TCHAR* Name, const T& Value)
{
	UProperty* Property = Object->GetClass()->FindPropertyByName(FName(Name));
	ASSERT_NE(Property, nullptr) << FString(Name).ToUtf8();
	*Property->ContainerPtrToValuePtr<T>(Object) = Value;
}

// The starts whose K2_StartResetTimer content saw, in order.
inline std::vector<UObject*>& ResetTimerStarts()
{
	static std::vector<UObject*> Starts;
	return Starts;
}

// Content's player start: it only notes that its reset timer was started.
inline UClass* ScriptStartClass()
{
	static UClass* Class = [] {
		UClass* Made = NewScriptClass(ATarnelPlayerStart::StaticClass(), u"BP_TestPlayerStart_C");
		SetScriptEvent(Made, FName(u"K2_StartResetTimer"), [](UObject* Self, FScriptParams&) { ResetTimerStarts().push_back(Self); });
		return Made;
	}();
	return Class;
}

// The types, the engine object and content's start class, once per process.
inline void SetUpPlacementSuite()
{
	FEngineLoop::PreInit();
	ScriptStartClass();
}

inline int32 NumResetTimersOf(const UObject* Start)
{
	int32 Count = 0;
	for (const UObject* Fired : ResetTimerStarts()) { Count += Fired == Start ? 1 : 0; }
	return Count;
}

inline int32 NumMessages(const FString& Text)
{
	int32 Count = 0;
	for (const FOnScreenDebugMessage& Message : FOnScreenDebugMessages::Get()) { Count += Message.Text.Equals(Text) ? 1 : 0; }
	return Count;
}
}

// One world with the game's game mode and player-state class, and a map
// of player starts placed before the game initialises (StartGame).
class GameModeTest : public ::testing::Test
{
protected:
	static void SetUpTestSuite() { GameModeTestSupport::SetUpPlacementSuite(); }

	void SetUp() override
	{
		FOnScreenDebugMessages::Clear();
		GameModeTestSupport::ResetTimerStarts().clear();
		World = UWorld::CreateWorld(EWorldType::Game);
		World->SetGameMode(GetGameModeClass());
		GameMode = World->GetAuthGameMode<ATarnelGameMode>();
		ASSERT_NE(GameMode, nullptr);
		GameMode->PlayerStateClass = ATarnelPlayerState::StaticClass();
	}

	void TearDown() override { World->DestroyWorld(); }

	virtual UClass* GetGameModeClass() const { return ATarnelGameMode::StaticClass(); }

	ATarnelPlayerStart* AddStart(std::initializer_list<const TCHAR*> Tags = {})
	{
		ATarnelPlayerStart* Start = World->SpawnActor<ATarnelPlayerStart>(GameModeTestSupport::ScriptStartClass());
		for (const TCHAR* Tag : Tags) { Start->Tags.Add(FName(Tag)); }
		return Start;
	}

	// The game initialises and files the starts; events reach actors from here on.
	void StartGame() { World->InitializeActorsForPlay(FString(u"TestMap")); }

	// A player controller with its player state, in TeamNumber's team.
	APlayerController* AddPlayer(int32 TeamNumber = -100)
	{
		APlayerController* Player = World->SpawnActor<APlayerController>();
		ATarnelPlayerState* State = StateOf(Player);
		EXPECT_NE(State, nullptr);
		if (State) { GameModeTestSupport::SetMember<int32>(State, u"TeamNumber", TeamNumber); }
		return Player;
	}

	static ATarnelPlayerState* StateOf(APlayerController* Player) { return Cast<ATarnelPlayerState>(Player->PlayerState); }

	void SetState(ECurrentState State) { GameModeTestSupport::SetMember<ECurrentState>(GameMode, u"GameCurrentState", State); }

	// The starts filed under Tag, in order; none for a destroyed one.
	std::vector<ATarnelPlayerStart*> Filed(const TCHAR* Tag) const
	{
		std::vector<ATarnelPlayerStart*> Starts;
		if (const FPlayerStartList* List = GameMode->GetPlayerStartsByTag().Find(FString(Tag)))
		{
			for (const TWeakObjectPtr<ATarnelPlayerStart>& Entry : *List) { Starts.push_back(Entry.Get()); }
		}
		return Starts;
	}

	FPlayerStartList ListOf(std::initializer_list<ATarnelPlayerStart*> Starts) const
	{
		FPlayerStartList List;
		for (ATarnelPlayerStart* Start : Starts) { List.Add(Start); }
		return List;
	}

	AActor* FindStartByName(AController* Player, const TCHAR* IncomingName = u"")
	{
		return FScriptCall(GameMode, FName(u"FindPlayerStart"))
			.Set<AController*>(u"Player", Player)
			.Set<FString>(u"IncomingName", FString(IncomingName))
			.Invoke()
			.Result<AActor*>();
	}

	AActor* ChooseStartByName(AController* Player)
	{
		return FScriptCall(GameMode, FName(u"ChoosePlayerStart")).Set<AController*>(u"Player", Player).Invoke().Result<AActor*>();
	}

	UWorld* World = nullptr;
	ATarnelGameMode* GameMode = nullptr;
};
