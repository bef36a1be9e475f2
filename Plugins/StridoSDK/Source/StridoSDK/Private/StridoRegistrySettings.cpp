/*
 * Reads the two treadmill settings as registry text and converts them to numbers, replacing only
 * an unreadable coupling with a neutral 1.
 */
#include "StridoRegistrySettings.h"

#include "Strido_WinReg.h"

#include <cmath>

namespace
{
constexpr float UnreadableCoupling = 400.f;
}

FStridoRegistrySettings FStridoRegistrySettings::Read()
{
	FStridoRegistrySettings Settings;
	Settings.CouplingPercentage = CouplingFromText(FStrido_WinReg::ReadRegistryString(CouplingPercentageKey, FString()));
	Settings.StridoYawOffset = OffsetFromText(FStrido_WinReg::ReadRegistryString(StridoYawOffsetKey, FString()));
	return Settings;
}

float FStridoRegistrySettings::CouplingFromText(const FString& Text)
{
	const float Value = FCString::Atof(*Text);
	// 400 is exact in single precision, so equality is reliable; NaN equals nothing and needs its
	// own test.
	return Value == UnreadableCoupling || std::isnan(Value) ? 1.f : Value;
}

float FStridoRegistrySettings::OffsetFromText(const FString& Text)
{
	return FCString::Atof(*Text);
}
