/*
 * Checks that a device module registered as a modular feature is found again by name, and that the
 * device it makes reports to the handler it was given. The test registers a module, looks it up,
 * asks it for a device and has that device send one analog event, which a recording handler keeps
 * for comparison. The registry is given the address of a module on the stack, so the module has to
 * be unregistered before the test returns.
 */
#include "Features/IModularFeatures.h"
#include "IInputDeviceModule.h"

#include <gtest/gtest.h>

namespace
{
class FCountingDevice : public IInputDevice
{
public:
	explicit FCountingDevice(const TSharedRef<FGenericApplicationMessageHandler>& InHandler) : Handler(InHandler) {}
	void Tick(float) override {}
	// 0.5 has an exact binary form, so the test can compare the received value with plain
	// equality.
	void SendControllerEvents() override { Handler->OnControllerAnalog(FName(u"TestAxis"), 0, 0.5f); }
	void SetMessageHandler(const TSharedRef<FGenericApplicationMessageHandler>& InHandler) override { Handler = InHandler; }
	bool Exec(UWorld*, const TCHAR*, FOutputDevice&) override { return false; }
	void SetChannelValue(int32, FForceFeedbackChannelType, float) override {}
	void SetChannelValues(int32, const FForceFeedbackValues&) override {}

private:
	TSharedRef<FGenericApplicationMessageHandler> Handler;
};

class FTestDeviceModule : public IInputDeviceModule
{
public:
	TSharedPtr<IInputDevice> CreateInputDevice(const TSharedRef<FGenericApplicationMessageHandler>& InHandler) override
	{
		return MakeShared<FCountingDevice>(InHandler);
	}
};

class FRecordingHandler : public FGenericApplicationMessageHandler
{
public:
	bool OnControllerAnalog(FName KeyName, int32 ControllerId, float AnalogValue) override
	{
		LastKey = KeyName;
		LastValue = AnalogValue;
		return true;
	}
	FName LastKey;
	float LastValue = 0.f;
};
}

// The engine finds device modules through the feature registry, which hands
// back the base IModularFeature: the cast back to the module must land on
// the same object (the module has two bases).
TEST(InputDeviceModuleTest, FoundThroughModularFeaturesAndMakesDevice)
{
	FTestDeviceModule Module;
	IModularFeatures::Get().RegisterModularFeature(IInputDeviceModule::GetModularFeatureName(), &Module);
	// FName comparison ignores case, so this lower-case spelling matches the registered name
	// however that is capitalised.
	const TArray<IInputDeviceModule*> Found = IModularFeatures::Get().GetModularFeatureImplementations<IInputDeviceModule>(FName(u"inputdevice"));
	// Fatal on a mismatch, because the lines below index Found[0].
	ASSERT_EQ(Found.Num(), 1);
	EXPECT_EQ(Found[0], &Module);

	const TSharedRef<FRecordingHandler> Handler = MakeShared<FRecordingHandler>();
	const TSharedPtr<IInputDevice> Device = Found[0]->CreateInputDevice(Handler);
	Device->SendControllerEvents();
	EXPECT_EQ(Handler->LastKey, FName(u"TestAxis"));
	EXPECT_EQ(Handler->LastValue, 0.5f);
	EXPECT_FALSE(Device->IsGamepadAttached());
	EXPECT_EQ(Device->GetHapticDevice(), nullptr);

	IModularFeatures::Get().UnregisterModularFeature(IInputDeviceModule::GetModularFeatureName(), &Module);
}
