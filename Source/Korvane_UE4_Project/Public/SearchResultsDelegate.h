#pragma once

#include "CoreMinimal.h"
#include "SearchResults.h"
#include "UObject/ScriptDelegates.h"
#include "SearchResultsDelegate.generated.h"

// What content's session screens broadcast when a search completes.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FSearchResultsDelegate, const TArray<FSearchResults>&, Results);
