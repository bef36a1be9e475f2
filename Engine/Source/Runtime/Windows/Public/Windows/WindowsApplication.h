#pragma once

#include "CoreMinimal.h"
#include "GenericPlatform/GenericApplication.h"
#include "Windows/IWindowsMessageHandler.h"
#include "Windows/WindowsMessages.h"

#include <mutex>

// The Windows platform application: keeps the list of Windows message
// handlers and the queue of posted messages, which the frame's pump delivers.
//
// Handlers are called on the game thread, in the order they were added, and
// every handler sees every message whatever the others answer: a handler that
// deals with a device change does not hide it from the rest, and a posted
// message has no sender waiting for a result. A handler may add or remove
// handlers (itself included) while it runs; a removed handler is not called
// again, an added one first sees the next message.
class FWindowsApplication : public GenericApplication
{
public:
	// Adding a handler that is already listed does nothing. The application
	// does not own handlers: remove one before it is destroyed.
	void AddMessageHandler(IWindowsMessageHandler& InMessageHandler);
	void RemoveMessageHandler(IWindowsMessageHandler& InMessageHandler);

	// Queues a message for the next pump, as PostMessage does: returns at
	// once, has no result, and may be called from any thread.
	void PostMessage(HWND Hwnd, uint32 Msg, WPARAM WParam, LPARAM LParam);

	// Delivers every message posted before the call, oldest first, to every
	// handler. Messages posted while it runs wait for the next pump, so a
	// handler that posts cannot keep the frame from ending.
	virtual void PumpMessages(const float TimeDelta) override;

private:
	struct FPostedMessage
	{
		HWND Hwnd;
		uint32 Msg;
		WPARAM WParam;
		LPARAM LParam;
	};

	void DeliverMessage(const FPostedMessage& Message);
	void DropRemovedHandlers();

	TArray<IWindowsMessageHandler*> MessageHandlers;
	// A handler removed during delivery leaves a null here until delivery ends,
	// so the walk over the list keeps its place.
	bool bDelivering = false;
	bool bHandlerRemovedWhileDelivering = false;

	std::mutex PostedMutex;
	TArray<FPostedMessage> PostedMessages;
	// Swapped with PostedMessages by the pump, so both keep their storage and
	// a steady frame allocates nothing.
	TArray<FPostedMessage> MessagesBeingDelivered;
};
