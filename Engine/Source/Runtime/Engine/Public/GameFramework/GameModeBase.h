#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Info.h"
#include "Templates/SubclassOf.h"
#include "GameModeBase.generated.h"

class AController;
class AGameSession;
class AGameStateBase;
class APawn;
class APlayerController;
class APlayerState;
class UPlayer;

// The rules of the game, on the server only (the world's authority game
// mode): it logs players in, gives them a controller and a player state,
// chooses their starts and spawns their pawns.
UCLASS(config = Game, Transient, NotPlaceable, BlueprintType, Blueprintable)
class AGameModeBase : public AInfo
{
	GENERATED_BODY()

public:
	AGameModeBase();

	// Called once by the world, with the map and the options, before any
	// actor is initialised for play: spawns the game session.
	virtual void InitGame(const FString& MapName, const FString& Options, FString& ErrorMessage);
	// Spawns the game state (from PreInitializeComponents).
	virtual void InitGameState();
	void PreInitializeComponents() override;
	// The world begins play through its game mode.
	virtual void StartPlay();
	virtual bool HasMatchStarted() const;

	// Login: an error text refuses the player.
	virtual void PreLogin(const FString& Options, FString& ErrorMessage);
	// Spawns the player controller (and with it the player state) and sets
	// its start spot from FindPlayerStart. None with ErrorMessage when refused.
	virtual APlayerController* Login(UPlayer* NewPlayer, ENetRole InRemoteRole, const FString& Portal, const FString& Options,
		FString& ErrorMessage);
	// After login: K2_PostLogin, then the player is started (at once while
	// the match is in progress).
	virtual void PostLogin(APlayerController* NewPlayer);
	virtual void Logout(AController* Exiting);
	virtual APlayerController* SpawnPlayerController(ENetRole InRemoteRole, const FVector& SpawnLocation, const FRotator& SpawnRotation);
	virtual FString InitNewPlayer(APlayerController* NewPlayerController, const FString& Options, const FString& Portal);
	int32 GetNumPlayers() const { return NumPlayers; }

	// Gives the controller a pawn at a start and possesses it.
	UFUNCTION(BlueprintCallable)
	virtual void RestartPlayer(AController* NewPlayer);
	virtual void RestartPlayerAtPlayerStart(AController* NewPlayer, AActor* StartSpot);
	virtual void FinishRestartPlayer(AController* NewPlayer, const FRotator& StartRotation);
	virtual void SetPlayerDefaults(APawn* PlayerPawn);

	UFUNCTION(BlueprintNativeEvent)
	AActor* ChoosePlayerStart(AController* Player);
	UFUNCTION(BlueprintNativeEvent)
	AActor* FindPlayerStart(AController* Player, const FString& IncomingName);
	UFUNCTION(BlueprintNativeEvent)
	APawn* SpawnDefaultPawnFor(AController* NewPlayer, AActor* StartSpot);
	UFUNCTION(BlueprintNativeEvent)
	UClass* GetDefaultPawnClassForController(AController* InController);
	UFUNCTION(BlueprintNativeEvent)
	void InitStartSpot(AActor* StartSpot, AController* NewPlayer);
	UFUNCTION(BlueprintNativeEvent)
	bool PlayerCanRestart(APlayerController* Player);
	UFUNCTION(BlueprintNativeEvent)
	void HandleStartingNewPlayer(APlayerController* NewPlayer);
	UFUNCTION(BlueprintImplementableEvent)
	void K2_PostLogin(APlayerController* NewPlayer);
	UFUNCTION(BlueprintImplementableEvent)
	void K2_OnRestartPlayer(AController* NewPlayer);
	UFUNCTION(BlueprintImplementableEvent)
	void K2_OnLogout(AController* ExitingController);

	// Resets every actor of the level, controllers first.
	UFUNCTION(BlueprintCallable)
	virtual void ResetLevel();
	virtual bool ShouldReset(AActor* ActorToReset);

	UPROPERTY(EditAnywhere)
	TSubclassOf<AGameSession> GameSessionClass;

	UPROPERTY(EditAnywhere)
	TSubclassOf<AGameStateBase> GameStateClass;

	UPROPERTY(EditAnywhere)
	TSubclassOf<APlayerController> PlayerControllerClass;

	UPROPERTY(EditAnywhere)
	TSubclassOf<APlayerState> PlayerStateClass;

	UPROPERTY(EditAnywhere)
	TSubclassOf<APawn> DefaultPawnClass;

	UPROPERTY(Transient)
	AGameSession* GameSession = nullptr;

	UPROPERTY(Transient)
	AGameStateBase* GameState = nullptr;

	UPROPERTY()
	FString OptionsString;

	UPROPERTY(EditAnywhere)
	bool bStartPlayersAsSpectators = false;

protected:
	int32 NumPlayers = 0;
	int32 NumSpectators = 0;
};
