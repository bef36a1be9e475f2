#pragma once

#include "CoreMinimal.h"
#include "Features/IModularFeatures.h"
#include "Framework/Application/SlateApplication.h"
#include "IInputDeviceModule.h"
#include "Modules/ModuleManager.h"
#include "StridoSDK.h"
#include "GenericPlatform/GenericApplicationMessageHandler.h"
#include "StridoInputDevice.h"
#include "Windows/HidRawLibrary.h"
#include "Windows/VirtualHidBus.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include <unistd.h>

namespace StridoTest
{
// A registry store file of this test process alone: ctest runs tests of
// the same program side by side.
inline FString PrivateStorePath(const char* BaseName)
{
	return FString((::testing::TempDir() + BaseName + "_" + std::to_string(::getpid()) + ".txt").c_str());
}

constexpr uint16 TreadmillVendorId = 0x3F5B;
constexpr uint16 TreadmillProductId = 0x0001;

struct FAnalogEvent
{
	FName Key;
	int32 ControllerId;
	float Value;
};

// Keeps every analog event in the order it came.
class FRecordingHandler : public FGenericApplicationMessageHandler
{
public:
	bool OnControllerAnalog(FName KeyName, int32 ControllerId, float AnalogValue) override
	{
		Events.Add({KeyName, ControllerId, AnalogValue});
		return true;
	}

	TArray<FAnalogEvent> Events;
};

struct FReportFields
{
	int32 SequenceNumber = 1;
	int32 StepCounter = 0;
	float Heading = 0.f;
	uint8 XAxis = 127;
	uint8 YAxis = 127;
	uint8 FirstMarker = 0xEF;
	uint8 SecondMarker = 0xA9;
};

inline void PutLittleEndian(uint8* Bytes, const int32 Offset, const uint32 Value)
{
	for (int32 Index = 0; Index < 4; ++Index) { Bytes[Offset + Index] = static_cast<uint8>(Value >> (8 * Index)); }
}

inline TArray<uint8> MakeReport(const FReportFields& Fields)
{
	uint8 Bytes[65] = {};
	Bytes[0] = Fields.FirstMarker;
	Bytes[2] = Fields.SecondMarker;
	PutLittleEndian(Bytes, 5, static_cast<uint32>(Fields.SequenceNumber));
	PutLittleEndian(Bytes, 9, static_cast<uint32>(Fields.StepCounter));
	uint32 HeadingBits = 0;
	std::memcpy(&HeadingBits, &Fields.Heading, sizeof(HeadingBits));
	PutLittleEndian(Bytes, 13, HeadingBits);
	Bytes[18] = Fields.XAxis;
	Bytes[19] = Fields.YAxis;
	return TArray<uint8>(Bytes, static_cast<int32>(sizeof(Bytes)));
}

// A clean bus of virtual devices only (the machine's own HID devices are
// kept out), the shared failure counter at 0, and a recording handler.
class FTreadmillTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		FHidRawLibrary::Get().SetLibraryFileName(nullptr);
		FStridoInputDevice::ResetFailedReadCount();
	}

	void TearDown() override
	{
		Device.reset();
		FVirtualHidBus::Get().UnplugAll();
		FHidRawLibrary::Get().SetLibraryFileName(FHidRawLibrary::DefaultFileName);
		FStridoInputDevice::ResetFailedReadCount();
	}

	TSharedRef<FVirtualHidDevice> PlugInTreadmill(const int32 InterfaceNumber = 4, const FString& Path = FString())
	{
		return FVirtualHidBus::Get().PlugIn(TreadmillVendorId, TreadmillProductId, InterfaceNumber, Path);
	}

	void MakeDevice() { Device = MakeShared<FStridoInputDevice>(Handler); }

	// One polled frame; answers the events it sent.
	TArray<FAnalogEvent> Pump()
	{
		Handler->Events.Reset();
		Device->PumpTreadmillInput();
		return Handler->Events;
	}

	TSharedRef<FRecordingHandler> Handler = MakeShared<FRecordingHandler>();
	TSharedPtr<FStridoInputDevice> Device;
};
}

namespace StridoTest
{
// The engine's first poll of input devices, as the frame loop makes it: every
// "InputDevice" provider is asked for its device once; then each polled frame
// sends the devices' events.
struct FEngineDevicePoll
{
	void CreateDevices(const TSharedRef<FGenericApplicationMessageHandler>& Handler)
	{
		for (IInputDeviceModule* Module : IModularFeatures::Get().GetModularFeatureImplementations<IInputDeviceModule>(IInputDeviceModule::GetModularFeatureName()))
		{
			if (TSharedPtr<IInputDevice> Device = Module->CreateInputDevice(Handler)) { Devices.Add(Device); }
		}
	}

	void Poll()
	{
		for (const TSharedPtr<IInputDevice>& Device : Devices)
		{
			Device->Tick(0.f);
			Device->SendControllerEvents();
		}
	}

	TArray<TSharedPtr<IInputDevice>> Devices;
};

// A treadmill test with the plug-in's module loaded (and unloaded after).
class FStridoModuleTest : public FTreadmillTest
{
protected:
	void SetUp() override
	{
		FTreadmillTest::SetUp();
		Module = static_cast<FStridoSDK*>(FModuleManager::Get().LoadModule(FName(u"StridoSDK")));
		ASSERT_NE(Module, nullptr);
	}

	void TearDown() override
	{
		Poll.Devices.Reset();
		FModuleManager::Get().UnloadModule(FName(u"StridoSDK"));
		if (FSlateApplication::IsInitialized()) { FSlateApplication::Shutdown(); }
		FTreadmillTest::TearDown();
	}

	FStridoInputDevice* ModuleDevice() const { return Module->StridoDevice.get(); }

	FStridoSDK* Module = nullptr;
	FEngineDevicePoll Poll;
};
}
