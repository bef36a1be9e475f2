/*
 * Starts and ends a game's online session and keeps its list of local players. Init sets the
 * session up before ReceiveInit, and Shutdown calls ReceiveShutdown before taking the session
 * down, so both hooks can use it.
 */
#include "Engine/GameInstance.h"

#include "Engine/LocalPlayer.h"
#include "GameFramework/OnlineSession.h"

void UGameInstance::Init()
{
	UClass* SessionClass = *GetOnlineSessionClass();
	// A null class leaves the game without a session, which the checks on OnlineSession allow for.
	if (SessionClass) { OnlineSession = NewObject<UOnlineSession>(this, SessionClass); }
	if (OnlineSession) { OnlineSession->RegisterOnlineDelegates(); }
	ReceiveInit();
}

void UGameInstance::Shutdown()
{
	ReceiveShutdown();
	if (OnlineSession)
	{
		// Delegates go first, as the session object itself lives on until it is collected.
		OnlineSession->ClearOnlineDelegates();
		OnlineSession = nullptr;
	}
	LocalPlayers.Empty();
}

TSubclassOf<UOnlineSession> UGameInstance::GetOnlineSessionClass()
{
	return UOnlineSession::StaticClass();
}

ULocalPlayer* UGameInstance::CreateLocalPlayer(int32 ControllerId)
{
	ULocalPlayer* LocalPlayer = NewObject<ULocalPlayer>(this, ULocalPlayer::StaticClass());
	LocalPlayer->SetControllerId(ControllerId);
	LocalPlayers.Add(LocalPlayer);
	return LocalPlayer;
}

void UGameInstance::RemoveLocalPlayer(ULocalPlayer* LocalPlayer)
{
	LocalPlayers.Remove(LocalPlayer);
}

ULocalPlayer* UGameInstance::GetLocalPlayerByIndex(int32 Index) const
{
	return LocalPlayers.IsValidIndex(Index) ? LocalPlayers[Index] : nullptr;
}
