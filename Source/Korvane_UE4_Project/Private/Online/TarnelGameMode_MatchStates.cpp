#include "Online/TarnelGameMode_Base.h"

#include "Engine/World.h"
#include "GameFramework/GameStateBase.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerState.h"
#include "Online/TarnelGameState.h"
#include "TarnelPlayerStart.h"
#include "Team.h"

namespace
{
const TCHAR* const FirstTeamTag = u"Team1";
const TCHAR* const SecondTeamTag = u"Team2";

// Only pawns placed for the match itself carry a record of their start.
bool RecordsSpawnPoint(ECurrentState State)
{
	return State == ECurrentState::Team1 || State == ECurrentState::Team2 || State == ECurrentState::InPlay;
}

// The team that Team1 moves: team 0, or the only team when it is held
// under 1.
UTeam* FindFirstTeam(ATarnelGameState& GameState)
{
	if (UTeam* Team = GameState.GetTeamByTeamNumber(0)) { return Team; }
	return GameState.GetNumberOfHeldTeams() == 1 ? GameState.GetTeamByTeamNumber(1) : nullptr;
}

UTeam* FindSecondTeam(ATarnelGameState& GameState)
{
	return GameState.GetNumberOfHeldTeams() >= 2 ? GameState.GetTeamByTeamNumber(1) : nullptr;
}

// The walk's player at Index: a team's players are read afresh at each
// step, so a player state destroyed during the walk reads none there.
APlayerState* GetWalkedPlayer(UTeam* Team, const TArray<APlayerState*>& Everyone, int32 Index)
{
	if (!Team) { return Everyone[Index]; }
	const TArray<APlayerState*> Players = Team->GetPlayersArray();
	return Players.IsValidIndex(Index) ? Players[Index] : nullptr;
}

// Team, or with none every player, to the starts filed under Tag; a group
// that no start was filed under moves nobody.
void MoveToGroup(ATarnelGameMode& GameMode, const FString& Tag, UTeam* Team)
{
	if (const FPlayerStartList* Starts = GameMode.GetPlayerStartsByTag().Find(Tag))
	{
		GameMode.RespawnPlayersAtStarts(*Starts, Team);
	}
}

int32 GetNumWalked(UTeam* Team, const TArray<APlayerState*>& Everyone)
{
	return Team ? Team->GetPlayersArray().Num() : Everyone.Num();
}
}

void ATarnelGameMode::SetGameState(ECurrentState NewState)
{
	GameCurrentState = NewState;
	if (!IsValid(GameState))
	{
		return;
	}
	ATarnelGameState* TeamsState = Cast<ATarnelGameState>(GameState);
	switch (NewState)
	{
	case ECurrentState::InPlay:
		return;
	case ECurrentState::Team1:
		if (UTeam* Team = TeamsState ? FindFirstTeam(*TeamsState) : nullptr) { MoveToGroup(*this, FString(FirstTeamTag), Team); }
		return;
	case ECurrentState::Team2:
		if (UTeam* Team = TeamsState ? FindSecondTeam(*TeamsState) : nullptr) { MoveToGroup(*this, FString(SecondTeamTag), Team); }
		return;
	default:
		// Scoring, Thanks, and Loading with any value out of range.
		MoveToGroup(*this, GetStartTagForState(NewState), nullptr);
		return;
	}
}

bool ATarnelGameMode::MovePlayerToStart(APlayerState* PlayerState, const FPlayerStartList& Starts)
{
	AController* Controller = IsValid(PlayerState) ? Cast<AController>(PlayerState->GetOwner()) : nullptr;
	if (!IsValid(Controller))
	{
		return true;
	}
	// Every move gives a new pawn; the old one is never moved.
	if (APawn* OldPawn = Controller->GetPawn())
	{
		Controller->UnPossess();
		OldPawn->Destroy();
	}
	ATarnelPlayerStart* Start = PickRandomUnusedStart(Starts);
	if (!Start)
	{
		return true;
	}
	const UWorld* World = GetWorld();
	if (!World || World->IsTearingDown())
	{
		return false;
	}
	APawn* NewPawn = SpawnPawnOfStart(*Start, Start->GetActorTransform(), FActorSpawnParameters());
	if (!NewPawn)
	{
		return true;
	}
	if (RecordsSpawnPoint(GameCurrentState))
	{
		RecordSpawnPoint(NewPawn, Start);
	}
	Controller->Possess(NewPawn);
	return true;
}

bool ATarnelGameMode::RespawnPlayersAtStarts(FPlayerStartList Starts, UTeam* Team)
{
	if (Starts.IsEmpty())
	{
		return false;
	}
	if (Team ? Team->GetPlayersArray().IsEmpty() : !IsValid(GameState))
	{
		return false;
	}
	// Without a team the players are those of the walk's start: a player
	// joining during the walk waits for the next move.
	const TArray<APlayerState*> Everyone = Team ? TArray<APlayerState*>() : GameState->PlayerArray;
	for (int32 Index = 0; Index < GetNumWalked(Team, Everyone); ++Index)
	{
		APlayerState* PlayerState = GetWalkedPlayer(Team, Everyone, Index);
		if (!MovePlayerToStart(PlayerState, Starts))
		{
			return false;
		}
	}
	if (Team)
	{
		// A Team1 move goes on to Team2, which moves the second team when
		// it can; either way the match ends up in play.
		if (GameCurrentState == ECurrentState::Team1) { SetGameState(ECurrentState::Team2); }
		if (GameCurrentState == ECurrentState::Team2) { SetGameState(ECurrentState::InPlay); }
	}
	return true;
}
