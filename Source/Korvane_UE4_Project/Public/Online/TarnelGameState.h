#pragma once

#include "CoreMinimal.h"
#include "CurrentState.h"
#include "GameFramework/GameState.h"
#include "GameFramework/PlayerController.h"
#include "Team.h"
#include "TarnelGameState.generated.h"

class ATarnelPlayerState;
class UTarnelGameInstance;

// The match's teams and their score slots, and the match state content last
// set on this machine.
//
// Teams live on the server only; clients see the score slots (TeamScores),
// each player's team number and score. A team's number is its key in Teams
// and the index of its slot in TeamScores.
UCLASS(config = Game, NotPlaceable)
class KORVANE_UE4_PROJECT_API ATarnelGameState : public AGameState
{
	GENERATED_BODY()

public:
	void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;

	// Puts the player into a team by the game instance's player-count mode:
	// the first player always makes a team; single-player assigns nobody
	// after it; two-player makes a team per player, the preference or else
	// its alternative (0 and 1 swap); four-player fills a team to two, then
	// sends players to the alternative team. A player already on team 0 or 1
	// is refused with a message.
	UFUNCTION(BlueprintCallable, Category = "Team")
	void AssignPlayerToATeam(APlayerController* NewPlayer, int32 TeamNumPreference);

	UFUNCTION(BlueprintPure, Category = "Match")
	ECurrentState GetCurrentGameState();

	// Stores the match state on this machine; on the server it is also
	// handed to the game's game mode when that one is in another state. The
	// game mode's own chain of states does not come back here, so this copy
	// keeps the state content set.
	UFUNCTION(BlueprintCallable, Category = "Match")
	void SetGameState(ECurrentState newState);

	// The game mode's values on the server; 500 and 480 s where there is no
	// game mode of the game's class (every client).
	UFUNCTION(BlueprintPure, Category = "Match")
	int32 GetGameWinningScoreThreshold();

	UFUNCTION(BlueprintPure, Category = "Match")
	float GetMatchTimeLimitInSeconds();

	// The number of score slots: one per team made, counting teams that a
	// later team replaced under the same number.
	UFUNCTION(BlueprintPure, Category = "Team")
	int32 GetNumberOfTeams();

	// None for a number without a team, and on every client.
	UFUNCTION(BlueprintPure, Category = "Team")
	UTeam* GetTeamByTeamNumber(int32 teamNum);

	// The teams held now, one per team number (0 on every client); fewer
	// than GetNumberOfTeams when a team replaced another under its number.
	int32 GetNumberOfHeldTeams() const { return Teams.Num(); }

	// Adds Points to the slot of TeamNumber (see AddToTeamScoreSlot).
	UFUNCTION(BlueprintCallable, Category = "Team")
	void UpdateTeamScore(int32 TeamNumber, int32 Points);

	// The number to use when the preferred team is taken: 1 for a preference
	// of 0, else 0; the preference itself when it is free (two-player) or has
	// room (four-player). -2 without a game instance or in another mode.
	int32 FindAlternativeTeamNumber(int32 TeamNumPreference);

	// A negative slot is floored at 0 and takes no points; a slot that does
	// not exist (no teams yet, a player without a team, a number past the
	// last team) is left alone.
	void AddToTeamScoreSlot(int32 SlotIndex, int32 Points);

protected:
	ECurrentState CurrentGameState = ECurrentState::Loading;

	UPROPERTY(BlueprintReadOnly, Replicated, Category = "Team")
	TArray<int32> TeamScores;

	// Holds the teams for the garbage collector. Never sent to clients.
	UPROPERTY(Replicated)
	TMap<int32, UTeam*> Teams;

private:
	// The game instance when it is the game's own; none otherwise.
	UTarnelGameInstance* GetTarnelGameInstance() const;
	// The team held under Number, none when there is none or it is gone.
	UTeam* FindLiveTeam(int32 Number) const;
	void AssignInTwoPlayerMode(APlayerController* NewPlayer, ATarnelPlayerState* PlayerState, int32 TeamNumPreference);
	void AssignInFourPlayerMode(APlayerController* NewPlayer, ATarnelPlayerState* PlayerState, int32 TeamNumPreference);
	void CreateTeam(const TCHAR* ObjectName, int32 Number, APlayerController* NewPlayer, ATarnelPlayerState* PlayerState);
	void JoinTeam(UTeam* Team, int32 Number, APlayerController* NewPlayer, ATarnelPlayerState* PlayerState);
};
