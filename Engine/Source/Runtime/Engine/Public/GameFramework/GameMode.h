#pragma once

#include "CoreMinimal.h"
#include "GameFramework/GameModeBase.h"
#include "GameMode.generated.h"

// The engine's own match states, separate from any state the game keeps.
namespace MatchState
{
extern const FName EnteringMap;
extern const FName WaitingToStart;
extern const FName InProgress;
extern const FName WaitingPostMatch;
extern const FName LeavingMap;
extern const FName Aborted;
}

// A game mode with a match: the map is entered, the match waits to start
// until it is ready (a player is there and the start is not delayed),
// starts (every player is restarted), ends.
UCLASS(config = Game, Transient, NotPlaceable, BlueprintType, Blueprintable)
class AGameMode : public AGameModeBase
{
	GENERATED_BODY()

public:
	AGameMode();

	void Tick(float DeltaSeconds) override;
	void StartPlay() override;
	bool HasMatchStarted() const override;
	void PostLogin(APlayerController* NewPlayer) override;
	void Logout(AController* Exiting) override;
	void HandleStartingNewPlayer_Implementation(APlayerController* NewPlayer) override;

	UFUNCTION(BlueprintCallable)
	FName GetMatchState() const { return MatchState; }
	UFUNCTION(BlueprintCallable)
	virtual bool IsMatchInProgress() const;
	UFUNCTION(BlueprintCallable)
	virtual void StartMatch();
	UFUNCTION(BlueprintCallable)
	virtual void EndMatch();
	UFUNCTION(BlueprintCallable)
	virtual void AbortMatch();
	UFUNCTION(BlueprintNativeEvent)
	bool ReadyToStartMatch();
	UFUNCTION(BlueprintNativeEvent)
	bool ReadyToEndMatch();

	// Holds the match in WaitingToStart until StartMatch is called.
	UPROPERTY(EditAnywhere)
	bool bDelayedStart = false;

protected:
	virtual void SetMatchState(FName NewState);
	virtual void OnMatchStateSet();
	virtual void HandleMatchIsWaitingToStart();
	virtual void HandleMatchHasStarted();
	virtual void HandleMatchHasEnded();

	UPROPERTY(Transient)
	FName MatchState;
};
