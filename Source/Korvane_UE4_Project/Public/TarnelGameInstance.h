#pragma once

#include "CoreMinimal.h"
#include "Engine/GameInstance.h"
#include "NumPlayers.h"
#include "SessionObjects.h"
#include "TarnelGameInstance.generated.h"

// The game's game instance, one per machine for the whole process. It keeps
// the player-count mode that team assignment reads on the server and the map
// names content travels to. It is not replicated: each machine has its own.
UCLASS(config = Game, Transient)
class KORVANE_UE4_PROJECT_API UTarnelGameInstance : public UGameInstance
{
	GENERATED_BODY()

public:
	UTarnelGameInstance();

	// Deliberately empty: the game makes no online-session object of its own
	// and its script subclasses get no ReceiveInit; content drives sessions.
	void Init() override;

	UPROPERTY(VisibleDefaultsOnly, BlueprintReadWrite)
	FName MainMenuLevel;

	FName TransitionLevel;

	// Only content's session screens would set it; scripts can only read it.
	UPROPERTY(BlueprintReadOnly)
	bool resultsFound = false;

	// Until content chooses, players are assigned as in single-player.
	UPROPERTY(BlueprintReadWrite)
	TEnumAsByte<ENumPlayers> NumberOfPlayers = SinglePlayer;

	TArray<FSessionObjects> SessionSearchResults;
};
