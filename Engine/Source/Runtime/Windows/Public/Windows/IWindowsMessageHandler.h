#pragma once

#include "CoreMinimal.h"
#include "Windows/WindowsTypes.h"

// Something that wants to see the Windows messages the platform application
// receives (device changes, for one). Register it with
// FWindowsApplication::AddMessageHandler; the pump offers it every message.
class IWindowsMessageHandler
{
public:
	virtual ~IWindowsMessageHandler() = default;

	// Answers true when the handler has dealt with the message; OutResult is
	// then the message's result. Other handlers still see the message.
	virtual bool ProcessMessage(HWND Hwnd, uint32 Msg, WPARAM WParam, LPARAM LParam, int32& OutResult) = 0;
};
