/*
 * Tests the input device directly against a virtual HID bus: which interface it opens, how it
 * turns each report into three axis events, and how it counts steps, notices a loss and tries
 * again. A test plugs in a treadmill, calls MakeDevice, queues reports or errors, and each Pump
 * then handles one of them and returns the events of that frame. The order of plugging in and
 * making the device decides whether it opens at once or has to wait for the retry timer. The count
 * of failed reads is shared by all devices.
 */
#include "Containers/Ticker.h"
#include "InputCoreTypes.h"
#include "StridoTestSupport.h"

#include <limits>

using namespace StridoTest;

namespace
{
// The three events of one frame: heading, X, Y, all on controller 0.
void ExpectFrame(const TArray<FAnalogEvent>& Events, const float ExpectedYaw, const float ExpectedX, const float ExpectedY)
{
	// Ends the helper on a wrong number of events, before the fixed indexes below could reach past
	// the array.
	ASSERT_EQ(Events.Num(), 3);
	EXPECT_EQ(Events[0].Key, FName(u"StridoYaw"));
	EXPECT_EQ(Events[1].Key, FName(u"StridoXAxis"));
	EXPECT_EQ(Events[2].Key, FName(u"StridoYAxis"));
	for (const FAnalogEvent& Event : Events) { EXPECT_EQ(Event.ControllerId, 0); }
	EXPECT_FLOAT_EQ(Events[0].Value, ExpectedYaw);
	EXPECT_FLOAT_EQ(Events[1].Value, ExpectedX);
	EXPECT_FLOAT_EQ(Events[2].Value, ExpectedY);
}
}

class StridoInputDeviceTest : public FTreadmillTest
{
};

TEST_F(StridoInputDeviceTest, RegistersCategoryAndThreeFloatAxisKeys)
{
	MakeDevice();
	EXPECT_EQ(EKeys::GetMenuCategoryDisplayName(FName(u"Halvex")).ToString(), FString(u"Halvex"));
	// The text key and the namespace further down identify the names for translation, so they are
	// checked as well as the visible text.
	EXPECT_EQ(EKeys::GetMenuCategoryDisplayName(FName(u"Halvex")).GetKey(), FString(u"HalvexSubCategory"));
	EXPECT_EQ(EKeys::GetMenuCategoryPaletteIcon(FName(u"Halvex")), FName(u"GraphEditor.PadEvent_16x"));

	const struct
	{
		const TCHAR* Name;
		const TCHAR* DisplayName;
	} Keys[] = {{u"StridoXAxis", u"Strido X-Axis"}, {u"StridoYAxis", u"Strido Y-Axis"}, {u"StridoYaw", u"Strido Yaw"}};
	for (const auto& Key : Keys)
	{
		SCOPED_TRACE(FString(Key.Name).ToUtf8());
		const TSharedPtr<FKeyDetails> Details = EKeys::GetKeyDetails(FKey(Key.Name));
		ASSERT_NE(Details, nullptr);
		// Compared as a whole, so any flag besides FloatAxis fails too.
		EXPECT_EQ(Details->GetKeyFlags(), uint32(FKeyDetails::FloatAxis));
		EXPECT_EQ(Details->GetMenuCategory(), FName(u"Halvex"));
		// Equals respects case, whereas == on FString does not.
		EXPECT_TRUE(Details->GetDisplayName().ToString().Equals(Key.DisplayName));
		EXPECT_EQ(Details->GetDisplayName().GetNamespace(), FString(u"FStridoInputDevice"));
		EXPECT_TRUE(Details->GetDisplayName().GetKey().Equals(Key.Name));
	}
}

// Without a treadmill since creation a frame has no events at all. That differs from a lost
// treadmill, which goes on sending zeros.
TEST_F(StridoInputDeviceTest, SendsNothingBeforeTheFirstOpening)
{
	MakeDevice();
	EXPECT_FALSE(Device->IsDeviceFound());
	EXPECT_FALSE(Device->IsConnected());
	EXPECT_TRUE(Device->IsRetryTimerActive());
	EXPECT_EQ(Pump().Num(), 0);
}

TEST_F(StridoInputDeviceTest, OpensNonBlockingAndReadsWithTheFullBuffer)
{
	const TSharedRef<FVirtualHidDevice> Treadmill = PlugInTreadmill();
	MakeDevice();
	EXPECT_TRUE(Device->IsDeviceFound());
	EXPECT_TRUE(Device->IsConnected());
	EXPECT_FALSE(Device->IsRetryTimerActive());
	EXPECT_EQ(Treadmill->GetOpenHandleCount(), 1);
	// In blocking mode a read with nothing pending would hold up the whole frame.
	EXPECT_TRUE(Treadmill->IsNonBlocking());

	Pump();
	EXPECT_EQ(Treadmill->GetReadCount(), 1);
	EXPECT_EQ(Treadmill->GetLastReadLength(), SIZE_T(65));

	// Destroying the device must close its handle, or the count below would stay at 1.
	Device.reset();
	EXPECT_EQ(Treadmill->GetOpenHandleCount(), 0);
}

TEST_F(StridoInputDeviceTest, FrameWithoutValidReportSendsZeros)
{
	const TSharedRef<FVirtualHidDevice> Treadmill = PlugInTreadmill();
	MakeDevice();
	// The valid report comes first and fills all three values, so a later frame that used old data
	// would show 90 and 1 instead of zeros.
	Treadmill->QueueReport(MakeReport({.Heading = 90.f, .XAxis = 255, .YAxis = 0}));
	Treadmill->QueueNothingPending();
	Treadmill->QueueReport(MakeReport({.SequenceNumber = 2, .Heading = 90.f, .XAxis = 255, .SecondMarker = 0xA8}));
	FReportFields NoFirstMarker{.SequenceNumber = 3, .Heading = 90.f, .XAxis = 255};
	NoFirstMarker.FirstMarker = 0x00;
	Treadmill->QueueReport(MakeReport(NoFirstMarker));
	// Markers in place but cut short: the fields would be the last report's.
	const TArray<uint8> Full = MakeReport({.SequenceNumber = 4, .Heading = 90.f, .XAxis = 255});
	Treadmill->QueueReport(Full.GetData(), 10);

	ExpectFrame(Pump(), 90.f, 1.f, 1.f);
	// The names follow the order of the queue above, because each Pump takes the next entry.
	for (const TCHAR* Case : {u"nothing pending", u"wrong second marker", u"wrong first marker", u"short report"})
	{
		SCOPED_TRACE(FString(Case).ToUtf8());
		ExpectFrame(Pump(), 0.f, 0.f, 0.f);
	}
}

struct FHeadingCase
{
	const char* Name;
	float Sent;
	float Expected;
	// Lets the test framework print the case's name in place of its raw bytes.
	friend void PrintTo(const FHeadingCase& Case, std::ostream* Stream) { *Stream << Case.Name; }
};

class StridoHeadingTest : public FTreadmillTest, public ::testing::WithParamInterface<FHeadingCase>
{
};

// The axis bytes are left at MakeReport's defaults, which read as 0 on both axes.
TEST_P(StridoHeadingTest, CorrectedOnce)
{
	const TSharedRef<FVirtualHidDevice> Treadmill = PlugInTreadmill();
	MakeDevice();
	Treadmill->QueueReport(MakeReport({.Heading = GetParam().Sent}));
	ExpectFrame(Pump(), GetParam().Expected, 0.f, 0.f);
}

// One turn at most is added or taken away: 725 becomes 365 and -400 becomes -40, so a corrected
// heading can still lie outside 0 to 360. Only values above 360 are lowered, which is why exactly
// 360 stays.
INSTANTIATE_TEST_SUITE_P(Headings, StridoHeadingTest,
	::testing::Values(FHeadingCase{"Over360", 370.f, 10.f}, FHeadingCase{"Negative", -10.f, 350.f}, FHeadingCase{"TwoTurns", 725.f, 365.f},
		FHeadingCase{"MoreThanATurnNegative", -400.f, -40.f}, FHeadingCase{"Exactly360", 360.f, 360.f}, FHeadingCase{"Zero", 0.f, 0.f}),
	[](const ::testing::TestParamInfo<FHeadingCase>& Info) { return std::string(Info.param.Name); });

// A heading that is not a finite number is replaced on its own; the X axis of the same report
// still arrives as 1.
TEST_F(StridoInputDeviceTest, NonFiniteHeadingIsSentAsZero)
{
	const TSharedRef<FVirtualHidDevice> Treadmill = PlugInTreadmill();
	MakeDevice();
	int32 Sequence = 1;
	for (const float Heading : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()})
	{
		Treadmill->QueueReport(MakeReport({.SequenceNumber = Sequence++, .Heading = Heading, .XAxis = 255}));
		ExpectFrame(Pump(), 0.f, 1.f, 0.f);
	}
}

struct FAxisCase
{
	uint8 Byte;
	float Expected;
	// The cast makes the byte print as a number; a uint8 would go to the stream as a character.
	friend void PrintTo(const FAxisCase& Case, std::ostream* Stream) { *Stream << "byte " << int(Case.Byte); }
};

class StridoAxisTest : public FTreadmillTest, public ::testing::WithParamInterface<FAxisCase>
{
};

// Exact single-precision values: content compares them.
TEST_P(StridoAxisTest, ScaledInSinglePrecisionWithYNegated)
{
	const TSharedRef<FVirtualHidDevice> Treadmill = PlugInTreadmill();
	MakeDevice();
	Treadmill->QueueReport(MakeReport({.XAxis = GetParam().Byte, .YAxis = GetParam().Byte}));
	const TArray<FAnalogEvent> Events = Pump();
	ASSERT_EQ(Events.Num(), 3);
	// An exact comparison, unlike the tolerant one in ExpectFrame.
	EXPECT_EQ(Events[1].Value, GetParam().Expected);
	// Both axes carry the same byte, so Y must be the exact negative of X. For byte 127 this
	// expects -0, which compares equal to 0.
	EXPECT_EQ(Events[2].Value, -GetParam().Expected);
}

// The values follow 2 * byte / 255 - 1: byte 126 gives -3/255 and byte 128 gives 1/255. Byte 127
// is the exception, since the formula would give -1/255 but exactly 0 is expected. The last digits
// carry single-precision rounding: 1/255 is 0.0039215686, yet 0.003921628 is expected, so
// rearranging the arithmetic can break these cases.
INSTANTIATE_TEST_SUITE_P(Bytes, StridoAxisTest,
	::testing::Values(FAxisCase{0, -1.f}, FAxisCase{1, -0.99215686f}, FAxisCase{126, -0.011764646f}, FAxisCase{127, 0.f}, FAxisCase{128, 0.003921628f},
		FAxisCase{254, 0.99215698f}, FAxisCase{255, 1.f}),
	[](const ::testing::TestParamInfo<FAxisCase>& Info) { return "Byte" + std::to_string(Info.param.Byte); });

TEST_F(StridoInputDeviceTest, StandingSequenceNumberZeroesAxesAndFreezesSteps)
{
	const TSharedRef<FVirtualHidDevice> Treadmill = PlugInTreadmill();
	MakeDevice();
	// Three reports with the same number still count as live: the counter goes 10, 11, 12, which
	// makes 2 steps, and 370 is corrected to 10.
	for (int32 Report = 0; Report < 3; ++Report)
	{
		Treadmill->QueueReport(MakeReport({.SequenceNumber = 7, .StepCounter = 10 + Report, .Heading = 370.f, .XAxis = 255}));
		ExpectFrame(Pump(), 10.f, 1.f, 0.f);
	}
	EXPECT_EQ(Device->GetStepCount(), 2);

	// The fourth equal number: stalled. The heading still comes, uncorrected.
	Treadmill->QueueReport(MakeReport({.SequenceNumber = 7, .StepCounter = 20, .Heading = 370.f, .XAxis = 255}));
	ExpectFrame(Pump(), 370.f, 0.f, 0.f);
	EXPECT_EQ(Device->GetStepCount(), 2);

	// A new number ends the stall at once. The base of 10 was kept through it, so the count jumps
	// to 21 - 10 = 11 and includes the steps held back.
	Treadmill->QueueReport(MakeReport({.SequenceNumber = 8, .StepCounter = 21, .Heading = 370.f, .XAxis = 255}));
	ExpectFrame(Pump(), 10.f, 1.f, 0.f);
	EXPECT_EQ(Device->GetStepCount(), 11);
}

TEST_F(StridoInputDeviceTest, StepCountRebasesOnTheNextLiveReportAfterAReset)
{
	const TSharedRef<FVirtualHidDevice> Treadmill = PlugInTreadmill();
	MakeDevice();
	int32 Sequence = 1;
	// Sends one live report with a fresh sequence number and returns the count after it.
	const auto SendSteps = [&](const int32 Counter) {
		Treadmill->QueueReport(MakeReport({.SequenceNumber = Sequence++, .StepCounter = Counter}));
		Pump();
		return Device->GetStepCount();
	};
	EXPECT_EQ(SendSteps(100), 0);
	EXPECT_EQ(SendSteps(105), 5);
	// The reset only takes effect with the next report: 110 becomes the base, 112 gives 2, and 95
	// gives 95 - 110 = -15.
	Device->ResetStepCount();
	EXPECT_EQ(SendSteps(110), 0);
	EXPECT_EQ(SendSteps(112), 2);
	EXPECT_EQ(SendSteps(95), -15) << "a counter that goes back gives a negative count";
	// The counter wraps: the difference is still the steps walked.
	Device->ResetStepCount();
	EXPECT_EQ(SendSteps(std::numeric_limits<int32>::max()), 0);
	// One step leads from the largest value to the smallest and two more to min + 2, so the count
	// is 3.
	EXPECT_EQ(SendSteps(std::numeric_limits<int32>::min() + 2), 3);
}

TEST_F(StridoInputDeviceTest, TenthFailureSinceTheCounterResetMarksTheTreadmillLost)
{
	const TSharedRef<FVirtualHidDevice> Treadmill = PlugInTreadmill();
	MakeDevice();
	// Nine errors, two good reads and a last error: the failures need not follow each other to add
	// up to ten.
	for (int32 Failure = 0; Failure < 9; ++Failure) { Treadmill->QueueReadError(); }
	Treadmill->QueueReport(MakeReport({.SequenceNumber = 1, .XAxis = 255}));
	Treadmill->QueueReport(MakeReport({.SequenceNumber = 2, .XAxis = 255}));
	Treadmill->QueueReadError();

	for (int32 Failure = 0; Failure < 9; ++Failure) { ExpectFrame(Pump(), 0.f, 0.f, 0.f); }
	EXPECT_EQ(FStridoInputDevice::GetFailedReadCount(), 9);
	ExpectFrame(Pump(), 0.f, 1.f, 0.f);
	ExpectFrame(Pump(), 0.f, 1.f, 0.f);
	EXPECT_EQ(FStridoInputDevice::GetFailedReadCount(), 9) << "good reads do not reset the counter";
	EXPECT_TRUE(Device->IsConnected());

	// The tenth failure still sends its frame of zeros. In the same call the handle is closed, the
	// counter goes back to 0 and the retry timer starts again.
	ExpectFrame(Pump(), 0.f, 0.f, 0.f);
	EXPECT_FALSE(Device->IsConnected());
	EXPECT_EQ(Treadmill->GetOpenHandleCount(), 0);
	EXPECT_EQ(FStridoInputDevice::GetFailedReadCount(), 0);
	EXPECT_TRUE(Device->IsRetryTimerActive());

	// Lost: still found, zeros every frame, no more reads.
	const int32 ReadsBefore = Treadmill->GetReadCount();
	EXPECT_TRUE(Device->IsDeviceFound());
	ExpectFrame(Pump(), 0.f, 0.f, 0.f);
	EXPECT_EQ(Treadmill->GetReadCount(), ReadsBefore);
}

// The counter is static, so nine failures of one device carry over to the next one made.
TEST_F(StridoInputDeviceTest, FailureCountIsSharedByEveryDevice)
{
	const TSharedRef<FVirtualHidDevice> Treadmill = PlugInTreadmill();
	MakeDevice();
	for (int32 Failure = 0; Failure < 9; ++Failure)
	{
		Treadmill->QueueReadError();
		Pump();
	}
	ASSERT_TRUE(Device->IsConnected());
	// Another device's first failure is the tenth.
	MakeDevice();
	Treadmill->QueueReadError();
	Pump();
	EXPECT_FALSE(Device->IsConnected());
}

// ExpectedIndex is a position in Paths, which is also the order of plugging in.
struct FPathCase
{
	const char* Name;
	TArray<FString> Paths;
	int32 ExpectedIndex;
	friend void PrintTo(const FPathCase& Case, std::ostream* Stream) { *Stream << Case.Name; }
};

class StridoPathTest : public FTreadmillTest, public ::testing::WithParamInterface<FPathCase>
{
};

// Devices are plugged in the listed order; the expected one is the one
// that gets opened (-1: none).
TEST_P(StridoPathTest, OpensTheMatchingInterface)
{
	TArray<TSharedRef<FVirtualHidDevice>> Plugged;
	// Every device gets the same vendor and product numbers here, so only the text of the path can
	// decide which one is opened.
	for (const FString& Path : GetParam().Paths) { Plugged.Add(FVirtualHidBus::Get().PlugIn(TreadmillVendorId, TreadmillProductId, 1, Path)); }
	MakeDevice();
	EXPECT_EQ(Device->IsDeviceFound(), GetParam().ExpectedIndex >= 0);
	for (int32 Index = 0; Index < Plugged.Num(); ++Index)
	{
		// Checks the others too: an interface that was tried and passed over must not be left
		// open.
		EXPECT_EQ(Plugged[Index]->GetOpenHandleCount(), Index == GetParam().ExpectedIndex ? 1 : 0) << "device " << Index;
	}
}

// Matching ignores case. Interface mi_04 wins over mi_00 even when it is listed later, mi_00 is
// the fallback, and mi_01 or mi_02 is not accepted. In FirstOfMany the vendor fits but the product
// is pid_0002, and it is still opened ahead of pid_0001: the product number does not take part in
// the choice, and the first match wins.
INSTANTIATE_TEST_SUITE_P(Paths, StridoPathTest,
	::testing::Values(FPathCase{"NoDevices", {}, -1},
		FPathCase{"UpperCase", {FString(u"\\\\?\\HID#VID_3F5B&PID_0001&MI_04#7&1&0&0000#{4d1e55b2-f16f-11cf-88cb-001111000030}")}, 0},
		FPathCase{"PrefersInterface4", {FString(u"\\\\?\\hid#vid_3f5b&pid_0001&mi_00#a"), FString(u"\\\\?\\hid#vid_3f5b&pid_0001&mi_04#b")}, 1},
		FPathCase{"FallsBackToInterface0", {FString(u"\\\\?\\hid#vid_3f5b&pid_0001&mi_01#a"), FString(u"\\\\?\\hid#vid_3f5b&pid_0001&mi_00#b")}, 1},
		FPathCase{"OtherVendorIgnored", {FString(u"\\\\?\\hid#vid_046d&pid_0001&mi_04#a"), FString(u"\\\\?\\hid#vid_3f5b&pid_0001&mi_02#b")}, -1},
		FPathCase{"FirstOfMany", {FString(u"\\\\?\\hid#vid_046d&pid_c077#a"), FString(u"\\\\?\\hid#vid_3f5b&pid_0002&mi_04#b"),
								  FString(u"\\\\?\\hid#vid_3f5b&pid_0001&mi_04#c")}, 1}),
	[](const ::testing::TestParamInfo<FPathCase>& Info) { return std::string(Info.param.Name); });

class StridoRetryTest : public FTreadmillTest
{
protected:
	// Moves the process-wide ticker on by half a second, which makes one call of the retry timer
	// in these tests.
	void TickRetryTimer() { FTicker::GetCoreTicker().Tick(0.5f); }
};

TEST_F(StridoRetryTest, ThreeTimedAttemptsThenTheTimerRemovesItself)
{
	MakeDevice();
	ASSERT_TRUE(Device->IsRetryTimerActive());
	for (int32 Attempt = 1; Attempt <= 3; ++Attempt)
	{
		TickRetryTimer();
		EXPECT_EQ(Device->GetRetryCount(), Attempt);
		EXPECT_TRUE(Device->IsRetryTimerActive());
	}
	// The fourth call makes no attempt; it only takes the timer off, so the retry count stays at
	// 3.
	TickRetryTimer();
	EXPECT_FALSE(Device->IsRetryTimerActive());

	// Nothing more comes from the timer, even with a treadmill there now.
	PlugInTreadmill();
	TickRetryTimer();
	TickRetryTimer();
	EXPECT_FALSE(Device->IsConnected());
	EXPECT_EQ(Device->GetRetryCount(), 3);
}

// The first attempt fails and counts 1; the second finds the treadmill, opens it and sets the
// count back to 0.
TEST_F(StridoRetryTest, TimedAttemptThatOpensResetsTheCountAndEndsTheTimer)
{
	MakeDevice();
	TickRetryTimer();
	PlugInTreadmill();
	TickRetryTimer();
	EXPECT_TRUE(Device->IsConnected());
	EXPECT_EQ(Device->GetRetryCount(), 0);
	EXPECT_TRUE(Device->IsRetryTimerActive()) << "leaves on its next call";
	TickRetryTimer();
	EXPECT_FALSE(Device->IsRetryTimerActive());
}

// Steps before the loss are 58 - 50 = 8. The first report after reopening sets a new base, so 900
// reads as 0 and not as 850 more steps.
TEST_F(StridoRetryTest, LostTreadmillIsFoundAgainAndRebasesItsSteps)
{
	const TSharedRef<FVirtualHidDevice> First = PlugInTreadmill();
	MakeDevice();
	First->QueueReport(MakeReport({.SequenceNumber = 1, .StepCounter = 50}));
	First->QueueReport(MakeReport({.SequenceNumber = 2, .StepCounter = 58}));
	Pump();
	Pump();
	EXPECT_EQ(Device->GetStepCount(), 8);

	First->Unplug();
	// Ten failed reads are needed before the device gives up its handle and starts looking again.
	for (int32 Failure = 0; Failure < 10; ++Failure) { Pump(); }
	ASSERT_FALSE(Device->IsConnected());

	const TSharedRef<FVirtualHidDevice> Second = PlugInTreadmill();
	TickRetryTimer();
	EXPECT_TRUE(Device->IsConnected());
	Second->QueueReport(MakeReport({.SequenceNumber = 3, .StepCounter = 900, .XAxis = 255}));
	ExpectFrame(Pump(), 0.f, 1.f, 0.f);
	EXPECT_EQ(Device->GetStepCount(), 0);
}

TEST_F(StridoRetryTest, DestroyedDeviceLeavesTheTicker)
{
	MakeDevice();
	ASSERT_TRUE(Device->IsRetryTimerActive());
	Device.reset();
	// There is nothing to compare afterwards: the test passes if this tick does not call into the
	// destroyed device.
	TickRetryTimer();
}

TEST_F(StridoInputDeviceTest, NewMessageHandlerReceivesLaterEvents)
{
	const TSharedRef<FVirtualHidDevice> Treadmill = PlugInTreadmill();
	MakeDevice();
	const TSharedRef<FRecordingHandler> Other = MakeShared<FRecordingHandler>();
	Device->SetMessageHandler(Other);
	// No report is queued, so the three events are a frame of zeros; what counts is that they
	// reach the new handler alone.
	Device->SendControllerEvents();
	EXPECT_EQ(Handler->Events.Num(), 0);
	EXPECT_EQ(Other->Events.Num(), 3);
}
