#include "EngineMessageHandler.h"

#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "EngineLoop.h"
#include "GameFramework/PlayerController.h"
#include "InputCoreTypes.h"

bool FEngineMessageHandler::ForEachPlayer(int32 ControllerId, const std::function<bool(APlayerController&)>& Deliver) const
{
	bool bHandled = false;
	for (UWorld* World : Loop.GetWorlds())
	{
		if (Loop.GetInputFocusWorld() && World != Loop.GetInputFocusWorld()) { continue; }
		for (APlayerController* Controller : World->GetPlayerControllers())
		{
			const ULocalPlayer* LocalPlayer = Controller->GetLocalPlayer();
			if (LocalPlayer && LocalPlayer->GetControllerId() == ControllerId)
			{
				FScopedMachine Machine(World);
				bHandled |= Deliver(*Controller);
			}
		}
	}
	return bHandled;
}

bool FEngineMessageHandler::OnControllerAnalog(FName KeyName, int32 ControllerId, float AnalogValue)
{
	const FKey Key(KeyName);
	return ForEachPlayer(ControllerId, [&](APlayerController& Controller) { return Controller.InputAxis(Key, AnalogValue); });
}

bool FEngineMessageHandler::OnControllerButtonPressed(FName KeyName, int32 ControllerId, bool IsRepeat)
{
	const FKey Key(KeyName);
	return ForEachPlayer(ControllerId, [&](APlayerController& Controller) { return Controller.InputKey(Key, IsRepeat ? IE_Repeat : IE_Pressed); });
}

bool FEngineMessageHandler::OnControllerButtonReleased(FName KeyName, int32 ControllerId, bool IsRepeat)
{
	const FKey Key(KeyName);
	return ForEachPlayer(ControllerId, [&](APlayerController& Controller) { return Controller.InputKey(Key, IE_Released); });
}
