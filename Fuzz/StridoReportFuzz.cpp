// The treadmill's reports as the input device pumps them. The input is a
// script of reads for a virtual treadmill, each led by one control byte:
//   0xFF          a read that fails
//   0xFE          a read that finds nothing pending
//   any other C   a report of the next C % 72 bytes (fewer at the end)
// The device then pumps once per read, and a little past the script, with
// the retry timer run between frames. Every frame after the first opening
// must send its three events with values a pawn can use.
#include "Containers/Ticker.h"
#include "GenericPlatform/GenericApplicationMessageHandler.h"
#include "StridoInputDevice.h"
#include "Windows/HidRawLibrary.h"
#include "Windows/VirtualHidBus.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace
{
constexpr uint16 TreadmillVendorId = 0x3F5B;
constexpr uint16 TreadmillProductId = 0x0001;
constexpr uint8 ReadErrorByte = 0xFF;
constexpr uint8 NothingPendingByte = 0xFE;
// A little past the 65 bytes a read takes, so that longer reports are met.
constexpr int32 MaxReportLength = 72;
constexpr int32 ExtraFrames = 2;

class FCheckingHandler : public FGenericApplicationMessageHandler
{
public:
	bool OnControllerAnalog(FName KeyName, int32 ControllerId, float AnalogValue) override
	{
		++NumEvents;
		const bool bAxis = KeyName != FStridoInputDevice::StridoYaw.GetFName();
		if (ControllerId != 0 || !std::isfinite(AnalogValue) || (bAxis && std::fabs(AnalogValue) > 1.f))
		{
			std::fprintf(stderr, "unusable treadmill event: controller %d, value %g\n", ControllerId, AnalogValue);
			std::abort();
		}
		return true;
	}

	int32 NumEvents = 0;
};

int32 QueueReads(FVirtualHidDevice& Treadmill, const uint8_t* Data, size_t Size)
{
	int32 NumReads = 0;
	size_t Offset = 0;
	while (Offset < Size)
	{
		const uint8 Control = Data[Offset++];
		++NumReads;
		if (Control == ReadErrorByte) { Treadmill.QueueReadError(); }
		else if (Control == NothingPendingByte) { Treadmill.QueueNothingPending(); }
		else
		{
			const size_t Length = std::min<size_t>(Control % MaxReportLength, Size - Offset);
			Treadmill.QueueReport(Data + Offset, static_cast<int32>(Length));
			Offset += Length;
		}
	}
	return NumReads;
}
}

extern "C" int LLVMFuzzerInitialize(int* Argc, char*** Argv)
{
	// Virtual devices only: the machine's own HID devices stay out.
	FHidRawLibrary::Get().SetLibraryFileName(nullptr);
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	FStridoInputDevice::ResetFailedReadCount();
	const TSharedRef<FVirtualHidDevice> Treadmill = FVirtualHidBus::Get().PlugIn(TreadmillVendorId, TreadmillProductId, 4);
	const int32 NumReads = QueueReads(*Treadmill, Data, Size);
	{
		const TSharedRef<FCheckingHandler> Handler = MakeShared<FCheckingHandler>();
		FStridoInputDevice Device(Handler);
		if (!Device.IsDeviceFound())
		{
			std::fprintf(stderr, "the virtual treadmill was not opened\n");
			std::abort();
		}
		for (int32 Frame = 0; Frame < NumReads + ExtraFrames; ++Frame)
		{
			Handler->NumEvents = 0;
			Device.PumpTreadmillInput();
			if (Handler->NumEvents != 3)
			{
				std::fprintf(stderr, "frame %d sent %d events\n", Frame, Handler->NumEvents);
				std::abort();
			}
			FTicker::GetCoreTicker().Tick(0.5f);
		}
	}
	FVirtualHidBus::Get().UnplugAll();
	return 0;
}
