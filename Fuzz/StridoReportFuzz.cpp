// The treadmill's reports as the input device pumps them to the message
// handler. The input is a script for a virtual treadmill, each entry led by
// one control byte:
//   0xFF          a read that fails
//   0xFE          a read that finds nothing pending
//   0xFD          once the reads before it are used up, the treadmill is
//                 unplugged and a new one plugged in, which gets the reads
//                 after it
//   any other C   a report of the next C % 72 bytes (fewer at the end)
// Every frame must send its three events, and their values must be the ones
// the bytes of the report read in that frame give (zeros for a frame without
// a valid report), with the treadmill's stall detection kept across frames
// and across the replugging.
#include "Containers/Ticker.h"
#include "GenericPlatform/GenericApplicationMessageHandler.h"
#include "StridoInputDevice.h"
#include "Windows/HidRawLibrary.h"
#include "Windows/VirtualHidBus.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <vector>

namespace
{
constexpr uint16 TreadmillVendorId = 0x3F5B;
constexpr uint16 TreadmillProductId = 0x0001;
constexpr uint8 ReadErrorByte = 0xFF;
constexpr uint8 NothingPendingByte = 0xFE;
constexpr uint8 ReplugByte = 0xFD;
// A little past the 65 bytes a read takes, so that longer reports are met.
constexpr int32 MaxReportLength = 72;
constexpr int32 ExtraFrames = 2;
// Frames a lost treadmill may take to be found again: the failed reads that
// count as a loss, then the retry timer.
constexpr int32 FramesToReconnect = 16;

[[noreturn]] void Fail(const char* What, int32 Frame)
{
	std::fprintf(stderr, "frame %d: %s\n", Frame, What);
	std::abort();
}

struct FEvents
{
	float Yaw = 0.f;
	float XAxis = 0.f;
	float YAxis = 0.f;
	int32 Count = 0;
};

class FRecordingHandler : public FGenericApplicationMessageHandler
{
public:
	bool OnControllerAnalog(FName KeyName, int32 ControllerId, float AnalogValue) override
	{
		++Events.Count;
		if (ControllerId != 0) { Fail("an event for another controller", -1); }
		if (KeyName == FStridoInputDevice::StridoYaw.GetFName()) { Events.Yaw = AnalogValue; }
		else if (KeyName == FStridoInputDevice::StridoXAxis.GetFName()) { Events.XAxis = AnalogValue; }
		else if (KeyName == FStridoInputDevice::StridoYAxis.GetFName()) { Events.YAxis = AnalogValue; }
		else { Fail("an event of an unknown key", -1); }
		return true;
	}

	FEvents Events;
};

// One scripted read as the fuzz input gives it.
struct FRead
{
	enum EKind { Report, Error, NothingPending } Kind = NothingPending;
	std::vector<uint8> Bytes;
};

// The reads one plugged-in treadmill is given.
using FReads = std::deque<FRead>;

std::vector<FReads> SplitIntoTreadmills(const uint8_t* Data, size_t Size)
{
	std::vector<FReads> Treadmills(1);
	size_t Offset = 0;
	while (Offset < Size)
	{
		const uint8 Control = Data[Offset++];
		if (Control == ReplugByte) { Treadmills.emplace_back(); }
		else if (Control == ReadErrorByte) { Treadmills.back().push_back(FRead{FRead::Error, {}}); }
		else if (Control == NothingPendingByte) { Treadmills.back().push_back(FRead{FRead::NothingPending, {}}); }
		else
		{
			const size_t Length = std::min<size_t>(Control % MaxReportLength, Size - Offset);
			Treadmills.back().push_back(FRead{FRead::Report, std::vector<uint8>(Data + Offset, Data + Offset + Length)});
			Offset += Length;
		}
	}
	return Treadmills;
}

TSharedRef<FVirtualHidDevice> PlugIn(const FReads& Reads)
{
	const TSharedRef<FVirtualHidDevice> Treadmill = FVirtualHidBus::Get().PlugIn(TreadmillVendorId, TreadmillProductId, 4);
	for (const FRead& Read : Reads)
	{
		if (Read.Kind == FRead::Error) { Treadmill->QueueReadError(); }
		else if (Read.Kind == FRead::NothingPending) { Treadmill->QueueNothingPending(); }
		else { Treadmill->QueueReport(Read.Bytes.data(), static_cast<int32>(Read.Bytes.size())); }
	}
	return Treadmill;
}

// What the treadmill's bytes stand for, worked out from the report layout
// alone: markers at bytes 0 and 2, little-endian sequence number at 5 and
// heading (single precision) at 13, axis bytes at 18 and 19 with 127 the
// centre, 0 full back, 255 full forward.
class FExpectedTreadmill
{
public:
	FEvents NextFrame(const FRead* Read)
	{
		FEvents Expected;
		if (!Read || Read->Kind != FRead::Report) { return Expected; }
		uint8 Bytes[FStridoReport::Size] = {};
		const size_t Length = std::min<size_t>(Read->Bytes.size(), FStridoReport::Size);
		if (Length > 0) { std::memcpy(Bytes, Read->Bytes.data(), Length); }
		if (Length < 20 || Bytes[0] != 0xEF || Bytes[2] != 0xA9) { return Expected; }

		History.push_back(LittleEndian(Bytes, 5));
		if (History.size() > 4) { History.pop_front(); }
		if (History.size() == 4) { bReceiving = !std::all_of(History.begin(), History.end(), [this](uint32 Number) { return Number == History[0]; }); }

		const uint32 HeadingBits = LittleEndian(Bytes, 13);
		float Heading = 0.f;
		std::memcpy(&Heading, &HeadingBits, sizeof(Heading));
		if (!std::isfinite(Heading)) { Heading = 0.f; }
		if (!bReceiving)
		{
			Expected.Yaw = Heading;
			return Expected;
		}
		Expected.Yaw = Heading > 360.f ? Heading - 360.f : (Heading < 0.f ? Heading + 360.f : Heading);
		Expected.XAxis = AxisOf(Bytes[18]);
		Expected.YAxis = -AxisOf(Bytes[19]);
		return Expected;
	}

private:
	static uint32 LittleEndian(const uint8* Bytes, int32 Offset)
	{
		return static_cast<uint32>(Bytes[Offset]) | static_cast<uint32>(Bytes[Offset + 1]) << 8 | static_cast<uint32>(Bytes[Offset + 2]) << 16 |
			static_cast<uint32>(Bytes[Offset + 3]) << 24;
	}

	static float AxisOf(uint8 Byte)
	{
		if (Byte == 127) { return 0.f; }
		return static_cast<float>(Byte) / 255.f * 2.f - 1.f;
	}

	std::deque<uint32> History;
	bool bReceiving = true;
};

bool Near(float Actual, float Expected)
{
	return std::fabs(Actual - Expected) <= 1e-5f * std::max(1.f, std::fabs(Expected));
}

void CheckFrame(const FEvents& Actual, const FEvents& Expected, int32 Frame)
{
	if (Actual.Count != 3) { Fail("the frame did not send exactly three events", Frame); }
	if (!Near(Actual.Yaw, Expected.Yaw) || !Near(Actual.XAxis, Expected.XAxis) || !Near(Actual.YAxis, Expected.YAxis))
	{
		std::fprintf(stderr, "sent yaw %g x %g y %g, the bytes give yaw %g x %g y %g\n", Actual.Yaw, Actual.XAxis, Actual.YAxis,
			Expected.Yaw, Expected.XAxis, Expected.YAxis);
		Fail("the sent values are not the report's", Frame);
	}
	if (std::fabs(Actual.XAxis) > 1.f || std::fabs(Actual.YAxis) > 1.f) { Fail("an axis outside -1..1", Frame); }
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
	std::vector<FReads> Treadmills = SplitIntoTreadmills(Data, Size);
	size_t NumReads = 0;
	for (const FReads& Reads : Treadmills) { NumReads += Reads.size(); }
	const int32 MaxFrames = static_cast<int32>(NumReads * 2 + Treadmills.size() * FramesToReconnect) + ExtraFrames;

	size_t Current = 0;
	TSharedRef<FVirtualHidDevice> Treadmill = PlugIn(Treadmills[Current]);
	{
		const TSharedRef<FRecordingHandler> Handler = MakeShared<FRecordingHandler>();
		FStridoInputDevice Device(Handler);
		if (!Device.IsDeviceFound()) { Fail("the virtual treadmill was not opened", 0); }
		FExpectedTreadmill Expected;
		int32 Frame = 0;
		int32 FramesAfterTheLastRead = 0;
		for (; Frame < MaxFrames && FramesAfterTheLastRead < ExtraFrames; ++Frame)
		{
			if (Treadmills[Current].empty() && Current + 1 < Treadmills.size())
			{
				Treadmill->Unplug();
				Treadmill = PlugIn(Treadmills[++Current]);
			}
			const int32 ReadsBefore = Treadmill->GetReadCount();
			Handler->Events = FEvents();
			Device.PumpTreadmillInput();

			// A read of the treadmill now plugged in takes its next scripted
			// read; a frame without one (disconnected, or reading the one
			// unplugged) sends what a frame without a report sends.
			const bool bRead = Treadmill->GetReadCount() > ReadsBefore;
			FReads& Reads = Treadmills[Current];
			const FRead* Read = bRead && !Reads.empty() ? &Reads.front() : nullptr;
			CheckFrame(Handler->Events, Expected.NextFrame(Read), Frame);
			if (Read) { Reads.pop_front(); }
			if (Reads.empty() && Current + 1 == Treadmills.size()) { ++FramesAfterTheLastRead; }
			FTicker::GetCoreTicker().Tick(0.5f);
		}
		if (!Treadmills[Current].empty() || Current + 1 != Treadmills.size()) { Fail("a replugged treadmill was not read again", Frame); }
	}
	FVirtualHidBus::Get().UnplugAll();
	return 0;
}
