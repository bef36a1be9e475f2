#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Info.h"
#include "Templates/SubclassOf.h"
#include "GameStateBase.generated.h"

class AGameModeBase;
class APlayerState;

// What every machine knows about the game: spawned by the game mode on the
// server and replicated to every client; it lists the players' states.
UCLASS(config = Game, NotPlaceable, BlueprintType, Blueprintable)
class AGameStateBase : public AInfo
{
	GENERATED_BODY()

public:
	AGameStateBase();

	void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;
	void PostInitializeComponents() override;

	virtual void AddPlayerState(APlayerState* PlayerState);
	virtual void RemovePlayerState(APlayerState* PlayerState);
	// The world's begin play, through the game mode.
	virtual void HandleBeginPlay();
	UFUNCTION(BlueprintCallable)
	virtual bool HasBegunPlay() const;
	UFUNCTION(BlueprintCallable)
	virtual bool HasMatchStarted() const;

	UPROPERTY(Replicated, Transient)
	TSubclassOf<AGameModeBase> GameModeClass;

	UPROPERTY(Transient)
	AGameModeBase* AuthorityGameMode = nullptr;

	// Every player's state in this world (kept on each machine, not sent).
	UPROPERTY(Transient, BlueprintReadOnly)
	TArray<APlayerState*> PlayerArray;

protected:
	friend class UWorld;

	UFUNCTION()
	virtual void OnRep_ReplicatedHasBegunPlay();

	UPROPERTY(Transient, ReplicatedUsing = OnRep_ReplicatedHasBegunPlay)
	bool bReplicatedHasBegunPlay = false;
};
