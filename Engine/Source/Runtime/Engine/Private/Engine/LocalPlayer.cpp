/*
 * Reaches a local player's game instance through its outer, and the world through that instance.
 */
#include "Engine/LocalPlayer.h"

#include "Engine/GameInstance.h"

UGameInstance* ULocalPlayer::GetGameInstance() const
{
	return Cast<UGameInstance>(GetOuter());
}

UWorld* ULocalPlayer::GetWorld() const
{
	const UGameInstance* GameInstance = GetGameInstance();
	return GameInstance ? GameInstance->GetWorld() : nullptr;
}
