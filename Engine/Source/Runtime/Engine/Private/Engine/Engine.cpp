/*
 * Holds the global engine pointer, null until start-up sets it, and forwards on-screen debug
 * messages.
 */
#include "Engine/Engine.h"

#include "IHeadMountedDisplay.h"
#include "Misc/OnScreenDebugMessages.h"

UEngine* GEngine = nullptr;

void UEngine::AddOnScreenDebugMessage(int32 Key, float TimeToDisplay, FColor DisplayColor, const FString& DebugMessage)
{
	FOnScreenDebugMessages::Add(Key, TimeToDisplay, DisplayColor, DebugMessage);
}
