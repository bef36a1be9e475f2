#pragma once

#include "CoreMinimal.h"
#include "GenericPlatform/GenericApplicationMessageHandler.h"

class UWorld;
class FOutputDevice;
class IHapticDevice;

enum class FForceFeedbackChannelType
{
	LEFT_LARGE,
	LEFT_SMALL,
	RIGHT_LARGE,
	RIGHT_SMALL,
};

struct FForceFeedbackValues
{
	float LeftLarge = 0.f;
	float LeftSmall = 0.f;
	float RightLarge = 0.f;
	float RightSmall = 0.f;
};

// An input device outside the platform's own (a plug-in's treadmill, say).
// The engine keeps the devices the "InputDevice" modules made and, on each
// polled frame, calls Tick and then SendControllerEvents on the game thread.
class IInputDevice
{
public:
	virtual ~IInputDevice() = default;

	virtual void Tick(float DeltaTime) = 0;

	// Reads the device and sends its events to the message handler.
	virtual void SendControllerEvents() = 0;

	// Later events go to this handler.
	virtual void SetMessageHandler(const TSharedRef<FGenericApplicationMessageHandler>& InMessageHandler) = 0;

	// A console command; true when the device handled it.
	virtual bool Exec(UWorld* InWorld, const TCHAR* Cmd, FOutputDevice& Ar) = 0;

	// Force feedback.
	virtual void SetChannelValue(int32 ControllerId, FForceFeedbackChannelType ChannelType, float Value) = 0;
	virtual void SetChannelValues(int32 ControllerId, const FForceFeedbackValues& Values) = 0;

	virtual IHapticDevice* GetHapticDevice() { return nullptr; }

	virtual bool IsGamepadAttached() const { return false; }
};
