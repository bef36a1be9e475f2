/*
 * Extends the base game state with a match state name and an elapsed time, both replicated from
 * server to clients.
 */
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/GameStateBase.h"
#include "GameState.generated.h"

// The game state of a match game mode: it carries the engine's match state.
UCLASS(config = Game, NotPlaceable, BlueprintType, Blueprintable)
class AGameState : public AGameStateBase
{
	GENERATED_BODY()

public:
	void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;
	bool HasMatchStarted() const override;
	bool HasBegunPlay() const override;

	FName GetMatchState() const { return MatchState; }
	virtual void SetMatchState(FName NewState);
	UFUNCTION(BlueprintCallable)
	virtual bool IsMatchInProgress() const;

	// Replicated without a notify function, unlike the base's begun-play flag, so clients must
	// read it to see a change.
	UPROPERTY(Replicated, Transient)
	FName MatchState;

	UPROPERTY(Replicated, Transient, BlueprintReadOnly)
	int32 ElapsedTime = 0;
};
