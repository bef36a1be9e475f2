/*
 * Checks what callers of the library get in each state of the plug-in: module not loaded, loaded
 * without a device, device without a treadmill, treadmill live, and treadmill lost. Reports queued
 * on a virtual treadmill reach the module's device through Poll, and ReadLibrary then takes all
 * the getters' values at once. The module is shared by the process, so the fixture unloads it
 * after each test, and tests that need a device load it before they create the devices.
 */
#include "StridoControllerPluginFunctionLibrary.h"
#include "StridoTestSupport.h"
#include "UObject/ScriptCall.h"
#include "UObject/UObjectGlobals.h"

using namespace StridoTest;

namespace
{
struct FLibraryValues
{
	bool bFound;
	int32 Steps;
	float XAxis;
	float YAxis;
	float Yaw;
};

FLibraryValues ReadLibrary()
{
	// The start values differ from every default, so a getter that left its output untouched would
	// fail ExpectDefaults.
	FLibraryValues Values{true, -1, -1.f, -1.f, -1.f};
	UStridoControllerPluginFunctionLibrary::IsStridoFound(Values.bFound);
	UStridoControllerPluginFunctionLibrary::GetStepCount(Values.Steps);
	UStridoControllerPluginFunctionLibrary::GetXAxis(Values.XAxis);
	UStridoControllerPluginFunctionLibrary::GetYAxis(Values.YAxis);
	UStridoControllerPluginFunctionLibrary::GetYaw(Values.Yaw);
	return Values;
}

void ExpectDefaults(const FLibraryValues& Values)
{
	EXPECT_FALSE(Values.bFound);
	EXPECT_EQ(Values.Steps, 0);
	EXPECT_EQ(Values.XAxis, 0.f);
	EXPECT_EQ(Values.YAxis, 0.f);
	EXPECT_EQ(Values.Yaw, 0.f);
}
}

class StridoLibraryTest : public FTreadmillTest
{
protected:
	static void SetUpTestSuite() { ProcessNewlyLoadedUObjects(); }
	void TearDown() override
	{
		// GettersNeverLoadTheModule needs to start without the module, whichever test ran before
		// it.
		FModuleManager::Get().UnloadModule(FName(u"StridoSDK"));
		FTreadmillTest::TearDown();
	}
	// Loads the module when it is not there yet, which the tests rely on before CreateDevices.
	FStridoSDK& LoadedModule() { return FStridoSDK::GetStridoSDKModule(); }
};

TEST_F(StridoLibraryTest, GettersNeverLoadTheModule)
{
	ASSERT_FALSE(FModuleManager::Get().IsModuleLoaded(FName(u"StridoSDK")));
	ExpectDefaults(ReadLibrary());
	EXPECT_FALSE(FModuleManager::Get().IsModuleLoaded(FName(u"StridoSDK")));
}

TEST_F(StridoLibraryTest, ResetStepCountLoadsTheModuleAndIsNotRememberedWithoutADevice)
{
	UStridoControllerPluginFunctionLibrary::ResetStepCount();
	ASSERT_TRUE(FModuleManager::Get().IsModuleLoaded(FName(u"StridoSDK")));
	EXPECT_EQ(LoadedModule().StridoDevice, nullptr);
	ExpectDefaults(ReadLibrary());
}

// Covers three moments in turn: no device, a device that has not been polled, and a device polled
// with no treadmill plugged in.
TEST_F(StridoLibraryTest, DefaultsBeforeTheFirstPollAndBeforeTheTreadmillIsFound)
{
	FStridoSDK& Module = LoadedModule();
	ExpectDefaults(ReadLibrary());
	FEngineDevicePoll Poll;
	Poll.CreateDevices(Handler);
	ASSERT_NE(Module.StridoDevice, nullptr);
	Poll.Poll();
	ExpectDefaults(ReadLibrary());
}

TEST_F(StridoLibraryTest, ReadsTheLatestPollAndStaysFoundAfterALoss)
{
	FStridoSDK& Module = LoadedModule();
	const TSharedRef<FVirtualHidDevice> Treadmill = PlugInTreadmill();
	FEngineDevicePoll Poll;
	Poll.CreateDevices(Handler);
	// The first report sets the base of the step count and the second gives 47 - 40 = 7. Byte 255
	// is 1 on the X axis; byte 0 is -1 and, negated for Y, also 1.
	Treadmill->QueueReport(MakeReport({.SequenceNumber = 1, .StepCounter = 40, .Heading = 45.f, .XAxis = 255, .YAxis = 0}));
	Treadmill->QueueReport(MakeReport({.SequenceNumber = 2, .StepCounter = 47, .Heading = 45.f, .XAxis = 255, .YAxis = 0}));
	Poll.Poll();
	Poll.Poll();
	FLibraryValues Live = ReadLibrary();
	EXPECT_TRUE(Live.bFound);
	EXPECT_EQ(Live.Steps, 7);
	EXPECT_EQ(Live.XAxis, 1.f);
	EXPECT_EQ(Live.YAxis, 1.f);
	EXPECT_EQ(Live.Yaw, 45.f);

	// A frame without a report: the axes and heading read 0, the steps stay.
	Poll.Poll();
	Live = ReadLibrary();
	EXPECT_EQ(Live.Steps, 7);
	EXPECT_EQ(Live.XAxis, 0.f);
	EXPECT_EQ(Live.Yaw, 0.f);

	UStridoControllerPluginFunctionLibrary::ResetStepCount();
	// The first live report after the reset becomes the new base, so 60 counts as 0.
	Treadmill->QueueReport(MakeReport({.SequenceNumber = 3, .StepCounter = 60}));
	Poll.Poll();
	EXPECT_EQ(ReadLibrary().Steps, 0);

	// A counter that went back reads as no steps.
	Treadmill->QueueReport(MakeReport({.SequenceNumber = 4, .StepCounter = 55}));
	Poll.Poll();
	// The device itself reports 55 - 60 = -5, which shows that the 0 below comes from the
	// library's own limit.
	ASSERT_EQ(Module.StridoDevice->GetStepCount(), -5);
	EXPECT_EQ(ReadLibrary().Steps, 0);

	Treadmill->Unplug();
	// Each poll of the unplugged treadmill is a failed read, and the tenth failure drops the
	// connection.
	for (int32 Failure = 0; Failure < 10; ++Failure) { Poll.Poll(); }
	ASSERT_FALSE(Module.StridoDevice->IsConnected());
	const FLibraryValues Lost = ReadLibrary();
	EXPECT_TRUE(Lost.bFound);
	EXPECT_EQ(Lost.XAxis, 0.f);
	EXPECT_EQ(Lost.YAxis, 0.f);
	EXPECT_EQ(Lost.Yaw, 0.f);
}

// Content calls the library by name on the class in /Script/StridoSDK.
TEST_F(StridoLibraryTest, ReachableByNameInThePluginPackage)
{
	UClass* Library = UStridoControllerPluginFunctionLibrary::StaticClass();
	EXPECT_EQ(Library->GetPathName(), FString(u"/Script/StridoSDK.StridoControllerPluginFunctionLibrary"));
	EXPECT_NE(FindObject<UClass>(nullptr, u"/Script/StridoSDK.StridoBPRegistryAccess"), nullptr);

	const TSharedRef<FVirtualHidDevice> Treadmill = PlugInTreadmill();
	FEngineDevicePoll Poll;
	// The module has to be loaded before CreateDevices, or no device of its own would be made.
	LoadedModule();
	Poll.CreateDevices(Handler);
	Treadmill->QueueReport(MakeReport({.Heading = 12.5f}));
	Poll.Poll();

	// The functions are static, so the class default object serves as the target. Outputs are
	// fetched by parameter name, which makes those names part of what content depends on.
	UObject* Defaults = Library->GetDefaultObject();
	EXPECT_TRUE(FScriptCall(Defaults, FName(u"IsStridoFound")).Invoke().Get<bool>(u"Found"));
	EXPECT_EQ(FScriptCall(Defaults, FName(u"GetYaw")).Invoke().Get<float>(u"Yaw"), 12.5f);
	EXPECT_EQ(FScriptCall(Defaults, FName(u"GetStepCount")).Invoke().Get<int32>(u"Steps"), 0);
	FScriptCall(Defaults, FName(u"ResetStepCount")).Invoke();
	Treadmill->QueueReport(MakeReport({.SequenceNumber = 2, .StepCounter = 30}));
	Poll.Poll();
	EXPECT_EQ(FScriptCall(Defaults, FName(u"GetStepCount")).Invoke().Get<int32>(u"Steps"), 0) << "counted again from the report after the reset";
}
