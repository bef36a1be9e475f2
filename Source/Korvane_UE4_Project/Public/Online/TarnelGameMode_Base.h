#pragma once

#include "CoreMinimal.h"
#include "CurrentState.h"
#include "GameFramework/Controller.h"
#include "GameFramework/GameMode.h"
#include "GameFramework/PlayerStart.h"
#include "TarnelGameMode_Base.generated.h"

class ATarnelPlayerStart;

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

	// FindPlayerStart by name with an empty IncomingName, whatever is given.
	UFUNCTION(BlueprintPure, Category = "Game")
	AActor* K2_FindPlayerStart(AController* Player, FString IncomingName);

	// Removes every occurrence of startToRemove from the list filed under
	// key (ignoring case), keeping the order of the others.
	UFUNCTION(BlueprintCallable, Category = "Game")
	void RemovePlayerStartFromArray(FString key, APlayerStart* startToRemove);

	UFUNCTION(BlueprintPure, Category = "Game")
	ECurrentState GetGameCurrentState();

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

	// For content; no native code compares against them.
	int32 GameWinningScore = 500;
	float MatchTimeLimit = 480.f;

	// Changed only by the game mode's match-state moves.
	UPROPERTY(EditAnywhere, Category = "Game")
	ECurrentState GameCurrentState = ECurrentState::Loading;

	// Filled once when the game starts; shrinks only through
	// RemovePlayerStartFromArray. Every other user works on a copy of a list.
	TMap<FString, FPlayerStartList> PlayerStartsByTag;
};
