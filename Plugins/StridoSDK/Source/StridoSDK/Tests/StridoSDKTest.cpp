/*
 * Tests the plug-in module from the two sides that drive it: the engine's device poll, which asks
 * the module for a device and then reads reports through it, and Windows device-change messages,
 * which arrive through Slate's platform application. The base fixture loads the module before each
 * test and drops the poll's devices before unloading it. Tests move the retry timer by ticking the
 * core ticker by hand, so the order of ticks, plug-ins and posted messages decides what each
 * expectation sees.
 */
#include "Containers/Ticker.h"
#include "EngineLoop.h"
#include "StridoControllerPluginFunctionLibrary.h"
#include "StridoTestSupport.h"
#include "Windows/WindowsApplication.h"

using namespace StridoTest;

class StridoSDKTest : public FStridoModuleTest
{
protected:
	FWindowsApplication& StartWindowsMessages()
	{
		// Slate has to exist before PostDeviceChange is used, which reaches the application
		// through FSlateApplication::Get(). The fixture's TearDown shuts it down again.
		return *static_cast<FWindowsApplication*>(FSlateApplication::Create().GetPlatformApplication().get());
	}

	void PostDeviceChange(const WPARAM Event)
	{
		static_cast<FWindowsApplication*>(FSlateApplication::Get().GetPlatformApplication().get())->PostMessage(nullptr, WM_DEVICECHANGE, Event, 0);
		FSlateApplication::Get().PumpMessages();
	}

	void UseUpTimedRetries()
	{
		// Three ticks bring the count to 3; the fourth lets the timer find its retries used up and
		// end.
		for (int32 Tick = 0; Tick < 4; ++Tick) { FTicker::GetCoreTicker().Tick(0.5f); }
		ASSERT_EQ(ModuleDevice()->GetRetryCount(), 3);
		ASSERT_FALSE(ModuleDevice()->IsRetryTimerActive());
	}
};

TEST_F(StridoSDKTest, FirstDevicePollMakesTheDeviceThatTheModuleKeeps)
{
	// Loading the module registers it as a provider but makes no device; that waits for
	// CreateDevices.
	EXPECT_EQ(Module->StridoDevice, nullptr);
	const TArray<IInputDeviceModule*> Providers =
		IModularFeatures::Get().GetModularFeatureImplementations<IInputDeviceModule>(IInputDeviceModule::GetModularFeatureName());
	EXPECT_NE(Providers.Find(Module), INDEX_NONE);

	// Queued before the first poll so that it has a report to read. XAxis 255, the top of the
	// byte's range, arrives as 1.0 in the second of the three events.
	PlugInTreadmill()->QueueReport(MakeReport({.XAxis = 255}));
	Poll.CreateDevices(Handler);
	ASSERT_EQ(Poll.Devices.Num(), 1);
	EXPECT_EQ(Poll.Devices[0].get(), static_cast<IInputDevice*>(ModuleDevice()));
	EXPECT_EQ(&FStridoSDK::GetStridoSDKModule(), Module);

	Poll.Poll();
	ASSERT_EQ(Handler->Events.Num(), 3);
	EXPECT_EQ(Handler->Events[1].Value, 1.f);
}

// The engine's own frame loop: its first device poll asks the module for the
// treadmill device, and every polled frame reads one report from it.
TEST_F(StridoSDKTest, EngineFramesCreateAndPollTheTreadmill)
{
	const TSharedRef<FVirtualHidDevice> Treadmill = PlugInTreadmill();
	for (int32 Sequence = 1; Sequence <= 3; ++Sequence) { Treadmill->QueueReport(MakeReport({.SequenceNumber = Sequence, .Heading = 45.f, .XAxis = 255})); }
	{
		// The loop has its own scope so that its references to the device are gone before the last
		// check.
		FEngineLoop Loop;
		Loop.RunFrames(3);
		ASSERT_EQ(Loop.GetExternalInputDevices().Num(), 1);
		EXPECT_EQ(Loop.GetExternalInputDevices()[0].get(), static_cast<IInputDevice*>(ModuleDevice()));
		EXPECT_EQ(Treadmill->GetReadCount(), 3);
		float Yaw = 0.f;
		UStridoControllerPluginFunctionLibrary::GetYaw(Yaw);
		EXPECT_EQ(Yaw, 45.f);
	}
	// The module keeps the device after the engine lets it go.
	ASSERT_NE(Module->StridoDevice, nullptr);
}

TEST_F(StridoSDKTest, UnloadedModuleIsNoLongerOfferedNorCalled)
{
	// Slate is brought up before the unload so that the message below still has a path on which a
	// handler left behind would be called.
	FWindowsApplication& Application = StartWindowsMessages();
	Poll.CreateDevices(Handler);
	FModuleManager::Get().UnloadModule(FName(u"StridoSDK"));
	EXPECT_EQ(IModularFeatures::Get().GetModularFeatureImplementationCount(IInputDeviceModule::GetModularFeatureName()), 0);
	Application.PostMessage(nullptr, WM_DEVICECHANGE, DBT_DEVICEARRIVAL, 0);
	FSlateApplication::Get().PumpMessages();
	// The engine's reference keeps the device alive past its module.
	Poll.Poll();
	EXPECT_EQ(Handler->Events.Num(), 0);
}

TEST_F(StridoSDKTest, AnswersOnlyDeviceArrivalAndTreeChanges)
{
	Poll.CreateDevices(Handler);
	const struct
	{
		uint32 Msg;
		WPARAM WParam;
		// The last case keeps the arrival code but changes the message, so the code alone must not
		// be enough for a true answer.
		bool bExpected;
	} Cases[] = {
		{WM_DEVICECHANGE, DBT_DEVNODES_CHANGED, true},
		{WM_DEVICECHANGE, DBT_DEVICEARRIVAL, true},
		{WM_DEVICECHANGE, DBT_DEVICEREMOVECOMPLETE, false},
		{WM_DEVICECHANGE, 0, false},
		{0x0010, DBT_DEVICEARRIVAL, false},
	};
	for (const auto& Case : Cases)
	{
		// The odd start value shows that ProcessMessage leaves the result untouched, even when it
		// answers true.
		int32 Result = 1234;
		EXPECT_EQ(Module->ProcessMessage(nullptr, Case.Msg, Case.WParam, 99, Result), Case.bExpected) << Case.Msg << " " << Case.WParam;
		EXPECT_EQ(Result, 1234);
	}
}

TEST_F(StridoSDKTest, WithoutDeviceANotificationIsAnsweredAndStartsNothing)
{
	// CreateDevices was not called, so there is no device to pass the message to, and the module
	// must not make one for it.
	int32 Result = 0;
	EXPECT_TRUE(Module->ProcessMessage(nullptr, WM_DEVICECHANGE, DBT_DEVICEARRIVAL, 0, Result));
	EXPECT_EQ(Module->StridoDevice, nullptr);
}

TEST_F(StridoSDKTest, NotificationsStartAttemptsOnlyOnceTheTimedRetriesAreUsedUp)
{
	StartWindowsMessages();
	Poll.CreateDevices(Handler);
	FTicker::GetCoreTicker().Tick(0.5f);
	ASSERT_EQ(ModuleDevice()->GetRetryCount(), 1);

	// A treadmill is there, but the timer is still at work: no attempt.
	const TSharedRef<FVirtualHidDevice> Early = PlugInTreadmill();
	PostDeviceChange(DBT_DEVICEARRIVAL);
	EXPECT_FALSE(ModuleDevice()->IsConnected());
	// Unplugged before the next ticks, or a timed retry would find this treadmill and connect.
	Early->Unplug();

	FTicker::GetCoreTicker().Tick(0.5f);
	FTicker::GetCoreTicker().Tick(0.5f);
	FTicker::GetCoreTicker().Tick(0.5f);
	ASSERT_EQ(ModuleDevice()->GetRetryCount(), 3);
	ASSERT_FALSE(ModuleDevice()->IsRetryTimerActive());

	// A failed attempt arms the timer again, which leaves at once.
	PostDeviceChange(DBT_DEVNODES_CHANGED);
	EXPECT_TRUE(ModuleDevice()->IsRetryTimerActive());
	FTicker::GetCoreTicker().Tick(0.5f);
	EXPECT_FALSE(ModuleDevice()->IsRetryTimerActive());
	EXPECT_EQ(ModuleDevice()->GetRetryCount(), 3);

	const TSharedRef<FVirtualHidDevice> Treadmill = PlugInTreadmill();
	// The treadmill is already plugged in, but a removal starts no attempt; the arrival after it
	// does.
	PostDeviceChange(DBT_DEVICEREMOVECOMPLETE);
	EXPECT_FALSE(ModuleDevice()->IsConnected());
	PostDeviceChange(DBT_DEVICEARRIVAL);
	EXPECT_TRUE(ModuleDevice()->IsConnected());
	EXPECT_EQ(ModuleDevice()->GetRetryCount(), 0);

	// Connected: answered, nothing opened again.
	PostDeviceChange(DBT_DEVNODES_CHANGED);
	EXPECT_EQ(Treadmill->GetOpenHandleCount(), 1);
}

TEST_F(StridoSDKTest, ShutdownStopsWindowsMessagesButKeepsTheDevice)
{
	StartWindowsMessages();
	Poll.CreateDevices(Handler);
	// With the timer done, an arrival would start an attempt. Only then does the missing
	// connection below show that shutdown cut the messages off.
	UseUpTimedRetries();
	Module->ShutdownModule();
	PlugInTreadmill();
	PostDeviceChange(DBT_DEVICEARRIVAL);
	EXPECT_FALSE(ModuleDevice()->IsConnected());
	EXPECT_NE(Module->StridoDevice, nullptr);
}
