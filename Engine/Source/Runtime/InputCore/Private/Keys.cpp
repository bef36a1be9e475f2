/*
 * Defines the standard key constants and passes the EKeys calls on to the one FKeyRegistry. A
 * constant carries only a name; its details come from the registry's own table, so a new constant
 * also needs a row there.
 */
#include "InputCore/Keys.h"

#include "KeyRegistry.h"

// These are set up in no fixed order relative to other source files, so a static initialiser
// elsewhere should build its FKey from the name.
const FKey EKeys::W(u"W");
const FKey EKeys::A(u"A");
const FKey EKeys::S(u"S");
const FKey EKeys::D(u"D");
const FKey EKeys::E(u"E");
const FKey EKeys::Q(u"Q");
const FKey EKeys::R(u"R");
const FKey EKeys::SpaceBar(u"SpaceBar");

const FKey EKeys::MouseX(u"MouseX");
const FKey EKeys::MouseY(u"MouseY");
const FKey EKeys::LeftMouseButton(u"LeftMouseButton");
const FKey EKeys::RightMouseButton(u"RightMouseButton");

const FKey EKeys::Gamepad_LeftX(u"Gamepad_LeftX");
const FKey EKeys::Gamepad_LeftY(u"Gamepad_LeftY");
const FKey EKeys::Gamepad_RightX(u"Gamepad_RightX");
const FKey EKeys::Gamepad_RightY(u"Gamepad_RightY");
const FKey EKeys::Gamepad_FaceButton_Bottom(u"Gamepad_FaceButton_Bottom");
const FKey EKeys::Gamepad_FaceButton_Right(u"Gamepad_FaceButton_Right");
const FKey EKeys::Gamepad_FaceButton_Left(u"Gamepad_FaceButton_Left");
const FKey EKeys::Gamepad_FaceButton_Top(u"Gamepad_FaceButton_Top");
const FKey EKeys::Gamepad_Special_Left(u"Gamepad_Special_Left");
const FKey EKeys::Gamepad_Special_Right(u"Gamepad_Special_Right");

void EKeys::AddKey(const FKeyDetails& KeyDetails)
{
	FKeyRegistry::Get().AddKey(KeyDetails);
}

TSharedPtr<FKeyDetails> EKeys::GetKeyDetails(const FKey Key)
{
	return FKeyRegistry::Get().Find(Key.GetFName());
}

bool EKeys::IsFloatAxis(const FKey Key)
{
	const TSharedPtr<FKeyDetails> Details = GetKeyDetails(Key);
	// An unknown key has null details and counts as no axis.
	return Details && Details->IsFloatAxis();
}

void EKeys::GetAllKeys(TArray<FKey>& OutKeys)
{
	// Replaces the caller's array with a copy, which keys added later do not reach.
	OutKeys = FKeyRegistry::Get().GetKeysInOrder();
}

void EKeys::AddMenuCategoryDisplayInfo(const FName CategoryName, const FText DisplayName, const FName PaletteIcon)
{
	FKeyRegistry::Get().SetMenuCategoryDisplayInfo(CategoryName, {DisplayName, PaletteIcon});
}

FText EKeys::GetMenuCategoryDisplayName(const FName CategoryName)
{
	const FKeyRegistry::FMenuCategoryDisplayInfo* Info = FKeyRegistry::Get().FindMenuCategoryDisplayInfo(CategoryName);
	// Returns a copy, so the caller never holds a pointer into the registry.
	return Info ? Info->DisplayName : FText::GetEmpty();
}

FName EKeys::GetMenuCategoryPaletteIcon(const FName CategoryName)
{
	const FKeyRegistry::FMenuCategoryDisplayInfo* Info = FKeyRegistry::Get().FindMenuCategoryDisplayInfo(CategoryName);
	return Info ? Info->PaletteIcon : FName();
}
