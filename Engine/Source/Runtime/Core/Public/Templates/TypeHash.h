/*
 * Turns integers, enums and pointers into 32-bit hashes, and mixes two hashes into one in a way
 * that depends on their order.
 */
#pragma once

#include "HAL/Platform.h"

#include <type_traits>

inline uint32 HashCombine(uint32 A, uint32 B)
{
	return A ^ (B + 0x9e3779b9u + (A << 6) + (A >> 2));
}

template <typename T>
inline std::enable_if_t<std::is_integral_v<T> || std::is_enum_v<T>, uint32> GetTypeHash(T Value)
{
	const uint64 Wide = static_cast<uint64>(Value);
	return static_cast<uint32>(Wide ^ (Wide >> 32)) * 2654435761u;
}

template <typename T>
inline uint32 GetTypeHash(T* Pointer)
{
	const uint64 Wide = reinterpret_cast<UPTRINT>(Pointer);
	/* Dropping four low bits discards those that 16-byte alignment leaves zero. */
	return static_cast<uint32>((Wide >> 4) ^ (Wide >> 36)) * 2654435761u;
}
