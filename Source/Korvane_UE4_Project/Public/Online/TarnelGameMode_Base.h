#pragma once

#include "CoreMinimal.h"
#include "CurrentState.h"
#include "GameFramework/Controller.h"
#include "GameFramework/GameMode.h"
#include "GameFramework/PlayerStart.h"
#include "TarnelGameMode_Base.generated.h"

struct FActorSpawnParameters;
class ATarnelPlayerController;
class ATarnelPlayerStart;
class UTeam;

// The starts filed under one tag. The references neither own nor keep the
// starts alive: a start destroyed since it was filed reads as none.
using FPlayerStartList = TArray<TWeakObjectPtr<ATarnelPlayerStart>>;

// The game's rules, on the server only: it files the map's player starts by
// tag when the game starts, and gives each player a random free start of the
// group that the match state names, cached in the player's state so that a
// restart puts the player at the same start.
UCLASS(config = Game, Transient, NotPlaceable)
class KORVANE_UE4_PROJECT_API ATarnelGameMode : public AGameMode
{
	GENERATED_BODY()

public:
	// Asks the engine to keep the screen saver off, unless this is the class
	// default object or the engine does not exist yet.
	ATarnelGameMode();

	void Tick(float DeltaSeconds) override;
	// The start's pawn class at the start's location, facing its yaw, made
	// by this game mode and never saved with the map; the start is recorded
	// on the pawn. None for a start that is not the game's own (the world
	// settings, say) and for a class that is not a pawn. NewPlayer is not used.
	APawn* SpawnDefaultPawnFor_Implementation(AController* NewPlayer, AActor* StartSpot) override;
	// ChoosePlayerStart, else the world settings (the origin of the map).
	// IncomingName is not used.
	AActor* FindPlayerStart_Implementation(AController* Player, const FString& IncomingName) override;
	// The player's cached start; otherwise a new pick from the list of the
	// match state, cached. In Team1 and Team2 only the team that the state
	// serves gets a start; anyone else gets none, not cached.
	AActor* ChoosePlayerStart_Implementation(AController* Player) override;
	// The engine's initialisation, then every player start of the world is
	// filed under one tag. Starts that appear later are never filed.
	void InitGame(const FString& MapName, const FString& Options, FString& ErrorMessage) override;
	void PostLogin(APlayerController* NewPlayer) override;
	// Gives the controller a pawn at the start FindPlayerStart names (else
	// at its remembered start spot), or takes its own pawn again, and faces
	// it along the start. Spectator-only players are left alone; a player
	// who cannot be given a pawn gets the failed-to-spawn notification.
	void RestartPlayer(AController* NewPlayer) override;

	// Gives a dead player of team 0 or 1 a new pawn at a free start of the
	// team's group, while the match is in play. The turn from the dead
	// pawn's death yaw to the start's yaw corrects the treadmill heading on
	// every machine; the new pawn faces where the dead pawn's camera looked.
	// False, with nothing changed, when the player cannot be respawned;
	// false too when the new pawn cannot be spawned (the player is then
	// left without one).
	UFUNCTION(BlueprintCallable, Category = "Game")
	bool RespawnPlayerAtNewSpawnPoint(ATarnelPlayerController* playerController);

	// Applies a match state: it is stored whatever follows, then the players
	// it concerns get new pawns at the starts of its group. Team1 moves team
	// 0 (or a lone team 1) to the "Team1" starts and chains on to Team2 and
	// InPlay; Team2 moves team 1 to the "Team2" starts and chains on to
	// InPlay; InPlay only stores; every other state moves every player.
	void SetGameState(ECurrentState NewState);

	// Gives each player of Team, or with no team every player of the game
	// state, a new pawn at a free start of Starts; the old pawn is
	// destroyed. A team's move then chains on to the next match state.
	// False when there is no one to move or nowhere to move them, or when
	// the world goes away during the walk (which then stops).
	bool RespawnPlayersAtStarts(FPlayerStartList Starts, UTeam* Team);

	// FindPlayerStart by name with an empty IncomingName, whatever is given.
	UFUNCTION(BlueprintPure, Category = "Game")
	AActor* K2_FindPlayerStart(AController* Player, FString IncomingName);

	// Removes every occurrence of startToRemove from the list filed under
	// key (ignoring case), keeping the order of the others.
	UFUNCTION(BlueprintCallable, Category = "Game")
	void RemovePlayerStartFromArray(FString key, APlayerStart* startToRemove);

	UFUNCTION(BlueprintPure, Category = "Game")
	ECurrentState GetGameCurrentState();

	// The values every game mode starts with.
	static constexpr int32 DefaultGameWinningScore = 500;
	static constexpr float DefaultMatchTimeLimit = 480.f;

	UFUNCTION(BlueprintPure, Category = "Game")
	int32 GetGameWinningScore();

	UFUNCTION(BlueprintPure, Category = "Game")
	float GetMatchTimeLimit();

	UFUNCTION(BlueprintCallable, Category = "Game")
	void SetGameWinningScore(int32 winningScore);

	UFUNCTION(BlueprintCallable, Category = "Game")
	void SetMatchTimeLimit(float time);

	// A random start of Starts that no player has been given yet: it is
	// marked as spawned at and its K2_StartResetTimer fires. When 30 draws
	// find only used starts, a green message is shown and the last of them
	// is returned anyway. None for an empty list, a game mode without a
	// live world, or when no valid entry can be reached. Reseeds the
	// runtime generator from itself first (not for an empty list).
	ATarnelPlayerStart* PickRandomUnusedStart(FPlayerStartList Starts);

	// The lists as filed, by tag (keys ignore case).
	const TMap<FString, FPlayerStartList>& GetPlayerStartsByTag() const { return PlayerStartsByTag; }

	// The tag of the start group that State names; InPlay and values out of
	// range name "Loading".
	static FString GetStartTagForState(ECurrentState State);

protected:
	// Console commands, implemented by content.
	UFUNCTION(Exec, BlueprintImplementableEvent)
	void SetCoreHealth(int32 newHealth);

	UFUNCTION(Exec, BlueprintImplementableEvent)
	void SetGrenadeCooldown(int32 newCooldown);

	UFUNCTION(Exec, BlueprintImplementableEvent)
	void SetGrenadeLimit(int32 newLimit);

	// The tag a start is filed under: the first of "Loading", "Team1",
	// "Team2", "Scoring" it carries, else "Thanks".
	static FString GetFilingTag(const ATarnelPlayerStart& Start);

	// The list filed under Tag, or an empty one.
	FPlayerStartList CopyPlayerStartList(const FString& Tag) const;

	// The start's pawn class spawned into this game mode's world; none for
	// a class that is not a pawn, or when the spawn is refused.
	APawn* SpawnPawnOfStart(const ATarnelPlayerStart& Start, const FTransform& Transform, const FActorSpawnParameters& SpawnInfo);

	// One step of RespawnPlayersAtStarts' walk: the player state's owner
	// gets a new pawn at a free start of Starts. Players without a live
	// controller, and those for whom no start or pawn is found, are passed
	// over. False when the world has gone and the walk must stop.
	bool MovePlayerToStart(APlayerState* PlayerState, const FPlayerStartList& Starts);

	// Records Start on the pawn through its ServerSetPlayerSpawnPoint,
	// fired by name; a pawn whose class has no such call keeps no record.
	static void RecordSpawnPoint(APawn* Pawn, ATarnelPlayerStart* Start);

	// For content; no native code compares against them.
	int32 GameWinningScore = DefaultGameWinningScore;
	float MatchTimeLimit = DefaultMatchTimeLimit;

	// Changed only by the game mode's match-state moves.
	UPROPERTY(EditAnywhere, Category = "Game")
	ECurrentState GameCurrentState = ECurrentState::Loading;

	// Filled once when the game starts; shrinks only through
	// RemovePlayerStartFromArray. Every other user works on a copy of a list.
	TMap<FString, FPlayerStartList> PlayerStartsByTag;
};
