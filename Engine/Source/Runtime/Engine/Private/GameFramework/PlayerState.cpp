/*
 * Holds the data of one player that is replicated to clients and keeps itself listed in the game
 * state. It joins the list in PostInitializeComponents and leaves it in Destroyed. If there is no
 * game state yet, AGameStateBase::PostInitializeComponents picks it up later.
 */
#include "GameFramework/PlayerState.h"

#include "Engine/World.h"
#include "GameFramework/GameStateBase.h"
#include "GameFramework/PlayerController.h"

APlayerState::APlayerState()
{
	bReplicates = true;
}

void APlayerState::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(APlayerState, Score);
	DOREPLIFETIME(APlayerState, Ping);
	DOREPLIFETIME(APlayerState, PlayerName);
	DOREPLIFETIME(APlayerState, PlayerId);
	DOREPLIFETIME(APlayerState, bIsSpectator);
	DOREPLIFETIME(APlayerState, bOnlySpectator);
	DOREPLIFETIME(APlayerState, bIsABot);
}

void APlayerState::PostInitializeComponents()
{
	Super::PostInitializeComponents();
	UWorld* World = GetWorld();
	AGameStateBase* GameState = World ? World->GetGameState() : nullptr;
	if (GameState) { GameState->AddPlayerState(this); }
	if (!HasAuthority()) { return; }
	// A bot is told by an owner that is a controller but not a player controller; without a
	// controller as owner the flag keeps its value.
	if (AController* OwningController = Cast<AController>(GetOwner())) { bIsABot = !Cast<APlayerController>(OwningController); }
	if (GameState) { PlayerId = GameState->PlayerArray.Num(); }
}

void APlayerState::Destroyed()
{
	UWorld* World = GetWorld();
	if (AGameStateBase* GameState = World ? World->GetGameState() : nullptr) { GameState->RemovePlayerState(this); }
	Super::Destroyed();
}

void APlayerState::Reset()
{
	Super::Reset();
	Score = 0.f;
}

// Copies from this object into the argument, not the other way round. The spectator and bot flags
// of the target stay as they are.
void APlayerState::CopyProperties(APlayerState* PlayerState)
{
	if (!PlayerState) { return; }
	PlayerState->Score = Score;
	PlayerState->Ping = Ping;
	PlayerState->PlayerId = PlayerId;
	PlayerState->SetPlayerName(PlayerName);
}
