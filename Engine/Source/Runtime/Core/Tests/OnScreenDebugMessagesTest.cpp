/*
 * Checks the order and replacement of on-screen debug messages, which live in one static list
 * shared by the whole process. The fixture therefore clears it before and after each test.
 * Shipping builds compile a different test, in which Add must leave the list empty.
 */
#include "Misc/OnScreenDebugMessages.h"

#include <gtest/gtest.h>

class OnScreenDebugMessagesTest : public ::testing::Test
{
protected:
	void SetUp() override { FOnScreenDebugMessages::Clear(); }
	void TearDown() override { FOnScreenDebugMessages::Clear(); }

	// Gives the texts in list order, from index 0 on.
	static TArray<std::string> Texts()
	{
		TArray<std::string> Lines;
		for (const FOnScreenDebugMessage& Message : FOnScreenDebugMessages::Get()) { Lines.Add(Message.Text.ToUtf8()); }
		return Lines;
	}
};

#if !UE_BUILD_SHIPPING

TEST_F(OnScreenDebugMessagesTest, KeyMinusOneAddsNewestFirst)
{
	FOnScreenDebugMessages::Add(-1, 5.f, FColor::Red, FString(u"Failed to Write RawGameData.qzr"));
	FOnScreenDebugMessages::Add(-1, 5.f, FColor::Green, FString(u"second"));
	// Same text as the line before, yet it gets a line of its own: key -1 never merges.
	FOnScreenDebugMessages::Add(-1, 5.f, FColor::Red, FString(u"second"));

	EXPECT_EQ(Texts(), (TArray<std::string>{"second", "second", "Failed to Write RawGameData.qzr"}));
	// New lines go in at index 0, so the oldest is the last.
	const FOnScreenDebugMessage& Oldest = FOnScreenDebugMessages::Get().Last();
	EXPECT_EQ(Oldest.Key, -1);
	EXPECT_EQ(Oldest.TimeToDisplay, 5.f);
	EXPECT_EQ(Oldest.DisplayColor, FColor(255, 0, 0));
	EXPECT_EQ(FOnScreenDebugMessages::Get()[1].DisplayColor, FColor(0, 255, 0));
}

TEST_F(OnScreenDebugMessagesTest, OtherKeyReplacesItsLineInPlace)
{
	FOnScreenDebugMessages::Add(7, 1.f, FColor::Red, FString(u"keyed"));
	FOnScreenDebugMessages::Add(-1, 1.f, FColor::Red, FString(u"free"));
	// "free" has pushed the keyed line to index 1. Adding key 7 again rewrites text, time and
	// color there, without moving the line to the front.
	FOnScreenDebugMessages::Add(7, 2.f, FColor::Green, FString(u"keyed again"));

	EXPECT_EQ(Texts(), (TArray<std::string>{"free", "keyed again"}));
	EXPECT_EQ(FOnScreenDebugMessages::Get()[1].TimeToDisplay, 2.f);
	EXPECT_EQ(FOnScreenDebugMessages::Get()[1].DisplayColor, FColor::Green);

	FOnScreenDebugMessages::Clear();
	EXPECT_TRUE(FOnScreenDebugMessages::Get().IsEmpty());
}

#else

TEST_F(OnScreenDebugMessagesTest, ShippingShowsNothing)
{
	FOnScreenDebugMessages::Add(-1, 5.f, FColor::Red, FString(u"hidden"));
	EXPECT_TRUE(FOnScreenDebugMessages::Get().IsEmpty());
}

#endif
