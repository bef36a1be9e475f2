#pragma once

#include "CoreMinimal.h"
#include "InputCore/Key.h"
#include "InputCore/KeyDetails.h"

// The key registry: the standard keyboard, mouse and gamepad keys, which are
// there from the first query on, plus whatever input devices add (a plug-in
// adds its own axes when its device is made). Key names ignore case. Game
// thread only.
struct EKeys
{
	static const FKey W;
	static const FKey A;
	static const FKey S;
	static const FKey D;
	static const FKey E;
	static const FKey Q;
	static const FKey R;
	static const FKey SpaceBar;

	static const FKey MouseX;
	static const FKey MouseY;
	static const FKey LeftMouseButton;
	static const FKey RightMouseButton;

	static const FKey Gamepad_LeftX;
	static const FKey Gamepad_LeftY;
	static const FKey Gamepad_RightX;
	static const FKey Gamepad_RightY;
	static const FKey Gamepad_FaceButton_Bottom;
	static const FKey Gamepad_FaceButton_Right;
	static const FKey Gamepad_FaceButton_Left;
	static const FKey Gamepad_FaceButton_Top;
	static const FKey Gamepad_Special_Left;
	static const FKey Gamepad_Special_Right;

	// Adds a key. Adding a key that is already known replaces its details in
	// place, so a device that is made again registers its keys again safely.
	static void AddKey(const FKeyDetails& KeyDetails);

	// The key's details, or null for a key the registry does not know.
	static TSharedPtr<FKeyDetails> GetKeyDetails(const FKey Key);

	static bool IsFloatAxis(const FKey Key);

	// Every known key, in the order it was first added.
	static void GetAllKeys(TArray<FKey>& OutKeys);

	// How a key-menu category is shown: its display text and palette icon.
	// Setting a category again replaces what it had.
	static void AddMenuCategoryDisplayInfo(const FName CategoryName, const FText DisplayName, const FName PaletteIcon);
	// Empty text and None for a category without display information.
	static FText GetMenuCategoryDisplayName(const FName CategoryName);
	static FName GetMenuCategoryPaletteIcon(const FName CategoryName);
};
