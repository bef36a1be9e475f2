/*
 * Runs a match as a state machine on top of the base game mode. StartPlay leaves EnteringMap, Tick
 * polls the two readiness checks, and state changes go through SetMatchState, which runs the
 * handler for the new state and then copies it to the game state. Play begins either while waiting
 * or, if the match can start at once, after the players have their pawns.
 */
#include "GameFramework/GameMode.h"

#include "Engine/World.h"
#include "GameFramework/GameSession.h"
#include "GameFramework/GameState.h"
#include "GameFramework/PlayerController.h"

namespace MatchState
{
const FName EnteringMap(TEXT("EnteringMap"));
const FName WaitingToStart(TEXT("WaitingToStart"));
const FName InProgress(TEXT("InProgress"));
const FName WaitingPostMatch(TEXT("WaitingPostMatch"));
const FName LeavingMap(TEXT("LeavingMap"));
const FName Aborted(TEXT("Aborted"));
}

AGameMode::AGameMode()
{
	GameStateClass = AGameState::StaticClass();
	MatchState = MatchState::EnteringMap;
	PrimaryActorTick.bCanEverTick = true;
}

void AGameMode::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	// The second test reads the state afresh, so a match started here can also end in the same
	// tick.
	if (MatchState == MatchState::WaitingToStart && ReadyToStartMatch()) { StartMatch(); }
	if (MatchState == MatchState::InProgress && ReadyToEndMatch()) { EndMatch(); }
}

void AGameMode::StartPlay()
{
	if (MatchState == MatchState::EnteringMap) { SetMatchState(MatchState::WaitingToStart); }
	if (MatchState == MatchState::WaitingToStart && ReadyToStartMatch()) { StartMatch(); }
}

bool AGameMode::HasMatchStarted() const
{
	// Also true after the match has ended or was aborted, which is why StartMatch cannot restart a
	// finished match.
	return MatchState != MatchState::EnteringMap && MatchState != MatchState::WaitingToStart;
}

bool AGameMode::IsMatchInProgress() const
{
	return MatchState == MatchState::InProgress;
}

void AGameMode::PostLogin(APlayerController* NewPlayer)
{
	Super::PostLogin(NewPlayer);
}

void AGameMode::Logout(AController* Exiting)
{
	Super::Logout(Exiting);
}

void AGameMode::HandleStartingNewPlayer_Implementation(APlayerController* NewPlayer)
{
	if (bStartPlayersAsSpectators) { return; }
	// A player who joins before the start gets no pawn here; HandleMatchHasStarted restarts
	// waiting players.
	if (IsMatchInProgress() && PlayerCanRestart(NewPlayer))
	{
		RestartPlayer(NewPlayer);
	}
	else if (MatchState == MatchState::WaitingToStart && ReadyToStartMatch())
	{
		// Starting now saves a single player a frame of waiting.
		StartMatch();
	}
}

bool AGameMode::ReadyToStartMatch_Implementation()
{
	// With a delayed start the automatic checks stay false, so StartMatch has to be called
	// explicitly.
	if (bDelayedStart) { return false; }
	// PostLogin raises NumPlayers before it handles the new player, so the first player to join
	// already counts. Spectators are counted apart and do not start a match.
	return MatchState == MatchState::WaitingToStart && NumPlayers > 0;
}

bool AGameMode::ReadyToEndMatch_Implementation()
{
	return false;
}

void AGameMode::StartMatch()
{
	if (HasMatchStarted()) { return; }
	SetMatchState(MatchState::InProgress);
}

void AGameMode::EndMatch()
{
	if (!IsMatchInProgress()) { return; }
	SetMatchState(MatchState::WaitingPostMatch);
}

void AGameMode::AbortMatch()
{
	SetMatchState(MatchState::Aborted);
}

void AGameMode::SetMatchState(FName NewState)
{
	// Setting the current state again does nothing, so its handler does not run twice.
	if (MatchState == NewState) { return; }
	MatchState = NewState;
	// Handlers run before the game state is updated, so code they call still reads the previous
	// state there.
	OnMatchStateSet();
	if (AGameState* MatchGameState = Cast<AGameState>(GameState)) { MatchGameState->SetMatchState(NewState); }
}

void AGameMode::OnMatchStateSet()
{
	if (MatchState == MatchState::WaitingToStart) { HandleMatchIsWaitingToStart(); }
	else if (MatchState == MatchState::InProgress) { HandleMatchHasStarted(); }
	else if (MatchState == MatchState::WaitingPostMatch) { HandleMatchHasEnded(); }
}

void AGameMode::HandleMatchIsWaitingToStart()
{
	// Actors begin play now, unless the match is about to start (which
	// begins play after restarting the players).
	if (!ReadyToStartMatch())
	{
		if (UWorld* World = GetWorld()) { World->DispatchBeginPlay(); }
	}
}

void AGameMode::HandleMatchHasStarted()
{
	if (GameSession) { GameSession->HandleMatchHasStarted(); }
	UWorld* World = GetWorld();
	if (!World) { return; }
	for (APlayerController* PlayerController : World->GetPlayerControllers())
	{
		// Players who already have a pawn keep it.
		if (!PlayerController->GetPawn() && PlayerCanRestart(PlayerController)) { RestartPlayer(PlayerController); }
	}
	World->DispatchBeginPlay();
}

void AGameMode::HandleMatchHasEnded()
{
	if (GameSession) { GameSession->HandleMatchHasEnded(); }
}
