/*
 * Keeps the world's list of player states and carries the start of play from server to clients.
 * PostInitializeComponents registers the object with the world and gathers the player states
 * already there; later ones add themselves. HandleBeginPlay sets a replicated flag, and its
 * arrival on a client starts play there too.
 */
#include "GameFramework/GameStateBase.h"

#include "Engine/World.h"
#include "EngineUtils.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/PlayerState.h"

AGameStateBase::AGameStateBase()
{
	bReplicates = true;
}

void AGameStateBase::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(AGameStateBase, GameModeClass);
	DOREPLIFETIME(AGameStateBase, bReplicatedHasBegunPlay);
}

void AGameStateBase::PostInitializeComponents()
{
	Super::PostInitializeComponents();
	UWorld* World = GetWorld();
	if (!World) { return; }
	World->SetGameState(this);
	// Player states that arrived before the game state (a client) join now.
	for (TActorIterator<APlayerState> It(World); It; ++It) { AddPlayerState(*It); }
}

void AGameStateBase::AddPlayerState(APlayerState* PlayerState)
{
	// A player state can come both from the iterator above and from its own
	// PostInitializeComponents, so duplicates are dropped here.
	if (IsValid(PlayerState)) { PlayerArray.AddUnique(PlayerState); }
}

void AGameStateBase::RemovePlayerState(APlayerState* PlayerState)
{
	PlayerArray.Remove(PlayerState);
}

void AGameStateBase::HandleBeginPlay()
{
	bReplicatedHasBegunPlay = true;
	if (UWorld* World = GetWorld()) { World->DispatchBeginPlay(); }
}

bool AGameStateBase::HasBegunPlay() const
{
	const UWorld* World = GetWorld();
	return World && World->HasBegunPlay();
}

bool AGameStateBase::HasMatchStarted() const
{
	return HasBegunPlay();
}

void AGameStateBase::OnRep_ReplicatedHasBegunPlay()
{
	UWorld* World = GetWorld();
	// The authority has already dispatched in HandleBeginPlay, so it must not do so again here.
	if (bReplicatedHasBegunPlay && World && !HasAuthority()) { World->DispatchBeginPlay(); }
}
