#pragma once

#include "CoreMinimal.h"
#include "InputCore/Key.h"

// What the key registry records about one key.
class FKeyDetails
{
public:
	enum EKeyFlags : uint32
	{
		NoFlags = 0,
		GamepadKey = 1 << 0,
		MouseButton = 1 << 1,
		// The key carries a value in [-1, 1] (or mouse deltas) rather than
		// pressed and released.
		FloatAxis = 1 << 2,
	};

	FKeyDetails(const FKey InKey, const FText& InDisplayName, const uint32 InKeyFlags = NoFlags, const FName InMenuCategory = NAME_None)
		: Key(InKey), DisplayName(InDisplayName), KeyFlags(InKeyFlags), MenuCategory(InMenuCategory)
	{
	}

	const FKey& GetKey() const { return Key; }
	const FText& GetDisplayName() const { return DisplayName; }
	FName GetMenuCategory() const { return MenuCategory; }
	uint32 GetKeyFlags() const { return KeyFlags; }

	bool IsFloatAxis() const { return (KeyFlags & FloatAxis) != 0; }
	bool IsGamepadKey() const { return (KeyFlags & GamepadKey) != 0; }
	bool IsMouseButton() const { return (KeyFlags & MouseButton) != 0; }

private:
	FKey Key;
	FText DisplayName;
	uint32 KeyFlags;
	FName MenuCategory;
};
