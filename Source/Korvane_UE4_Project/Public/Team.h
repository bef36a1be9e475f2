#pragma once

#include "Components/SceneComponent.h"
#include "CoreMinimal.h"
#include "GameFramework/PlayerState.h"
#include "Team.generated.h"

class APlayerController;

// One team of a match, made and held by the game state on the server. A team
// is a free-standing object: never attached to an actor nor registered with a
// world. Its members are reached through the functions below.
UCLASS()
class KORVANE_UE4_PROJECT_API UTeam : public USceneComponent
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintPure)
	bool GetIfTeamIsReady();

	// A copy, in join order; an entry reads none once its player state has
	// been destroyed and collected.
	UFUNCTION(BlueprintPure)
	TArray<APlayerState*> GetPlayersArray();

	UFUNCTION(BlueprintPure)
	FString GetTeamName();

	UFUNCTION(BlueprintPure)
	int32 GetTeamNumber();

	UFUNCTION(BlueprintPure)
	int32 GetTeamScore();

	// Successful joins, counting a player that joined twice twice and one
	// that has since left.
	UFUNCTION(BlueprintPure)
	int32 GetTotalNumPlayersOnTeam();

	UFUNCTION(BlueprintCallable)
	void SetTeamIsReady(bool isReady);

	UFUNCTION(BlueprintCallable)
	void SetTeamName(FString newTeamName);

	// Only the team's own number: the key it is held under in the game state
	// stays as it was.
	UFUNCTION(BlueprintCallable)
	void SetTeamNumber(int32 newTeamNum);

	// The team's own score, without a floor; the game state's score slots are
	// kept apart from it.
	UFUNCTION(BlueprintCallable)
	void UpdateTeamScore(int32 points);

	// Appends the controller's player state (duplicates allowed). False, and
	// no change, for no controller.
	bool AddPlayerToTeam(APlayerController* Player);

	// The listed player states are kept alive while the team is, and an entry
	// is cleared in place when its player state is destroyed.
	void AddReferencedObjects(FReferenceCollector& Collector) override;

protected:
	TArray<APlayerState*> Players;
	int32 TotalNumPlayers = 0;
	int32 TeamNumber = 0;
	int32 TeamScore = 0;
	FString TeamName;
	bool bIsReady = false;
};
