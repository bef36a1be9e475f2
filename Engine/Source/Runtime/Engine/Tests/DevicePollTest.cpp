/*
 * Checks how the engine loop polls input devices: when it asks a registered module for a device,
 * how often it ticks that device, and which conditions hold a poll back. Counting modules enter
 * the modular feature registry through a scoped holder, the loop is ticked, and the counts are
 * read back from the module. Devices are made in the first poll that is not skipped, so a holder
 * has to be registered before that tick.
 */
#include "Engine/Engine.h"
#include "EngineLoop.h"
#include "Features/IModularFeatures.h"
#include "IHeadMountedDisplay.h"
#include "IInputDeviceModule.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
struct FCountingDevice : IInputDevice
{
	int32 Ticks = 0;
	int32 EventPumps = 0;
	void Tick(float DeltaTime) override { ++Ticks; }
	void SendControllerEvents() override { ++EventPumps; }
	void SetMessageHandler(const TSharedRef<FGenericApplicationMessageHandler>& InMessageHandler) override {}
	bool Exec(UWorld* InWorld, const TCHAR* Cmd, FOutputDevice& Ar) override { return false; }
	void SetChannelValue(int32 ControllerId, FForceFeedbackChannelType ChannelType, float Value) override {}
	void SetChannelValues(int32 ControllerId, const FForceFeedbackValues& Values) override {}
};

struct FCountingDeviceModule : IInputDeviceModule
{
	int32 Created = 0;
	// Kept so that the test reads the counters of the very object handed to the loop.
	TSharedPtr<FCountingDevice> Device;
	TSharedPtr<IInputDevice> CreateInputDevice(const TSharedRef<FGenericApplicationMessageHandler>& InMessageHandler) override
	{
		++Created;
		Device = std::make_shared<FCountingDevice>();
		return Device;
	}
};

// A device module whose feature is registered while the test runs.
struct FScopedDeviceModule
{
	// The registry gets the address of the Module member, so the holder must stay where it is
	// until its destructor takes that same address out.
	FScopedDeviceModule() { IModularFeatures::Get().RegisterModularFeature(IInputDeviceModule::GetModularFeatureName(), &Module); }
	~FScopedDeviceModule() { IModularFeatures::Get().UnregisterModularFeature(IInputDeviceModule::GetModularFeatureName(), &Module); }
	FCountingDeviceModule Module;
};
}

TEST(DevicePollTest, TheFirstPollCreatesEachDeviceOnceAndEveryPollTicksIt)
{
	FScopedDeviceModule First;
	FScopedDeviceModule Second;
	FEngineLoop Loop;
	Loop.RunFrames(3);
	for (FScopedDeviceModule* Scoped : {&First, &Second})
	{
		EXPECT_EQ(Scoped->Module.Created, 1);
		EXPECT_EQ(Scoped->Module.Device->Ticks, 3);
		EXPECT_EQ(Scoped->Module.Device->EventPumps, 3);
	}
	EXPECT_EQ(Loop.GetExternalInputDevices().Num(), 2);

	// A module that registers after the first poll is never asked.
	FScopedDeviceModule Late;
	Loop.Tick();
	EXPECT_EQ(Late.Module.Created, 0);
}

TEST(DevicePollTest, PollingWaitsWhileIdleInTheBackgroundBehindAModalWindowOrWithoutTheDisplaysFocus)
{
	FEngineLoop::PreInit();
	FScopedDeviceModule Scoped;
	FEngineLoop Loop;
	Loop.bIdleInBackground = true;
	Loop.Tick();
	EXPECT_EQ(Scoped.Module.Created, 0) << "not even created while skipped";
	Loop.bIdleInBackground = false;
	Loop.bModalWindowOpen = true;
	Loop.Tick();
	EXPECT_EQ(Scoped.Module.Created, 0);
	Loop.bModalWindowOpen = false;

	// Enabled but without focus: both loop flags are clear by now, so only the display can hold
	// this poll back.
	auto Display = std::make_shared<FStandInHeadMountedDisplay>(EHMDDeviceType::DT_SteamVR, true, false);
	GEngine->HMDDevice = Display;
	Loop.Tick();
	EXPECT_EQ(Scoped.Module.Created, 0);
	Display->SetAppHasVRFocus(true);
	Loop.Tick();
	EXPECT_EQ(Scoped.Module.Created, 1);
	// Four loop ticks but one device tick, because the three skipped polls are not made up for
	// later.
	EXPECT_EQ(Scoped.Module.Device->Ticks, 1);
	GEngine->HMDDevice.reset();
}
