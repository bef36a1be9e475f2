#pragma once

#include "CoreMinimal.h"

class FKeyDetails;

// An input key, known by its name ("W", "MouseX", "Gamepad_LeftX"). Names compare
// ignoring case, as FName does, so "mousex" in a settings file is MouseX.
// What the key is (its display text, whether it is an axis) lives in the key
// registry, EKeys; a key the registry does not know is still a name.
struct FKey
{
	FKey() = default;
	FKey(FName InKeyName) : KeyName(InKeyName) {}
	FKey(const TCHAR* InKeyName) : KeyName(InKeyName) {}

	FName GetFName() const { return KeyName; }
	FString ToString() const { return KeyName.ToString(); }

	// True when the registry knows the key.
	bool IsValid() const;
	bool IsFloatAxis() const;
	// The registered display text; the key's name for an unknown key.
	FText GetDisplayName() const;
	// The registered menu category; None for an unknown key.
	FName GetMenuCategory() const;

	friend bool operator==(const FKey& A, const FKey& B) { return A.KeyName == B.KeyName; }
	friend bool operator!=(const FKey& A, const FKey& B) { return A.KeyName != B.KeyName; }
	friend uint32 GetTypeHash(const FKey& Key) { return GetTypeHash(Key.KeyName); }

private:
	FName KeyName;
};
