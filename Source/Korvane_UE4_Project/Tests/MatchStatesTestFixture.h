#pragma once

#include "GameModeTestFixture.h"

#include "GameFramework/Pawn.h"
#include "Online/TarnelGameState.h"
#include "Player/TarnelCharacter.h"
#include "Player/TarnelPlayerController.h"
#include "TarnelGameInstance.h"
#include "Tests/SimulatedMatch.h"
#include "UObject/GarbageCollection.h"

#include <initializer_list>
#include <memory>
#include <vector>
#include "MatchStatesTestFixture.generated.h"

// The game's classes as the project's configuration names them.
UCLASS()
class AMatchTestGameMode : public ATarnelGameMode
{
	GENERATED_BODY()

public:
	AMatchTestGameMode()
	{
		GameStateClass = ATarnelGameState::StaticClass();
		PlayerStateClass = ATarnelPlayerState::StaticClass();
		PlayerControllerClass = ATarnelPlayerController::StaticClass();
	}
};

namespace MatchStatesTestSupport
{
// One start of the test map: each stands at a location of its own, so a
// pawn's location tells which start it was spawned at.
struct FMapStart
{
	const TCHAR* Name;
	const TCHAR* Tag;
	FRotator Rotation;
};

// Three starts per group; the loading starts are pitched and rolled so that
// a restart's control rotation shows which parts of the start it takes.
inline const FMapStart MapStarts[] = {
	{u"LoadingA", u"Loading", FRotator(10.f, 0.f, 20.f)},
	{u"LoadingB", u"Loading", FRotator(10.f, 15.f, 20.f)},
	{u"LoadingC", u"Loading", FRotator(10.f, 30.f, 20.f)},
	{u"Team1A", u"Team1", FRotator(0.f, 90.f, 0.f)},
	{u"Team1B", u"Team1", FRotator(0.f, 90.f, 0.f)},
	{u"Team1C", u"Team1", FRotator(0.f, 90.f, 0.f)},
	{u"Team2A", u"Team2", FRotator(0.f, 170.f, 0.f)},
	{u"Team2B", u"Team2", FRotator(0.f, 170.f, 0.f)},
	{u"Team2C", u"Team2", FRotator(0.f, 170.f, 0.f)},
	{u"ScoringA", u"Scoring", FRotator(0.f, 180.f, 0.f)},
	{u"ScoringB", u"Scoring", FRotator(0.f, 180.f, 0.f)},
	{u"ScoringC", u"Scoring", FRotator(0.f, 180.f, 0.f)},
	{u"ClosingA", u"Thanks", FRotator(0.f, 45.f, 0.f)},
};

inline FVector LocationOfStart(int32 Index)
{
	return FVector(300.f * static_cast<float>(Index), 0.f, 100.f);
}

// What the match is made of: the game mode class, the start class
// (content's, by default) and the pawn class every start names; groups
// listed in MissingTags are left out of the map.
struct FMapSettings
{
	UClass* GameModeClass = nullptr;
	UClass* StartClass = nullptr;
	UClass* PawnClass = nullptr;
	std::vector<const TCHAR*> MissingTags;
};

inline bool IsMissing(const FMapSettings& Map, const TCHAR* Tag)
{
	for (const TCHAR* Missing : Map.MissingTags)
	{
		if (FString(Missing).Equals(FString(Tag))) { return true; }
	}
	return false;
}

inline FWorldLaunchSettings MatchSettings(const FMapSettings& Map)
{
	FWorldLaunchSettings Settings;
	Settings.GameInstanceClass = UTarnelGameInstance::StaticClass();
	Settings.GameModeClass = Map.GameModeClass ? Map.GameModeClass : AMatchTestGameMode::StaticClass();
	Settings.LoadMap = [Map](UWorld& World) {
		for (int32 Index = 0; Index < static_cast<int32>(std::size(MapStarts)); ++Index)
		{
			const FMapStart& Spec = MapStarts[Index];
			if (IsMissing(Map, Spec.Tag)) { continue; }
			FActorSpawnParameters SpawnInfo;
			SpawnInfo.Name = FName(Spec.Name);
			ATarnelPlayerStart* Start = World.SpawnActor<ATarnelPlayerStart>(Map.StartClass, LocationOfStart(Index), Spec.Rotation, SpawnInfo);
			Start->Tags.Add(FName(Spec.Tag));
			Start->characterPawnToSpawn = Map.PawnClass;
		}
	};
	return Settings;
}
}

// A networked match on the test map. Players join in the Loading state,
// so the engine's match start gives each a pawn at a loading start.
class MatchStatesTest : public ::testing::Test
{
protected:
	static void SetUpTestSuite() { GameModeTestSupport::SetUpPlacementSuite(); }

	void SetUp() override
	{
		CollectGarbage();
		FOnScreenDebugMessages::Clear();
		GameModeTestSupport::ResetTimerStarts().clear();
	}

	void TearDown() override
	{
		Match.reset();
		CollectGarbage();
	}

	void StartMatch(FSimulatedMatch::EServerKind Kind, int32 NumClients, MatchStatesTestSupport::FMapSettings Map = {})
	{
		if (!Map.StartClass) { Map.StartClass = GameModeTestSupport::ScriptStartClass(); }
		if (!Map.PawnClass) { Map.PawnClass = ATarnelCharacter::StaticClass(); }
		Match = std::make_unique<FSimulatedMatch>(Kind, NumClients, MatchStatesTestSupport::MatchSettings(Map));
		Match->Step(2);
		GameMode = Match->GetServer()->GetAuthGameMode<ATarnelGameMode>();
		GameState = Match->GetServer()->GetGameState<ATarnelGameState>();
		ASSERT_NE(GameMode, nullptr);
		ASSERT_NE(GameState, nullptr);
	}

	// The server's player controllers in join order (a listen server's host first).
	TArray<APlayerController*> Players() const { return Match->GetServer()->GetPlayerControllers(); }

	// Puts the players, in join order, into the teams they prefer.
	void AssignTeams(ENumPlayers Mode, std::initializer_list<int32> Preferences)
	{
		Cast<UTarnelGameInstance>(Match->GetServer()->GetGameInstance())->NumberOfPlayers = Mode;
		int32 Index = 0;
		for (int32 Preference : Preferences)
		{
			FScriptCall(GameState, FName(u"AssignPlayerToATeam"))
				.Set<APlayerController*>(u"NewPlayer", Players()[Index++])
				.Set<int32>(u"TeamNumPreference", Preference)
				.Invoke();
		}
	}

	// Content sets the match state through the game state.
	void SetStateByContent(ECurrentState State)
	{
		FScriptCall(GameState, FName(u"SetGameState")).Set<ECurrentState>(u"newState", State).Invoke();
	}

	// Every player's pawn now, in join order.
	std::vector<APawn*> PawnsOfPlayers() const
	{
		std::vector<APawn*> Pawns;
		for (APlayerController* Player : Players()) { Pawns.push_back(Player->GetPawn()); }
		return Pawns;
	}

	// The tag of the start the pawn stands at, "none" when it stands at none.
	static FString GroupAt(const APawn* Pawn)
	{
		if (!Pawn) { return FString(u"no pawn"); }
		for (int32 Index = 0; Index < static_cast<int32>(std::size(MatchStatesTestSupport::MapStarts)); ++Index)
		{
			if (Pawn->GetActorLocation().Equals(MatchStatesTestSupport::LocationOfStart(Index), 0.01f))
			{
				return FString(MatchStatesTestSupport::MapStarts[Index].Tag);
			}
		}
		return FString(u"none");
	}

	static ATarnelPlayerState* StateOf(const AController* Player) { return Cast<ATarnelPlayerState>(Player->PlayerState); }

	static ATarnelPlayerStart* RecordedStartOf(const APawn* Pawn)
	{
		const ATarnelCharacter* Character = Cast<ATarnelCharacter>(Pawn);
		return Character ? Character->PlayerSpawnPoint.Get() : nullptr;
	}

	std::unique_ptr<FSimulatedMatch> Match;
	ATarnelGameMode* GameMode = nullptr;
	ATarnelGameState* GameState = nullptr;
};
