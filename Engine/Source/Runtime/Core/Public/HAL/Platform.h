#pragma once

#include <cstddef>
#include <cstdint>

// Wide text is UTF-16 on every platform, so text files and registry data are
// the same bytes whichever machine writes them.
using TCHAR = char16_t;
using ANSICHAR = char;
using UTF8CHAR = char;

using int8 = std::int8_t;
using int16 = std::int16_t;
using int32 = std::int32_t;
using int64 = std::int64_t;
using uint8 = std::uint8_t;
using uint16 = std::uint16_t;
using uint32 = std::uint32_t;
using uint64 = std::uint64_t;
using SIZE_T = std::size_t;
using PTRINT = std::intptr_t;
using UPTRINT = std::uintptr_t;

#define TEXT_PASTE(x) u##x
#define TEXT(x) TEXT_PASTE(x)

#define INDEX_NONE (-1)

#define FORCEINLINE inline
#define FORCENOINLINE __attribute__((noinline))

#ifndef UE_BUILD_SHIPPING
#define UE_BUILD_SHIPPING 0
#endif

