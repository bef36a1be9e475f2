#pragma once

#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "HAL/Platform.h"
#include "Math/Color.h"

struct FOnScreenDebugMessage
{
	int32 Key = -1;
	float TimeToDisplay = 0.f;
	FColor DisplayColor;
	FString Text;
};

// The debug lines shown over the game, kept as a list that tests read and
// headless programs print. Game thread only.
class FOnScreenDebugMessages
{
public:
	// Key -1 adds a new line each time, on top. Any other key replaces the
	// line with that key where it stands, or adds it on top when there is
	// none. Shipping builds show no debug lines, so there Add does nothing.
#if UE_BUILD_SHIPPING
	static void Add(int32 Key, float TimeToDisplay, FColor Color, const FString& Text) {}
#else
	static void Add(int32 Key, float TimeToDisplay, FColor Color, const FString& Text);
#endif

	// The lines, newest first.
	static const TArray<FOnScreenDebugMessage>& Get();

	static void Clear();
};
