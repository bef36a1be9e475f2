/*
 * Checks the key registry through its public face: standard keys, case-blind names, unknown keys,
 * added keys and menu categories. The registry lasts as long as the process and has no way to
 * remove a key, so the tests that add something use names of their own.
 */
#include "InputCoreTypes.h"

#include <gtest/gtest.h>

TEST(KeysTest, StandardKeysAreKnownWithTheirKinds)
{
	EXPECT_TRUE(EKeys::W.IsValid());
	EXPECT_FALSE(EKeys::W.IsFloatAxis());
	EXPECT_TRUE(EKeys::MouseX.IsFloatAxis());
	EXPECT_TRUE(EKeys::Gamepad_LeftY.IsFloatAxis());
	EXPECT_TRUE(EKeys::GetKeyDetails(EKeys::Gamepad_LeftY)->IsGamepadKey());
	EXPECT_FALSE(EKeys::Gamepad_FaceButton_Bottom.IsFloatAxis());
	EXPECT_TRUE(EKeys::GetKeyDetails(EKeys::LeftMouseButton)->IsMouseButton());
}

TEST(KeysTest, KeyNamesIgnoreCase)
{
	EXPECT_EQ(FKey(u"mousex"), EKeys::MouseX);
	EXPECT_TRUE(EKeys::IsFloatAxis(FKey(u"GAMEPAD_RIGHTX")));
	EXPECT_EQ(FKey(u"gamepad_rightx").GetDisplayName().ToString(), FString(u"Gamepad Right Thumbstick X-Axis"));
}

TEST(KeysTest, UnknownKeyIsOnlyAName)
{
	const FKey Unknown(u"NoSuchKeyAnywhere");
	EXPECT_FALSE(Unknown.IsValid());
	EXPECT_FALSE(Unknown.IsFloatAxis());
	EXPECT_EQ(EKeys::GetKeyDetails(Unknown), nullptr);
	EXPECT_EQ(Unknown.GetDisplayName().ToString(), FString(u"NoSuchKeyAnywhere"));
	EXPECT_TRUE(Unknown.GetMenuCategory().IsNone());
	// A default key has the name None, which isn't registered.
	EXPECT_FALSE(FKey().IsValid());
}

TEST(KeysTest, AddedKeyIsFoundAndAddingAgainReplacesInPlace)
{
	const FKey Added(u"KeysTestAxis");
	EKeys::AddKey(FKeyDetails(Added, NSLOCTEXT("KeysTest", "First", "First Text"), FKeyDetails::FloatAxis, FName(u"KeysTestCategory")));
	// Held is fetched before the second AddKey on purpose, since it must show the new text without
	// being fetched again.
	const TSharedPtr<FKeyDetails> Held = EKeys::GetKeyDetails(FKey(u"keystestaxis"));
	ASSERT_NE(Held, nullptr);
	EXPECT_TRUE(Held->IsFloatAxis());
	EXPECT_EQ(Held->GetMenuCategory(), FName(u"KeysTestCategory"));
	EXPECT_EQ(Held->GetDisplayName().GetKey(), FString(u"First"));

	// The whole record is replaced, not merged: the axis flag goes because the new details leave
	// it out.
	EKeys::AddKey(FKeyDetails(Added, NSLOCTEXT("KeysTest", "Second", "Second Text"), FKeyDetails::NoFlags));
	EXPECT_EQ(Held->GetDisplayName().ToString(), FString(u"Second Text"));
	EXPECT_FALSE(Added.IsFloatAxis());

	TArray<FKey> AllKeys;
	EKeys::GetAllKeys(AllKeys);
	int32 Copies = 0;
	for (const FKey& Key : AllKeys) { Copies += Key == Added ? 1 : 0; }
	// Adding the key twice must still list it once.
	EXPECT_EQ(Copies, 1);
}

TEST(KeysTest, MenuCategoryDisplayInfo)
{
	const FName Category(u"KeysTestMenu");
	// Must run before the category is set, as it checks the empty answers.
	EXPECT_TRUE(EKeys::GetMenuCategoryDisplayName(Category).IsEmpty());
	EXPECT_TRUE(EKeys::GetMenuCategoryPaletteIcon(Category).IsNone());

	EKeys::AddMenuCategoryDisplayInfo(Category, NSLOCTEXT("KeysTest", "Menu", "Menu Text"), FName(u"Some.Icon_16x"));
	EXPECT_EQ(EKeys::GetMenuCategoryDisplayName(FName(u"keystestmenu")).ToString(), FString(u"Menu Text"));
	EXPECT_EQ(EKeys::GetMenuCategoryPaletteIcon(Category), FName(u"Some.Icon_16x"));
}
