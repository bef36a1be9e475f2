#pragma once

#include "CoreMinimal.h"
#include "Leaderboard_Data.generated.h"

// One leaderboard row. Only PlayerName and TotalPoints go into the
// leaderboard file; a row read back from a file holds the defaults in the
// other members.
USTRUCT(BlueprintType)
struct KORVANE_UE4_PROJECT_API FLeaderboard_Data
{
	GENERATED_BODY()

	UPROPERTY(BlueprintReadWrite)
	FString PlayerName = TEXT(" ");

	UPROPERTY(BlueprintReadWrite)
	FString MapName = TEXT(" ");

	UPROPERTY(BlueprintReadWrite)
	int32 NumKills = 0;

	UPROPERTY(BlueprintReadWrite)
	int32 NumDeaths = 0;

	UPROPERTY(BlueprintReadWrite)
	int32 SuccessfulWaves = 0;

	UPROPERTY(BlueprintReadWrite)
	int32 TotalPoints = 0;
};
