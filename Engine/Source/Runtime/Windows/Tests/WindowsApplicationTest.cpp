/*
 * Checks how FWindowsApplication queues messages and hands them to its handlers, and that
 * FSlateApplication owns such an application between Create and Shutdown. PostMessage only queues;
 * a later PumpMessages offers each queued message to the handlers in the order they were added.
 * Recording handlers write to one shared log, so comparing that log with a list of entries proves
 * both delivery and order.
 */
#include "CoreMinimal.h"
#include "Framework/Application/SlateApplication.h"
#include "Windows/WindowsApplication.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
// Writes "<name>:<msg>/<wparam>" for each message it is offered into a log
// shared by all handlers of a test, so the order across handlers shows.
class FRecordingHandler : public IWindowsMessageHandler
{
public:
	// The log is kept by reference, so it must outlive the handler.
	FRecordingHandler(std::string InName, std::vector<std::string>& InLog, bool bInAnswer)
		: Name(std::move(InName)), Log(InLog), bAnswer(bInAnswer)
	{
	}

	// Logs before running OnMessage, so the entry stands ahead of whatever the callback causes.
	// OutResult is left untouched.
	bool ProcessMessage(HWND Hwnd, uint32 Msg, WPARAM WParam, LPARAM LParam, int32& OutResult) override
	{
		Log.push_back(Name + ":" + std::to_string(Msg) + "/" + std::to_string(WParam));
		if (OnMessage)
		{
			OnMessage();
		}
		return bAnswer;
	}

	// Empty unless a test sets it; lets a test act on the application from inside a delivery.
	std::function<void()> OnMessage;

private:
	std::string Name;
	std::vector<std::string>& Log;
	bool bAnswer;
};

// Builds the same text as ProcessMessage does; the two formats must change together or the
// comparisons fail.
std::string Entry(const char* Name, uint32 Msg, WPARAM WParam)
{
	return std::string(Name) + ":" + std::to_string(Msg) + "/" + std::to_string(WParam);
}

class WindowsApplicationTest : public ::testing::Test
{
protected:
	FWindowsApplication Application;
	// Declared before the handlers because members are built in this order and both handlers bind
	// to it.
	std::vector<std::string> Log;
	FRecordingHandler First{"first", Log, true};
	FRecordingHandler Second{"second", Log, false};
};

TEST_F(WindowsApplicationTest, PumpDeliversPostedMessagesToEveryHandlerInOrder)
{
	Application.AddMessageHandler(First);
	Application.AddMessageHandler(Second);
	// Adding a handler twice must have no effect: the expected log holds one entry from the first
	// handler for each message.
	Application.AddMessageHandler(First);
	Application.PostMessage(nullptr, WM_DEVICECHANGE, DBT_DEVNODES_CHANGED, 0);
	Application.PostMessage(nullptr, WM_DEVICECHANGE, DBT_DEVICEARRIVAL, 0);
	EXPECT_TRUE(Log.empty()) << "posting never delivers by itself";

	Application.PumpMessages(0.0f);

	// The first handler answering true does not hide the message from the second.
	const std::vector<std::string> Expected = {Entry("first", WM_DEVICECHANGE, DBT_DEVNODES_CHANGED),
		Entry("second", WM_DEVICECHANGE, DBT_DEVNODES_CHANGED), Entry("first", WM_DEVICECHANGE, DBT_DEVICEARRIVAL),
		Entry("second", WM_DEVICECHANGE, DBT_DEVICEARRIVAL)};
	EXPECT_EQ(Log, Expected);
	Log.clear();
	Application.PumpMessages(0.0f);
	EXPECT_TRUE(Log.empty()) << "each message is delivered once";
}

TEST_F(WindowsApplicationTest, RemovedHandlerIsNotCalledAgain)
{
	Application.AddMessageHandler(First);
	Application.AddMessageHandler(Second);
	Application.RemoveMessageHandler(First);
	Application.PostMessage(nullptr, WM_DEVICECHANGE, DBT_DEVICEARRIVAL, 0);
	Application.PumpMessages(0.0f);
	EXPECT_EQ(Log, std::vector<std::string>{Entry("second", WM_DEVICECHANGE, DBT_DEVICEARRIVAL)});
}

TEST_F(WindowsApplicationTest, HandlersMayChangeTheListAndPostWhileBeingCalled)
{
	FRecordingHandler Third{"third", Log, false};
	Application.AddMessageHandler(First);
	Application.AddMessageHandler(Second);
	// The first handler removes the second (which is then not called) and adds
	// a third (which first sees the next message), and posts a message that
	// waits for the next pump.
	bool bListChanged = false;
	First.OnMessage = [&]
	{
		// The first handler is called for each message; without this guard it would post a new one
		// every time and the second pump's log would differ.
		if (bListChanged)
		{
			return;
		}
		bListChanged = true;
		Application.RemoveMessageHandler(Second);
		Application.AddMessageHandler(Third);
		Application.PostMessage(nullptr, WM_DEVICECHANGE, DBT_DEVICEARRIVAL, 0);
	};
	Application.PostMessage(nullptr, WM_DEVICECHANGE, DBT_DEVNODES_CHANGED, 0);
	// This second message shows when the third handler joins: it misses the first message and sees
	// this one in the same pump.
	Application.PostMessage(nullptr, WM_DEVICECHANGE, DBT_DEVICEREMOVECOMPLETE, 0);
	Application.PumpMessages(0.0f);
	EXPECT_EQ(Log, (std::vector<std::string>{Entry("first", WM_DEVICECHANGE, DBT_DEVNODES_CHANGED),
					   Entry("first", WM_DEVICECHANGE, DBT_DEVICEREMOVECOMPLETE), Entry("third", WM_DEVICECHANGE, DBT_DEVICEREMOVECOMPLETE)}));
	Log.clear();
	Application.PumpMessages(0.0f);
	EXPECT_EQ(Log, (std::vector<std::string>{
					   Entry("first", WM_DEVICECHANGE, DBT_DEVICEARRIVAL), Entry("third", WM_DEVICECHANGE, DBT_DEVICEARRIVAL)}));
}

TEST(SlateApplicationTest, HoldsTheWindowsApplicationWhileInitialised)
{
	ASSERT_FALSE(FSlateApplication::IsInitialized());
	FSlateApplication::Create();
	ASSERT_TRUE(FSlateApplication::IsInitialized());
	// A second Create returns the existing instance instead of making another.
	EXPECT_EQ(&FSlateApplication::Create(), &FSlateApplication::Get());
	// The raw pointer is borrowed from the Slate application, so it is not used after Shutdown.
	auto* Application = dynamic_cast<FWindowsApplication*>(FSlateApplication::Get().GetPlatformApplication().get());
	ASSERT_NE(Application, nullptr);

	std::vector<std::string> Log;
	FRecordingHandler Handler{"handler", Log, true};
	Application->AddMessageHandler(Handler);
	Application->PostMessage(nullptr, WM_DEVICECHANGE, DBT_DEVICEARRIVAL, 0);
	// Pumping through Slate must reach the platform application's queue, which the log then
	// proves.
	FSlateApplication::Get().PumpMessages();
	EXPECT_EQ(Log, std::vector<std::string>{Entry("handler", WM_DEVICECHANGE, DBT_DEVICEARRIVAL)});

	// Shut down while the handler and its log, both locals, are still alive, as the handler was
	// never removed.
	FSlateApplication::Shutdown();
	EXPECT_FALSE(FSlateApplication::IsInitialized());
}
}
