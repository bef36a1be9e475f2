/*
 * Holds colours in two forms, four bytes or four floats, with named constants for the byte form.
 */
#pragma once

#include "HAL/Platform.h"

struct FColor
{
	// The channels lie in memory as B, G, R, A, while the constructor takes R, G, B, A.
	uint8 B = 0;
	uint8 G = 0;
	uint8 R = 0;
	uint8 A = 0;

	// Leaves alpha at 0, so FColor() does not equal FColor::Black, whose alpha defaults to 255.
	constexpr FColor() = default;
	constexpr FColor(uint8 InR, uint8 InG, uint8 InB, uint8 InA = 255) : B(InB), G(InG), R(InR), A(InA) {}

	bool operator==(const FColor& Other) const { return R == Other.R && G == Other.G && B == Other.B && A == Other.A; }
	bool operator!=(const FColor& Other) const { return !(*this == Other); }

	// Only declared here, because FColor is still incomplete inside its own body; the constexpr
	// definitions follow the struct.
	static const FColor Red;
	static const FColor Green;
	static const FColor Blue;
	static const FColor White;
	static const FColor Black;
	static const FColor Yellow;
	static const FColor Orange;
};

inline constexpr FColor FColor::Red{255, 0, 0};
inline constexpr FColor FColor::Green{0, 255, 0};
inline constexpr FColor FColor::Blue{0, 0, 255};
inline constexpr FColor FColor::White{255, 255, 255};
inline constexpr FColor FColor::Black{0, 0, 0};
inline constexpr FColor FColor::Yellow{255, 255, 0};
inline constexpr FColor FColor::Orange{243, 156, 18};

// Colour in linear floating point.
struct FLinearColor
{
	float R = 0.f;
	float G = 0.f;
	float B = 0.f;
	float A = 0.f;

	constexpr FLinearColor() = default;
	constexpr FLinearColor(float InR, float InG, float InB, float InA = 1.f) : R(InR), G(InG), B(InB), A(InA) {}
	// Exact float comparison with no tolerance; a NaN channel makes a colour unequal even to
	// itself.
	bool operator==(const FLinearColor& Other) const { return R == Other.R && G == Other.G && B == Other.B && A == Other.A; }
};
