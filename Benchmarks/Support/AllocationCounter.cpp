/*
 * Puts counting versions of the C allocation functions and of plain operator new in front of
 * glibc's. While the flag is up, each call adds to a count and a byte sum and may raise the
 * largest size, all in atomics, so any thread may allocate. Start clears the figures and raises
 * the flag, Stop lowers it, and the figures stay readable until the next Start.
 */
#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

extern "C" void* __libc_malloc(std::size_t Size);
extern "C" void* __libc_calloc(std::size_t Count, std::size_t Size);
extern "C" void* __libc_realloc(void* Memory, std::size_t Size);

namespace
{
	std::atomic<bool> GCountAllocations{false};
	std::atomic<int64> GAllocations{0};
	std::atomic<int64> GBytes{0};
	std::atomic<int64> GLargest{0};

	void CountAllocation(std::size_t Size)
	{
		if (GCountAllocations.load(std::memory_order_relaxed))
		{
			GAllocations.fetch_add(1, std::memory_order_relaxed);
			GBytes.fetch_add(static_cast<int64>(Size), std::memory_order_relaxed);
			int64 Largest = GLargest.load(std::memory_order_relaxed);
			// A failed exchange reloads Largest, so the loop ends as soon as another thread has
			// stored a size at least as big.
			while (static_cast<int64>(Size) > Largest && !GLargest.compare_exchange_weak(Largest, static_cast<int64>(Size), std::memory_order_relaxed))
			{
			}
		}
	}
}

extern "C" void* malloc(std::size_t Size)
{
	CountAllocation(Size);
	return __libc_malloc(Size);
}

extern "C" void* calloc(std::size_t Count, std::size_t Size)
{
	CountAllocation(Count * Size);
	return __libc_calloc(Count, Size);
}

extern "C" void* realloc(void* Memory, std::size_t Size)
{
	CountAllocation(Size);
	return __libc_realloc(Memory, Size);
}

void* operator new(std::size_t Size)
{
	// This reaches the malloc above, which does the counting, so a new counts once. A size of zero
	// asks for one byte, because new must return a non-null pointer.
	if (void* Memory = std::malloc(Size == 0 ? 1 : Size))
	{
		return Memory;
	}
	throw std::bad_alloc();
}

void operator delete(void* Memory) noexcept
{
	std::free(Memory);
}

void operator delete(void* Memory, std::size_t) noexcept
{
	std::free(Memory);
}

void AllocationCounter::Start()
{
	GAllocations = 0;
	GBytes = 0;
	GLargest = 0;
	GCountAllocations = true;
}

int64 AllocationCounter::Stop()
{
	GCountAllocations = false;
	return GAllocations.load();
}

int64 AllocationCounter::CountedBytes()
{
	return GBytes.load();
}

int64 AllocationCounter::LargestAllocation()
{
	return GLargest.load();
}
