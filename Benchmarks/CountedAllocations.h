/*
 * Both helpers bump one shared atomic counter, then take memory from the C library, and every
 * operator new below goes through one of them. Each operator delete simply calls free, which
 * accepts blocks from malloc and aligned_alloc alike. A second including source would define the
 * global operators twice and break the link.
 */
#pragma once

// Counts every heap allocation of the program by replacing the global
// allocation functions. Include it in exactly one source of a benchmark
// program; read GAllocationCount before and after the measured loop.

#include "HAL/Platform.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
std::atomic<uint64> GAllocationCount{0};

void* CountedAllocate(std::size_t Size)
{
	GAllocationCount.fetch_add(1, std::memory_order_relaxed);
	// malloc(0) may return null, which would look like exhaustion here, so an empty request asks
	// for one byte.
	if (void* Memory = std::malloc(Size ? Size : 1)) { return Memory; }
	throw std::bad_alloc();
}

void* CountedAllocateAligned(std::size_t Size, std::align_val_t Alignment)
{
	GAllocationCount.fetch_add(1, std::memory_order_relaxed);
	const std::size_t Align = static_cast<std::size_t>(Alignment);
	// Rounds up to a multiple of the alignment: 100 bytes at 64 gives 163 / 64 * 64 = 128. Size 0
	// rounds to 0, so Align bytes are requested instead.
	const std::size_t Rounded = (Size + Align - 1) / Align * Align;
	if (void* Memory = std::aligned_alloc(Align, Rounded ? Rounded : Align)) { return Memory; }
	throw std::bad_alloc();
}
}

void* operator new(std::size_t Size) { return CountedAllocate(Size); }
void* operator new[](std::size_t Size) { return CountedAllocate(Size); }
void* operator new(std::size_t Size, std::align_val_t Alignment) { return CountedAllocateAligned(Size, Alignment); }
void* operator new[](std::size_t Size, std::align_val_t Alignment) { return CountedAllocateAligned(Size, Alignment); }
void operator delete(void* Memory) noexcept { std::free(Memory); }
void operator delete[](void* Memory) noexcept { std::free(Memory); }
void operator delete(void* Memory, std::size_t) noexcept { std::free(Memory); }
void operator delete[](void* Memory, std::size_t) noexcept { std::free(Memory); }
void operator delete(void* Memory, std::align_val_t) noexcept { std::free(Memory); }
void operator delete[](void* Memory, std::align_val_t) noexcept { std::free(Memory); }
void operator delete(void* Memory, std::size_t, std::align_val_t) noexcept { std::free(Memory); }
void operator delete[](void* Memory, std::size_t, std::align_val_t) noexcept { std::free(Memory); }
