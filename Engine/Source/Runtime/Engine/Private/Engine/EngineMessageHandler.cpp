/*
 * Passes controller events from input devices on to player controllers. Each callback wraps the
 * key name in an FKey and hands a small delivery function to DeliverToPlayers, which filters by
 * focused world and controller id and returns whether at least one player handled the event.
 */
#include "EngineMessageHandler.h"

#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "EngineLoop.h"
#include "GameFramework/PlayerController.h"
#include "InputCoreTypes.h"

namespace
{
// Hands the event to every local player on ControllerId in the worlds that
// take input. Devices send several events a frame, so the worlds' lists are
// walked in place: delivering allocates nothing.
template <typename DeliverType>
bool DeliverToPlayers(const FEngineLoop& Loop, int32 ControllerId, DeliverType&& Deliver)
{
	bool bHandled = false;
	for (UWorld* World : Loop.GetWorlds())
	{
		if (Loop.GetInputFocusWorld() && World != Loop.GetInputFocusWorld()) { continue; }
		for (FConstPlayerControllerIterator Iterator = World->GetPlayerControllerIterator(); Iterator; ++Iterator)
		{
			// A controller without a local player, such as a server's controller for a remote
			// client, takes no device input.
			const ULocalPlayer* LocalPlayer = Iterator->GetLocalPlayer();
			if (LocalPlayer && LocalPlayer->GetControllerId() == ControllerId)
			{
				FScopedMachine Machine(World);
				// The |= does not short-circuit: each matching player receives the event, even
				// after another one has handled it.
				bHandled |= Deliver(**Iterator);
			}
		}
	}
	return bHandled;
}
}

bool FEngineMessageHandler::OnControllerAnalog(FName KeyName, int32 ControllerId, float AnalogValue)
{
	const FKey Key(KeyName);
	return DeliverToPlayers(Loop, ControllerId, [&](APlayerController& Controller) { return Controller.InputAxis(Key, AnalogValue); });
}

bool FEngineMessageHandler::OnControllerButtonPressed(FName KeyName, int32 ControllerId, bool IsRepeat)
{
	const FKey Key(KeyName);
	return DeliverToPlayers(Loop, ControllerId, [&](APlayerController& Controller) { return Controller.InputKey(Key, IsRepeat ? IE_Repeat : IE_Pressed); });
}

bool FEngineMessageHandler::OnControllerButtonReleased(FName KeyName, int32 ControllerId, bool IsRepeat)
{
	const FKey Key(KeyName);
	return DeliverToPlayers(Loop, ControllerId, [&](APlayerController& Controller) { return Controller.InputKey(Key, IE_Released); });
}
