#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineBaseTypes.h"
#include "Engine/EngineTypes.h"
#include "Templates/SubclassOf.h"
#include "UObject/Object.h"
#include "GameInstance.generated.h"

class ULocalPlayer;
class UOnlineSession;
class UWorld;

// One machine's game, for the whole life of the process: its world and its
// local players. Made by the engine from the configured class.
UCLASS(config = Game, Transient, BlueprintType, Blueprintable)
class UGameInstance : public UObject
{
	GENERATED_BODY()

public:
	UWorld* GetWorld() const override { return World; }

	// Run once by the engine right after the instance is made: creates the
	// online session object and fires ReceiveInit.
	virtual void Init();
	// Run once when the machine shuts down: fires ReceiveShutdown.
	virtual void Shutdown();
	virtual TSubclassOf<UOnlineSession> GetOnlineSessionClass();

	UFUNCTION(BlueprintImplementableEvent)
	void ReceiveInit();
	UFUNCTION(BlueprintImplementableEvent)
	void ReceiveShutdown();

	// Local players, by index; none past the end.
	ULocalPlayer* CreateLocalPlayer(int32 ControllerId);
	void RemoveLocalPlayer(ULocalPlayer* LocalPlayer);
	ULocalPlayer* GetLocalPlayerByIndex(int32 Index) const;
	ULocalPlayer* GetFirstGamePlayer() const { return GetLocalPlayerByIndex(0); }
	const TArray<ULocalPlayer*>& GetLocalPlayers() const { return LocalPlayers; }
	int32 GetNumLocalPlayers() const { return LocalPlayers.Num(); }

	void SetWorld(UWorld* InWorld) { World = InWorld; }
	UOnlineSession* GetOnlineSession() const { return OnlineSession; }

protected:
	UPROPERTY(Transient)
	UOnlineSession* OnlineSession = nullptr;

private:
	UPROPERTY(Transient)
	TArray<ULocalPlayer*> LocalPlayers;

	UPROPERTY(Transient)
	UWorld* World = nullptr;
};
