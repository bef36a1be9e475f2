/*
 * Holds the match state that clients see, replicated from the server's copy, which the game mode
 * sets.
 */
#include "GameFramework/GameState.h"

#include "GameFramework/GameMode.h"

void AGameState::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(AGameState, MatchState);
	DOREPLIFETIME(AGameState, ElapsedTime);
}

bool AGameState::HasMatchStarted() const
{
	// None, a state not yet set, also counts as not started.
	return MatchState != MatchState::EnteringMap && MatchState != MatchState::WaitingToStart && !MatchState.IsNone();
}

bool AGameState::HasBegunPlay() const
{
	return Super::HasBegunPlay();
}

void AGameState::SetMatchState(FName NewState)
{
	// Without authority the call is ignored; clients wait for replication.
	if (HasAuthority()) { MatchState = NewState; }
}

bool AGameState::IsMatchInProgress() const
{
	return MatchState == MatchState::InProgress;
}
