#pragma once

#include "CoreMinimal.h"
#include "OnlineSessionSettings.h"
#include "SearchResults.h"
#include "Templates/SharedPointer.h"
#include "SessionObjects.generated.h"

// One session as content keeps it between its search and join screens.
// Copies share the session object; the last copy to go releases it.
USTRUCT(BlueprintType)
struct KORVANE_UE4_PROJECT_API FSessionObjects
{
	GENERATED_BODY()

	TSharedPtr<FOnlineSession> Session;

	// Opaque to native code; copied unchanged.
	uint64 SessionHandle = 0;

	UPROPERTY(BlueprintReadOnly)
	FSearchResults LinkedResults;
};
