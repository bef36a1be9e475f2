#include "Containers/Ticker.h"

#include <gtest/gtest.h>

// Each test ticks a ticker of its own; the core ticker is the same class.
class TickerTest : public ::testing::Test
{
protected:
	// Ticks Count frames of DeltaTime and answers, per frame, whether Calls grew.
	std::string TickFrames(int32 Count, float DeltaTime, const int32& Calls)
	{
		std::string Pattern;
		for (int32 Frame = 0; Frame < Count; ++Frame)
		{
			const int32 Before = Calls;
			Ticker.Tick(DeltaTime);
			Pattern += Calls > Before ? 'x' : '.';
		}
		return Pattern;
	}

	FTicker Ticker;
};

TEST_F(TickerTest, NoDelayRunsEveryTickWhileItAnswersTrue)
{
	int32 Calls = 0;
	TArray<float> Seen;
	Ticker.AddTicker(FTickerDelegate::CreateLambda([&](float DeltaTime) {
		Seen.Add(DeltaTime);
		return ++Calls < 3;
	}));
	EXPECT_EQ(TickFrames(5, 0.25f, Calls), "xxx..");
	EXPECT_EQ(Seen, (TArray<float>{0.25f, 0.25f, 0.25f}));
}

TEST_F(TickerTest, DelayRunsOncePerElapsedPeriod)
{
	int32 Calls = 0;
	TArray<float> Seen;
	Ticker.AddTicker(FTickerDelegate::CreateLambda([&](float DeltaTime) {
		Seen.Add(DeltaTime);
		++Calls;
		return true;
	}), 0.5f);
	EXPECT_EQ(TickFrames(8, 0.25f, Calls), ".x.x.x.x");
	EXPECT_EQ(Seen, (TArray<float>{0.5f, 0.5f, 0.5f, 0.5f}));

	// Frame times that only add up to the period in float still count as due.
	EXPECT_EQ(TickFrames(10, 0.1f, Calls), "....x....x");
	// A long frame calls once; the period starts again from that call.
	EXPECT_EQ(TickFrames(3, 2.f, Calls), "xxx");
}

TEST_F(TickerTest, RemoveFromInsideTheCallback)
{
	int32 SelfCalls = 0;
	int32 OtherCalls = 0;
	FDelegateHandle SelfHandle;
	FDelegateHandle OtherHandle;
	SelfHandle = Ticker.AddTicker(FTickerDelegate::CreateLambda([&](float) {
		++SelfCalls;
		Ticker.RemoveTicker(SelfHandle);
		Ticker.RemoveTicker(OtherHandle);
		return true;
	}));
	OtherHandle = Ticker.AddTicker(FTickerDelegate::CreateLambda([&](float) { return ++OtherCalls > 0; }));

	TickFrames(3, 0.1f, SelfCalls);
	EXPECT_EQ(SelfCalls, 1);
	// Removed before its turn in the same Tick, so it never ran.
	EXPECT_EQ(OtherCalls, 0);
}

TEST_F(TickerTest, RemoveOutsideTickAndUnknownHandles)
{
	int32 Calls = 0;
	const FDelegateHandle Handle = Ticker.AddTicker(FTickerDelegate::CreateLambda([&](float) { return ++Calls > 0; }));
	EXPECT_TRUE(Handle.IsValid());
	Ticker.Tick(0.1f);
	Ticker.RemoveTicker(Handle);
	Ticker.RemoveTicker(Handle);
	Ticker.RemoveTicker(FDelegateHandle());
	Ticker.Tick(0.1f);
	EXPECT_EQ(Calls, 1);
	EXPECT_FALSE(Ticker.AddTicker(FTickerDelegate()).IsValid());
}

TEST_F(TickerTest, TickersAddedByACallbackStartNextTick)
{
	int32 Added = 0;
	int32 Calls = 0;
	Ticker.AddTicker(FTickerDelegate::CreateLambda([&](float) {
		// Enough additions to make the storage grow while this call runs.
		for (int32 Index = 0; Index < 64; ++Index)
		{
			Ticker.AddTicker(FTickerDelegate::CreateLambda([&](float) { ++Calls; return false; }));
		}
		++Added;
		return false;
	}));
	Ticker.Tick(0.1f);
	EXPECT_EQ(Added, 1);
	EXPECT_EQ(Calls, 0);
	Ticker.Tick(0.1f);
	Ticker.Tick(0.1f);
	EXPECT_EQ(Calls, 64);
}

TEST(CoreTickerTest, IsOneProcessWideTicker)
{
	FTicker& Core = FTicker::GetCoreTicker();
	EXPECT_EQ(&Core, &FTicker::GetCoreTicker());
	int32 Calls = 0;
	const FDelegateHandle Handle = Core.AddTicker(FTickerDelegate::CreateLambda([&](float) { return ++Calls > 0; }), 0.5f);
	Core.Tick(0.5f);
	Core.RemoveTicker(Handle);
	Core.Tick(0.5f);
	EXPECT_EQ(Calls, 1);
}
