#pragma once

#include "CoreMinimal.h"

// An online session as a search finds it.
struct FOnlineSession
{
	FString OwningUserName;
	int32 NumOpenPrivateConnections = 0;
	int32 NumOpenPublicConnections = 0;
};

// One session that a search found, with its ping (9999 until measured).
struct FOnlineSessionSearchResult
{
	FOnlineSession Session;
	int32 PingInMs = 9999;

	bool IsValid() const { return false; }
};
