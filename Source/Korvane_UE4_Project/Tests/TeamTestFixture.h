#pragma once

#include "Engine/Engine.h"
#include "Engine/World.h"
#include "EngineLoop.h"
#include "GameFramework/GameMode.h"
#include "GameFramework/PlayerController.h"
#include "Misc/OnScreenDebugMessages.h"
#include "Online/TarnelGameMode_Base.h"
#include "Online/TarnelGameState.h"
#include "Online/TarnelPlayerState.h"
#include "TarnelGameInstance.h"
#include "Team.h"
#include "UObject/GarbageCollection.h"
#include "UObject/ScriptCall.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

#include <memory>
#include "TeamTestFixture.generated.h"

// The game's rules with the game's game state and player state, as the
// project's configuration names them.
UCLASS()
class ATeamTestGameMode : public ATarnelGameMode
{
	GENERATED_BODY()

public:
	ATeamTestGameMode()
	{
		GameStateClass = ATarnelGameState::StaticClass();
		PlayerStateClass = ATarnelPlayerState::StaticClass();
	}
};

// The engine's match rules with the game's game state: no game mode of the
// game's class.
UCLASS()
class ATeamTestEngineRulesGameMode : public AGameMode
{
	GENERATED_BODY()

public:
	ATeamTestEngineRulesGameMode()
	{
		GameStateClass = ATarnelGameState::StaticClass();
		PlayerStateClass = ATarnelPlayerState::StaticClass();
	}
};

// The game's player state under the engine's own game state.
UCLASS()
class ATeamTestEngineStateGameMode : public AGameMode
{
	GENERATED_BODY()

public:
	ATeamTestEngineStateGameMode() { PlayerStateClass = ATarnelPlayerState::StaticClass(); }
};

// One standalone machine running the game's game instance, with players
// added at will. Player states and teams are read through their reflected
// functions and members, as content reads them.
class FTeamTestWorld
{
public:
	FTeamTestWorld(ENumPlayers Mode, UClass* GameModeClass, UClass* GameInstanceClass)
	{
		FWorldLaunchSettings Settings;
		Settings.GameInstanceClass = GameInstanceClass;
		Settings.GameModeClass = GameModeClass;
		World = Loop.LaunchStandalone(Settings);
		SetMode(Mode);
		GameState = World->GetGameState<ATarnelGameState>();
	}

	void SetMode(ENumPlayers Mode)
	{
		if (UTarnelGameInstance* Instance = Cast<UTarnelGameInstance>(World->GetGameInstance())) { Instance->NumberOfPlayers = Mode; }
	}

	APlayerController* AddPlayer()
	{
		APlayerController* Player = World->SpawnActor<APlayerController>(APlayerController::StaticClass());
		EXPECT_NE(Player ? Cast<ATarnelPlayerState>(Player->PlayerState) : nullptr, nullptr);
		return Player;
	}

	void Assign(APlayerController* Player, int32 Preference)
	{
		FScriptCall(GameState, FName(u"AssignPlayerToATeam"))
			.Set<APlayerController*>(u"NewPlayer", Player)
			.Set<int32>(u"TeamNumPreference", Preference)
			.Invoke();
	}

	UTeam* TeamOf(int32 Number)
	{
		return FScriptCall(GameState, FName(u"GetTeamByTeamNumber")).Set<int32>(u"teamNum", Number).Invoke().Result<UTeam*>();
	}

	const TArray<int32>& TeamScores() const { return ReadMember<TArray<int32>>(GameState, u"TeamScores"); }

	static ATarnelPlayerState* StateOf(APlayerController* Player) { return Cast<ATarnelPlayerState>(Player->PlayerState); }
	static int32 TeamNumberOf(APlayerController* Player)
	{
		return FScriptCall(StateOf(Player), FName(u"GetTeamNum")).Invoke().Result<int32>();
	}
	static bool TeamSetOf(APlayerController* Player) { return ReadMember<bool>(StateOf(Player), u"teamSet"); }
	static int32 PlayersOn(UTeam* Team)
	{
		return FScriptCall(Team, FName(u"GetTotalNumPlayersOnTeam")).Invoke().Result<int32>();
	}

	// A reflected member as content reads it.
	template <typename T>
	static T& ReadMember(const UObject* Object, const TCHAR* Name)
	{
		UProperty* Property = Object->GetClass()->FindPropertyByName(FName(Name));
		EXPECT_NE(Property, nullptr) << FString(Name).ToUtf8();
		return *Property->ContainerPtrToValuePtr<T>(const_cast<UObject*>(Object));
	}

	FEngineLoop Loop;
	UWorld* World = nullptr;
	ATarnelGameState* GameState = nullptr;
};

// Each test starts with no team objects left over from an earlier one, so
// the names "Team0" to "Team4" are free, and with no messages.
class TeamTest : public ::testing::Test
{
protected:
	static void SetUpTestSuite()
	{
		FEngineLoop::PreInit();
	}

	void SetUp() override
	{
		CollectGarbage();
		FOnScreenDebugMessages::Clear();
	}

	void TearDown() override
	{
		Match.reset();
		CollectGarbage();
	}

	FTeamTestWorld& Start(ENumPlayers Mode, UClass* GameModeClass = ATeamTestGameMode::StaticClass(),
		UClass* GameInstanceClass = UTarnelGameInstance::StaticClass())
	{
		Match.reset();
		Match = std::make_unique<FTeamTestWorld>(Mode, GameModeClass, GameInstanceClass);
		return *Match;
	}

	std::unique_ptr<FTeamTestWorld> Match;
};
