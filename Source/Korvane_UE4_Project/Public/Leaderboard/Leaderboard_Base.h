#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Leaderboard/Leaderboard_Data.h"
#include "Leaderboard_Base.generated.h"

// One leaderboard, filled, searched, sorted, saved and loaded by content.
// Rows are kept by key, the 1-based row number; a file read back keeps the
// keys it holds. Nothing here is replicated: the rows exist only on the
// machine whose content fills them.
UCLASS()
class KORVANE_UE4_PROJECT_API ALeaderboard_Base : public AActor
{
	GENERATED_BODY()

public:
	ALeaderboard_Base();

	// Stores a copy of newData under the key (number of rows + 1).
	UFUNCTION(BlueprintCallable, Category = "Leaderboard")
	void AddLeaderboardDataToMap(FLeaderboard_Data newData);

	// The row under the key rowIndex (a key, not a position), or a default
	// row when no row has that key.
	UFUNCTION(BlueprintPure, Category = "Leaderboard")
	FLeaderboard_Data GetDataFromIndex(int32 rowIndex);

	// Every row whose name equals PlayerName ignoring case, in row order.
	// Shows a red message when a non-empty leaderboard has no such row.
	UFUNCTION(BlueprintPure, Category = "Leaderboard")
	TArray<FLeaderboard_Data> GetDataFromPlayerName(FString PlayerName);

	UFUNCTION(BlueprintPure, Category = "Leaderboard")
	int32 GetSizeOfDataMap();

	// Replaces the rows with those of <game dir>/Content/Leaderboards/FileName.
	// False, with the rows untouched, when the file cannot be read; false
	// also when it holds no rows (the rows are then emptied).
	UFUNCTION(BlueprintCallable, Category = "Leaderboard")
	bool ReadLeaderboardDataFromFile(FString FileName);

	// Saves the rows to <game dir>/Content/Leaderboards/fileName, replacing
	// the file in one step. False when the file could not be written; the
	// file then holds what it held before.
	UFUNCTION(BlueprintCallable, Category = "Leaderboard")
	bool WriteLeaderboardDataToFile(FString fileName);

	// Both sorts put the highest value first, equal values from the higher
	// key to the lower, and re-key the rows 1..n. Always true.
	UFUNCTION(BlueprintCallable, Category = "Leaderboard")
	bool SortLeaderboardByKills();

	UFUNCTION(BlueprintCallable, Category = "Leaderboard")
	bool SortLeaderboardByScore();

private:
	// Gives the rows the keys 1..n in the order SortedPositions names them
	// (each a position in the current row order).
	void RekeyLeaderboardRows(const TArray<int32>& SortedPositions);

	TMap<int32, FLeaderboard_Data> LeaderboardRows;
};
