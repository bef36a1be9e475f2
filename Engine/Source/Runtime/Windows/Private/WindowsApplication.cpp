/*
 * Collects posted messages from any thread and hands them in batches to the registered handlers.
 * PostMessage appends under PostedMutex; PumpMessages swaps the queue out under the same lock,
 * then delivers without it, so a handler can post again without deadlock. The handler list has no
 * lock and belongs to the pumping thread.
 */
#include "Windows/WindowsApplication.h"

#include <utility>

void FWindowsApplication::AddMessageHandler(IWindowsMessageHandler& InMessageHandler)
{
	MessageHandlers.AddUnique(&InMessageHandler);
}

void FWindowsApplication::RemoveMessageHandler(IWindowsMessageHandler& InMessageHandler)
{
	if (!bDelivering)
	{
		MessageHandlers.Remove(&InMessageHandler);
		return;
	}
	const int32 Index = MessageHandlers.Find(&InMessageHandler);
	if (Index != INDEX_NONE)
	{
		// Erasing here would shift later handlers down one index and make the loop in
		// DeliverMessage skip one.
		MessageHandlers[Index] = nullptr;
		bHandlerRemovedWhileDelivering = true;
	}
}

void FWindowsApplication::PostMessage(HWND Hwnd, uint32 Msg, WPARAM WParam, LPARAM LParam)
{
	std::lock_guard<std::mutex> Lock(PostedMutex);
	PostedMessages.Add(FPostedMessage{Hwnd, Msg, WParam, LParam});
}

void FWindowsApplication::PumpMessages(const float TimeDelta)
{
	// A handler that pumps again would otherwise swap away the batch the outer loop is iterating
	// over.
	if (bDelivering)
	{
		return;
	}
	{
		std::lock_guard<std::mutex> Lock(PostedMutex);
		if (PostedMessages.IsEmpty())
		{
			return;
		}
		std::swap(PostedMessages.GetStdVector(), MessagesBeingDelivered.GetStdVector());
	}
	bDelivering = true;
	for (const FPostedMessage& Message : MessagesBeingDelivered)
	{
		DeliverMessage(Message);
	}
	bDelivering = false;
	MessagesBeingDelivered.Reset();
	DropRemovedHandlers();
}

void FWindowsApplication::DeliverMessage(const FPostedMessage& Message)
{
	// Handlers added during this message come after HandlerCount and wait for
	// the next one.
	const int32 HandlerCount = MessageHandlers.Num();
	for (int32 Index = 0; Index < HandlerCount; ++Index)
	{
		// Fetched by index each time, because a handler that adds another may make the array
		// reallocate.
		IWindowsMessageHandler* Handler = MessageHandlers[Index];
		if (Handler == nullptr)
		{
			continue;
		}
		// A posted message has no one waiting for its result.
		int32 Result = 0;
		Handler->ProcessMessage(Message.Hwnd, Message.Msg, Message.WParam, Message.LParam, Result);
	}
}

void FWindowsApplication::DropRemovedHandlers()
{
	if (bHandlerRemovedWhileDelivering)
	{
		MessageHandlers.Remove(nullptr);
		bHandlerRemovedWhileDelivering = false;
	}
}
