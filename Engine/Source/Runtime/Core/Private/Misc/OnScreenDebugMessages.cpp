/*
 * Keeps one process-wide list of debug lines, with new entries at the front. Adding is compiled
 * only outside shipping builds, while reading and clearing remain in all of them.
 */
#include "Misc/OnScreenDebugMessages.h"

namespace
{
TArray<FOnScreenDebugMessage>& GetMessages()
{
	static TArray<FOnScreenDebugMessage> Messages;
	return Messages;
}
}

#if !UE_BUILD_SHIPPING
void FOnScreenDebugMessages::Add(int32 Key, float TimeToDisplay, FColor Color, const FString& Text)
{
	TArray<FOnScreenDebugMessage>& Messages = GetMessages();
	const FOnScreenDebugMessage Message{Key, TimeToDisplay, Color, Text};
	if (Key != -1)
	{
		// A line whose key is already listed is overwritten where it stands, so a repeated update
		// does not move it. Key -1 skips this search and adds a new line each time.
		if (FOnScreenDebugMessage* Existing = Messages.FindByPredicate([Key](const FOnScreenDebugMessage& Line) { return Line.Key == Key; }))
		{
			*Existing = Message;
			return;
		}
	}
	Messages.Insert(Message, 0);
}
#endif

const TArray<FOnScreenDebugMessage>& FOnScreenDebugMessages::Get()
{
	return GetMessages();
}

void FOnScreenDebugMessages::Clear()
{
	GetMessages().Reset();
}
