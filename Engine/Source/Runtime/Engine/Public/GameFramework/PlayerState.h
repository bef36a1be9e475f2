#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Info.h"
#include "PlayerState.generated.h"

// One player's information, made on the server for each player controller
// (its owner) and replicated to every client.
UCLASS(NotPlaceable)
class APlayerState : public AInfo
{
	GENERATED_BODY()

public:
	APlayerState();

	void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;
	void PostInitializeComponents() override;
	void Destroyed() override;
	// The level reset: the score goes back to 0.
	void Reset() override;
	// Copies this player's values into another player state (seamless
	// travel, inactive players coming back).
	virtual void CopyProperties(APlayerState* PlayerState);

	UFUNCTION(BlueprintCallable)
	FString GetPlayerName() const { return PlayerName; }
	virtual void SetPlayerName(const FString& S) { PlayerName = S; }

	UPROPERTY(Replicated, BlueprintReadOnly)
	float Score = 0.f;

	UPROPERTY(Replicated, BlueprintReadOnly)
	int32 Ping = 0;

	UPROPERTY(Replicated, BlueprintReadOnly)
	FString PlayerName;

	UPROPERTY(Replicated, BlueprintReadOnly)
	int32 PlayerId = 0;

	UPROPERTY(Replicated, BlueprintReadOnly)
	bool bIsSpectator = false;

	// The player may only watch: the game mode never gives it a pawn.
	UPROPERTY(Replicated)
	bool bOnlySpectator = false;

	UPROPERTY(Replicated, BlueprintReadOnly)
	bool bIsABot = false;
};
