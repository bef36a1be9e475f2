/*
 * Keeps the process's single table of keys: a map for lookup by name and a list that remembers the
 * order of first adding. The constructor fills in the standard keys through AddKey, the same way
 * device keys arrive, so the map and the list change together in one place. Find shares the stored
 * details object itself with callers. Menu category information lives in a map of its own and is
 * not checked against the categories that keys name.
 */
#include "KeyRegistry.h"

FKeyRegistry& FKeyRegistry::Get()
{
	// Never destroyed: devices torn down during static tear-down may still
	// look their keys up.
	static FKeyRegistry* Registry = new FKeyRegistry();
	return *Registry;
}

FKeyRegistry::FKeyRegistry()
{
	// Runs while the static in Get is still being initialised, so nothing called from here may go
	// back through Get or EKeys.
	AddStandardKeys();
}

void FKeyRegistry::AddKey(const FKeyDetails& KeyDetails)
{
	const FName KeyName = KeyDetails.GetKey().GetFName();
	if (TSharedPtr<FKeyDetails>* Existing = KeysByName.Find(KeyName))
	{
		// In place, so details handed out before see the new ones.
		**Existing = KeyDetails;
		// The list is left alone, so a key added again keeps its first position and appears once.
		return;
	}
	KeysByName.Add(KeyName, MakeShared<FKeyDetails>(KeyDetails));
	KeysInOrder.Add(KeyDetails.GetKey());
}

TSharedPtr<FKeyDetails> FKeyRegistry::Find(const FName KeyName) const
{
	const TSharedPtr<FKeyDetails>* Found = KeysByName.Find(KeyName);
	return Found ? *Found : nullptr;
}

void FKeyRegistry::SetMenuCategoryDisplayInfo(const FName CategoryName, const FMenuCategoryDisplayInfo& Info)
{
	MenuCategories.Add(CategoryName, Info);
}

// The pointer leads into the map and may go stale when a category is added, so read it at once and
// don't keep it.
const FKeyRegistry::FMenuCategoryDisplayInfo* FKeyRegistry::FindMenuCategoryDisplayInfo(const FName CategoryName) const
{
	return MenuCategories.Find(CategoryName);
}

void FKeyRegistry::AddStandardKeys()
{
	// Built from the names rather than the EKeys constants: this can run
	// during static initialisation, before those constants exist.
	struct FStandardKey
	{
		const TCHAR* Name;
		const TCHAR* DisplayName;
		uint32 Flags;
	};
	// Each Name must match its constant in Keys.cpp, or that constant stays unknown to the
	// registry. Row order is the order in which these keys are listed.
	static const FStandardKey StandardKeys[] = {
		{u"W", u"W", FKeyDetails::NoFlags},
		{u"A", u"A", FKeyDetails::NoFlags},
		{u"S", u"S", FKeyDetails::NoFlags},
		{u"D", u"D", FKeyDetails::NoFlags},
		{u"E", u"E", FKeyDetails::NoFlags},
		{u"Q", u"Q", FKeyDetails::NoFlags},
		{u"R", u"R", FKeyDetails::NoFlags},
		{u"SpaceBar", u"Space Bar", FKeyDetails::NoFlags},
		{u"MouseX", u"Mouse X", FKeyDetails::FloatAxis},
		{u"MouseY", u"Mouse Y", FKeyDetails::FloatAxis},
		{u"LeftMouseButton", u"Left Mouse Button", FKeyDetails::MouseButton},
		{u"RightMouseButton", u"Right Mouse Button", FKeyDetails::MouseButton},
		{u"Gamepad_LeftX", u"Gamepad Left Thumbstick X-Axis", FKeyDetails::GamepadKey | FKeyDetails::FloatAxis},
		{u"Gamepad_LeftY", u"Gamepad Left Thumbstick Y-Axis", FKeyDetails::GamepadKey | FKeyDetails::FloatAxis},
		{u"Gamepad_RightX", u"Gamepad Right Thumbstick X-Axis", FKeyDetails::GamepadKey | FKeyDetails::FloatAxis},
		{u"Gamepad_RightY", u"Gamepad Right Thumbstick Y-Axis", FKeyDetails::GamepadKey | FKeyDetails::FloatAxis},
		{u"Gamepad_FaceButton_Bottom", u"Gamepad Face Button Bottom", FKeyDetails::GamepadKey},
		{u"Gamepad_FaceButton_Right", u"Gamepad Face Button Right", FKeyDetails::GamepadKey},
		{u"Gamepad_FaceButton_Left", u"Gamepad Face Button Left", FKeyDetails::GamepadKey},
		{u"Gamepad_FaceButton_Top", u"Gamepad Face Button Top", FKeyDetails::GamepadKey},
		{u"Gamepad_Special_Left", u"Gamepad Special Left", FKeyDetails::GamepadKey},
		{u"Gamepad_Special_Right", u"Gamepad Special Right", FKeyDetails::GamepadKey},
	};
	for (const FStandardKey& Key : StandardKeys)
	{
		AddKey(FKeyDetails(FKey(Key.Name), FText(FString(u"InputKeys"), FString(Key.Name), FString(Key.DisplayName)), Key.Flags));
	}
}
