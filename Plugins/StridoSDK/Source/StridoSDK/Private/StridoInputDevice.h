#pragma once

#include "Containers/Ticker.h"
#include "CoreMinimal.h"
#include "IInputDevice.h"
#include "InputCoreTypes.h"
#include "StridoReport.h"

#include <hidapi/hidapi.h>

// The treadmill as an engine input device. It finds the treadmill among the
// HID interfaces, reads at most one report per polled frame without waiting,
// and sends its heading and two axes as the analog keys StridoYaw,
// StridoXAxis and StridoYAxis of controller 0. A stalled treadmill (its
// sequence number standing still) sends zero axes; repeated read failures
// count as a loss, after which it is looked for again on a half-second timer
// and, through the module, after device-change notifications.
//
// Game thread only: construction in the engine's first device poll, the pump
// in every poll, the retry timer in the core ticker.
class FStridoInputDevice : public IInputDevice
{
public:
	static const FName HalvexCategory;
	static const FKey StridoXAxis;
	static const FKey StridoYAxis;
	static const FKey StridoYaw;

	// Timed discovery attempts after which only device-change notifications
	// start new ones.
	static constexpr int32 MaxTimedAttempts = 3;

	// The treadmill counts as stalled once this many reports in a row carry
	// the same sequence number.
	static constexpr int32 StallWindow = 4;

	// Registers the keys and makes one discovery attempt; when that fails the
	// retry timer takes over.
	explicit FStridoInputDevice(const TSharedRef<FGenericApplicationMessageHandler>& InMessageHandler);
	~FStridoInputDevice() override;
	FStridoInputDevice(const FStridoInputDevice&) = delete;
	FStridoInputDevice& operator=(const FStridoInputDevice&) = delete;

	void Tick(float DeltaTime) override {}
	void SendControllerEvents() override { PumpTreadmillInput(); }
	void SetMessageHandler(const TSharedRef<FGenericApplicationMessageHandler>& InMessageHandler) override { SetInputMessageHandler(InMessageHandler); }
	bool Exec(UWorld* InWorld, const TCHAR* Cmd, FOutputDevice& Ar) override { return false; }
	void SetChannelValue(int32 ControllerId, FForceFeedbackChannelType ChannelType, float Value) override {}
	void SetChannelValues(int32 ControllerId, const FForceFeedbackValues& Values) override {}
	IHapticDevice* GetHapticDevice() override { return nullptr; }
	bool IsGamepadAttached() const override { return false; }

	// The per-frame pump: nothing until the treadmill has been opened once,
	// then the three events every call, zeros when no valid report came.
	// Allocates nothing.
	void PumpTreadmillInput();

	void SetInputMessageHandler(const TSharedRef<FGenericApplicationMessageHandler>& InMessageHandler);

	// A device-change notification: one discovery attempt, but only for a
	// lost treadmill whose timed attempts are used up (until then the timer
	// makes them).
	void HandleDeviceChange();

	// The values the last pumped frame sent.
	float GetXAxis() const { return XAxis; }
	float GetYAxis() const { return YAxis; }
	float GetYaw() const { return Yaw; }
	// Steps since the last reset; negative when the treadmill's counter went back.
	int32 GetStepCount() const { return StepCount; }
	// The step count starts again from 0 on the treadmill's next live report.
	void ResetStepCount() { bResetStepCount = true; }

	// Opened at least once; never cleared while the object lives.
	bool IsDeviceFound() const { return bDeviceFound; }
	// Open now: false before the first opening and after a loss.
	bool IsConnected() const { return !bDisconnected; }
	bool IsRetryTimerActive() const { return bRetryTickerActive; }
	// Timed attempts since the last successful opening.
	int32 GetRetryCount() const { return RetryCount; }

	// Failed reads of every device together. It goes back to 0 only when it
	// reaches a device's MaxFailedReads: good reads and reconnections leave
	// it where it is, so scattered failures add up to a loss in the end.
	static int32 GetFailedReadCount() { return FailedReadCount; }
	// Starts the shared count from 0 (a test or fuzz run of its own).
	static void ResetFailedReadCount() { FailedReadCount = 0; }

private:
	static int32 FailedReadCount;

	static void RegisterStridoKeys();

	// One discovery attempt: the treadmill's interface 4 ("mi_04"), else its
	// interface 0 ("mi_00"). The members tell the outcome; a failure arms
	// the retry timer.
	void InitDevice();

	// The first entry of List whose path, ignoring case, holds both the
	// treadmill's vendor fragment and Token; null when none does.
	static hid_device_info* MatchDevicePath(hid_device_info* List, const char* Token);

	// The retry timer: one timed attempt per call while disconnected, at most
	// three since the last opening, then it removes itself.
	bool RetryInitTick(float DeltaTime);

	void EndFailedAttempt();
	void RegisterRetryTicker();
	void UnregisterRetryTicker();
	void HandleFailedRead();
	void ApplyReport(const FStridoReport& Decoded);
	void RecordSequenceNumber(int32 SequenceNumber);
	void SendEvents() const;

	// Heading of the last valid report, before any correction.
	float RawYaw = 0.f;
	bool bDeviceFound = false;
	uint8 Report[FStridoReport::Size] = {};
	int32 SequenceCount = 0;
	// The last sequence numbers, oldest first.
	int32 SequenceHistory[StallWindow] = {};
	bool bReceivingData = true;
	float XAxis = 0.f;
	float YAxis = 0.f;
	float Yaw = 0.f;
	int32 StepCount = 0;
	int32 StepBase = 0;
	// Rebase the step count on the next live report.
	bool bResetStepCount = true;
	hid_device* Device = nullptr;
	bool bDisconnected = true;
	bool bInitInProgress = false;
	int32 MaxFailedReads = 10;
	int32 RetryCount = 0;
	bool bRetryTickerActive = false;
	TSharedRef<FGenericApplicationMessageHandler> MessageHandler;
	FDelegateHandle RetryTickerHandle;
};
