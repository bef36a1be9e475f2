#pragma once

#include "CoreMinimal.h"

// The treadmill's two settings, read from the registry each time a
// controller component is made.
struct FStridoRegistrySettings
{
	static constexpr const TCHAR* CouplingPercentageKey = u"Software\\Morvid\\SDK\\CouplingPercentage";
	static constexpr const TCHAR* StridoYawOffsetKey = u"Software\\Morvid\\SDK\\StridoYawOffset";

	// Used as read (1.0: the movement heading follows the camera's). An
	// unreadable value reads "400", which stands for 1.0 here.
	float CouplingPercentage = 1.f;
	// Degrees taken off the treadmill's heading; an unreadable value gives 400.
	float StridoYawOffset = 400.f;

	static FStridoRegistrySettings Read();

	// The coupling a value's text stands for: its number, except that 400
	// (the unreadable value) means 1.0. Text without a number reads 0.
	static float CouplingFromText(const FString& Text);
	static float OffsetFromText(const FString& Text);
};
