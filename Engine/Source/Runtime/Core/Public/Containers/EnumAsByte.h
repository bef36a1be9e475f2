/*
 * Stores an enumerator as a uint8 and converts back to the enumeration implicitly, while integers
 * must be converted explicitly.
 */
#pragma once

#include "HAL/Platform.h"

// Holds a plain (unscoped) enumeration in one byte.
template <typename EnumType>
class TEnumAsByte
{
public:
	constexpr TEnumAsByte() = default;
	constexpr TEnumAsByte(EnumType InValue) : Value(static_cast<uint8>(InValue)) {}
	// Keeps only the low 8 bits, so 257 is stored as 1.
	explicit constexpr TEnumAsByte(int32 InValue) : Value(static_cast<uint8>(InValue)) {}
	explicit constexpr TEnumAsByte(uint8 InValue) : Value(InValue) {}

	constexpr operator EnumType() const { return static_cast<EnumType>(Value); }
	constexpr EnumType GetValue() const { return static_cast<EnumType>(Value); }
	constexpr uint8 GetIntValue() const { return Value; }

	constexpr bool operator==(EnumType Other) const { return Value == static_cast<uint8>(Other); }
	constexpr bool operator==(TEnumAsByte Other) const { return Value == Other.Value; }

private:
	uint8 Value = 0;
};

// Lets the wrapper serve as a TMap key, since TMap hashes its keys through GetTypeHash.
template <typename EnumType>
inline uint32 GetTypeHash(TEnumAsByte<EnumType> Enum)
{
	return Enum.GetIntValue();
}
