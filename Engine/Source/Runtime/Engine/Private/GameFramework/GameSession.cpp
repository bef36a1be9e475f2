/*
 * Decides whether a player may join, by the player count.
 */
#include "GameFramework/GameSession.h"

#include "Engine/World.h"
#include "GameFramework/GameModeBase.h"

FString AGameSession::ApproveLogin(const FString& Options)
{
	const UWorld* World = GetWorld();
	const AGameModeBase* GameMode = World ? World->GetAuthGameMode() : nullptr;
	// With MaxPlayers 16, the sixteenth player is accepted and the next refused.
	if (GameMode && GameMode->GetNumPlayers() >= MaxPlayers) { return FString(u"Server full."); }
	return FString();
}
