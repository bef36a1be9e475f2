#pragma once

#include "CoreMinimal.h"
#include "OnlineSessionSettings.h"
#include "SearchResults.generated.h"

// One session that an online search found, as content's session screens show
// it. Content fills and reads it; no native code does.
//
// The int32 members have no initialiser: the engine zero-fills the values it
// makes for scripts, so they read 0 there. C++ code that makes one must
// value-initialise it (FSearchResults{}).
USTRUCT(BlueprintType)
struct KORVANE_UE4_PROJECT_API FSearchResults
{
	GENERATED_BODY()

	// The engine's record of the session; its ping reads 9999 until measured.
	FOnlineSessionSearchResult SearchResult;

	UPROPERTY(BlueprintReadOnly)
	int32 PingInMS;

	UPROPERTY(BlueprintReadOnly)
	FString ServerName;

	UPROPERTY(BlueprintReadOnly)
	int32 CurrentPlayers;

	UPROPERTY(BlueprintReadOnly)
	int32 MaxPlayers;
};
