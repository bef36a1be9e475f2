#pragma once

#include "CoreMinimal.h"
#include "PlayerMetrics.generated.h"

// One player's record of one match, filled by content and written to the
// metrics files by UTarnelPlayerMetrics.
//
// Only GameTime has an initialiser: the engine zero-fills the values it makes
// (script values, members of engine-made objects), so they start false and 0.
// C++ code that makes one must value-initialise it (FPlayerMetrics{} or
// FPlayerMetrics()), which zeroes the flag and the counters as well; a plain
// `FPlayerMetrics Record;` leaves them undetermined.
USTRUCT(BlueprintType)
struct KORVANE_UE4_PROJECT_API FPlayerMetrics
{
	GENERATED_BODY()

	UPROPERTY(BlueprintReadWrite)
	bool isWinner;

	// Free text chosen by content, for example "4:32".
	UPROPERTY(BlueprintReadWrite)
	FString GameTime = TEXT("");

	UPROPERTY(BlueprintReadWrite)
	int32 Score;

	UPROPERTY(BlueprintReadWrite)
	int32 Kills;

	UPROPERTY(BlueprintReadWrite)
	int32 Deaths;

	UPROPERTY(BlueprintReadWrite)
	int32 AvgTimeAlive;

	UPROPERTY(BlueprintReadWrite)
	int32 PistolDeaths;

	UPROPERTY(BlueprintReadWrite)
	int32 CannonDeaths;

	UPROPERTY(BlueprintReadWrite)
	int32 GrenadeDeaths;

	UPROPERTY(BlueprintReadWrite)
	int32 GrenadesThrown;

	UPROPERTY(BlueprintReadWrite)
	int32 GrenadesDetonated;

	UPROPERTY(BlueprintReadWrite)
	int32 PointsScoredInZoneA;

	UPROPERTY(BlueprintReadWrite)
	int32 PointsScoredInZoneB;

	UPROPERTY(BlueprintReadWrite)
	int32 PointsScoredInZoneC;

	UPROPERTY(BlueprintReadWrite)
	int32 ZoneAKills;

	UPROPERTY(BlueprintReadWrite)
	int32 ZoneBKills;

	UPROPERTY(BlueprintReadWrite)
	int32 ZoneCKills;
};
