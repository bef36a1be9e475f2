/*
 * Finds the treadmill through hidapi, turns its reports into heading, axes and step count, and
 * sends these to the engine. Each poll clears the frame's values, reads a report, applies it if
 * valid and sends the result, so the early exits after the clearing send zeros. Device is null
 * whenever bDisconnected is true, and the pump relies on that pairing. Opening, loss and retry
 * share RetryCount and the ticker flag, which keep the timer and device-change notifications from
 * searching at the same time.
 */
#include "StridoInputDevice.h"

#include <cmath>

#define LOCTEXT_NAMESPACE "FStridoInputDevice"

const FName FStridoInputDevice::HalvexCategory(u"Halvex", FNAME_Add);
const FKey FStridoInputDevice::StridoXAxis(u"StridoXAxis");
const FKey FStridoInputDevice::StridoYAxis(u"StridoYAxis");
const FKey FStridoInputDevice::StridoYaw(u"StridoYaw");

int32 FStridoInputDevice::FailedReadCount = 0;

namespace
{
constexpr const char* VendorFragment = "vid_3f5b";
constexpr const char* PreferredInterface = "mi_04";
constexpr const char* FallbackInterface = "mi_00";
constexpr float RetryDelaySeconds = 0.5f;
constexpr uint8 AxisCentreByte = 127;
// The single-precision value nearest to 1/255.
constexpr float AxisByteScale = 1.0f / 255.0f;

// A byte of 0..255 onto -1..1, in single precision and in this order of
// operations (multiply, double, subtract): content compares the exact values
// it gets. The centre byte reads exactly 0.
float ScaleAxisByte(const uint8 Byte)
{
	// The formula would give about -0.004 for 127, a slight drift at rest; 128 is the first byte
	// above zero, at about 0.004.
	if (Byte == AxisCentreByte) { return 0.f; }
	if (Byte == 0) { return -1.f; }
	float Value = static_cast<float>(Byte);
	Value = Value * AxisByteScale;
	Value = Value * 2.f;
	Value = Value - 1.f;
	return Value;
}

// One turn's correction toward 0..360, applied once: a heading further off
// keeps the rest (725 becomes 365).
float CorrectHeading(const float Heading)
{
	if (Heading > 360.f) { return Heading - 360.f; }
	if (Heading < 0.f) { return Heading + 360.f; }
	return Heading;
}
}

FStridoInputDevice::FStridoInputDevice(const TSharedRef<FGenericApplicationMessageHandler>& InMessageHandler)
	: MessageHandler(InMessageHandler)
{
	RegisterStridoKeys();
	InitDevice();
}

FStridoInputDevice::~FStridoInputDevice()
{
	// The timer calls back into this object, so it must not outlive it.
	if (bRetryTickerActive) { UnregisterRetryTicker(); }
	if (Device)
	{
		hid_close(Device);
		Device = nullptr;
		hid_exit();
	}
}

void FStridoInputDevice::RegisterStridoKeys()
{
	EKeys::AddMenuCategoryDisplayInfo(HalvexCategory, LOCTEXT("HalvexSubCategory", "Halvex"), FName(u"GraphEditor.PadEvent_16x"));
	EKeys::AddKey(FKeyDetails(StridoXAxis, LOCTEXT("StridoXAxis", "Strido X-Axis"), FKeyDetails::FloatAxis, HalvexCategory));
	EKeys::AddKey(FKeyDetails(StridoYAxis, LOCTEXT("StridoYAxis", "Strido Y-Axis"), FKeyDetails::FloatAxis, HalvexCategory));
	EKeys::AddKey(FKeyDetails(StridoYaw, LOCTEXT("StridoYaw", "Strido Yaw"), FKeyDetails::FloatAxis, HalvexCategory));
}

void FStridoInputDevice::SetInputMessageHandler(const TSharedRef<FGenericApplicationMessageHandler>& InMessageHandler)
{
	MessageHandler = InMessageHandler;
}

hid_device_info* FStridoInputDevice::MatchDevicePath(hid_device_info* List, const char* Token)
{
	for (hid_device_info* Entry = List; Entry != nullptr; Entry = Entry->next)
	{
		if (!Entry->path) { continue; }
		const FString Path(Entry->path);
		if (Path.Contains(FString(VendorFragment)) && Path.Contains(FString(Token))) { return Entry; }
	}
	return nullptr;
}

void FStridoInputDevice::InitDevice()
{
	bInitInProgress = true;

	hid_device_info* List = hid_enumerate(0, 0);
	if (!List)
	{
		// The next hid_enumerate initialises hidapi again, so a later attempt still works.
		hid_exit();
		EndFailedAttempt();
		return;
	}

	hid_device_info* Match = MatchDevicePath(List, PreferredInterface);
	if (!Match)
	{
		// The second list may come back null; MatchDevicePath then finds nothing and the attempt
		// fails below.
		hid_free_enumeration(List);
		List = hid_enumerate(0, 0);
		Match = MatchDevicePath(List, FallbackInterface);
	}
	if (!Match)
	{
		hid_free_enumeration(List);
		EndFailedAttempt();
		return;
	}

	// Match points into List, so its path has to be used before the list is freed.
	Device = hid_open_path(Match->path);
	hid_free_enumeration(List);
	if (!Device)
	{
		EndFailedAttempt();
		return;
	}

	// With nothing waiting, hid_read now returns 0 at once instead of holding up the frame.
	hid_set_nonblocking(Device, 1);
	bResetStepCount = true;
	bDeviceFound = true;
	bDisconnected = false;
	bInitInProgress = false;
	// The next loss gets its full set of timed attempts; a ticker still running sees the open
	// device on its next call and removes itself.
	RetryCount = 0;
}

void FStridoInputDevice::HandleDeviceChange()
{
	if (!bInitInProgress && bDisconnected && RetryCount >= MaxTimedAttempts) { InitDevice(); }
}

void FStridoInputDevice::EndFailedAttempt()
{
	bInitInProgress = false;
	// A second ticker would overwrite the handle of the first, which could then no longer be
	// removed.
	if (!bRetryTickerActive) { RegisterRetryTicker(); }
}

void FStridoInputDevice::RegisterRetryTicker()
{
	RetryTickerHandle = FTicker::GetCoreTicker().AddTicker(FTickerDelegate::CreateRaw(this, &FStridoInputDevice::RetryInitTick), RetryDelaySeconds);
	bRetryTickerActive = true;
}

void FStridoInputDevice::UnregisterRetryTicker()
{
	FTicker::GetCoreTicker().RemoveTicker(RetryTickerHandle);
	RetryTickerHandle.Reset();
	bRetryTickerActive = false;
}

bool FStridoInputDevice::RetryInitTick(float DeltaTime)
{
	// If the treadmill is absent from the start, the constructor's attempt leaves RetryCount at 0,
	// the calls at about 0.5, 1.0 and 1.5 seconds make attempts 1 to 3, and the one at 2.0 seconds
	// removes the ticker.
	if (bDisconnected && RetryCount < MaxTimedAttempts)
	{
		if (!bInitInProgress)
		{
			// Counted before the attempt, because a successful InitDevice sets RetryCount back to
			// 0.
			++RetryCount;
			InitDevice();
		}
	}
	else
	{
		UnregisterRetryTicker();
	}
	// Removal is explicit above, so the ticker is never asked to drop a
	// handle this object still thinks it holds.
	return true;
}

void FStridoInputDevice::PumpTreadmillInput()
{
	if (!bDeviceFound) { return; }

	// StepCount is left out of the clearing: it is a running total and holds through frames
	// without a report.
	XAxis = 0.f;
	YAxis = 0.f;
	Yaw = 0.f;
	Report[0] = 0;

	// bDeviceFound stays true after a loss, so this test is what keeps the null Device from
	// reaching hid_read.
	if (bDisconnected)
	{
		SendEvents();
		return;
	}

	const int32 BytesRead = hid_read(Device, Report, FStridoReport::Size);
	if (BytesRead < 0)
	{
		HandleFailedRead();
		return;
	}

	if (!FStridoReport::HasMarkers(Report) || BytesRead < FStridoReport::MinimumSize)
	{
		SendEvents();
		return;
	}

	ApplyReport(FStridoReport::Decode(Report));
	SendEvents();
}

void FStridoInputDevice::HandleFailedRead()
{
	++FailedReadCount;
	SendEvents();
	// Failures 1 to 9 leave the device open for another read next frame; the tenth closes it and
	// starts the search.
	if (FailedReadCount < MaxFailedReads) { return; }

	FailedReadCount = 0;
	bDisconnected = true;
	hid_close(Device);
	Device = nullptr;
	if (!bRetryTickerActive) { RegisterRetryTicker(); }
}

// Updates bReceivingData from the last four sequence numbers. 7, 7, 7, 7 means stalled, and a
// following 8 makes the window 7, 7, 7, 8, live again at once. Until four reports have come, the
// flag keeps its initial true.
void FStridoInputDevice::RecordSequenceNumber(const int32 SequenceNumber)
{
	if (SequenceCount < StallWindow)
	{
		SequenceHistory[SequenceCount] = SequenceNumber;
		++SequenceCount;
	}
	else
	{
		for (int32 Index = 1; Index < StallWindow; ++Index) { SequenceHistory[Index - 1] = SequenceHistory[Index]; }
		SequenceHistory[StallWindow - 1] = SequenceNumber;
	}
	if (SequenceCount == StallWindow)
	{
		bool bAllEqual = true;
		for (int32 Index = 1; Index < StallWindow; ++Index) { bAllEqual = bAllEqual && SequenceHistory[Index] == SequenceHistory[0]; }
		bReceivingData = !bAllEqual;
	}
}

void FStridoInputDevice::ApplyReport(const FStridoReport& Decoded)
{
	RawYaw = Decoded.Heading;
	RecordSequenceNumber(Decoded.SequenceNumber);

	// The sequence number is recorded first, so this report already counts in the liveness test.
	// During a stall the reset stays pending.
	if (bResetStepCount && bReceivingData)
	{
		StepBase = Decoded.StepCounter;
		StepCount = 0;
		bResetStepCount = false;
	}

	// A non-finite heading would spread through every movement direction
	// computed from it; it is sent as a frame without a heading is, 0.
	Yaw = std::isfinite(RawYaw) ? RawYaw : 0.f;

	// A stalled report leaves the axes at the pump's zeros and StepCount at its last value, while
	// Yaw goes out uncorrected: -10 is sent as -10, where a live report sends 350.
	if (!bReceivingData) { return; }

	// The counter may wrap; the difference is taken modulo 2^32 as the
	// treadmill's own 32-bit arithmetic does.
	StepCount = static_cast<int32>(static_cast<uint32>(Decoded.StepCounter) - static_cast<uint32>(StepBase));
	XAxis = ScaleAxisByte(Decoded.XAxis);
	// The Y axis is inverted: byte 0 sends 1, and bytes above 127 send negative values.
	YAxis = -ScaleAxisByte(Decoded.YAxis);
	Yaw = CorrectHeading(Yaw);
}

void FStridoInputDevice::SendEvents() const
{
	constexpr int32 ControllerId = 0;
	MessageHandler->OnControllerAnalog(StridoYaw.GetFName(), ControllerId, Yaw);
	MessageHandler->OnControllerAnalog(StridoXAxis.GetFName(), ControllerId, XAxis);
	MessageHandler->OnControllerAnalog(StridoYAxis.GetFName(), ControllerId, YAxis);
}

#undef LOCTEXT_NAMESPACE
