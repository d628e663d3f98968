#include "HAL/PlatformMisc.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace
{
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define QUILLARK_SANITIZED_HEAP 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__) || defined(QUILLARK_SANITIZED_HEAP)
	constexpr bool bSanitizedHeap = true;
#else
	constexpr bool bSanitizedHeap = false;
#endif

	// The VmFlags of the first main-heap mapping of /proc/self/smaps that is offered for huge
	// pages ("hg"), or empty when there is none.
	std::string FindAdvisedHeapFlags()
	{
		std::ifstream Smaps("/proc/self/smaps");
		std::string Line;
		bool bInHeap = false;
		while (std::getline(Smaps, Line))
		{
			if (Line.find("[heap]") != std::string::npos)
			{
				bInHeap = true;
			}
			else if (Line.rfind("VmFlags:", 0) == 0)
			{
				if (bInHeap && Line.find(" hg") != std::string::npos)
				{
					return Line;
				}
				bInHeap = false;
			}
		}
		return {};
	}

	// Where the main heap begins (the first "[heap]" mapping of /proc/self/maps), 0 when it has none.
	uintptr_t FindHeapStart()
	{
		std::ifstream Maps("/proc/self/maps");
		std::string Line;
		while (std::getline(Maps, Line))
		{
			if (Line.find("[heap]") != std::string::npos)
			{
				return static_cast<uintptr_t>(std::stoull(Line.substr(0, Line.find('-')), nullptr, 16));
			}
		}
		return 0;
	}
}

// Start-up's small blocks fault in 2 MiB pieces instead of 4 KiB pages: the heap the library
// grew at load is offered for huge pages.
TEST(PlatformMemoryTests, TheHeapGrownAtLoadIsOfferedForHugePages)
{
	if (bSanitizedHeap)
	{
		GTEST_SKIP() << "the sanitizer's allocator keeps its own heap";
	}
	EXPECT_FALSE(FindAdvisedHeapFlags().empty());
}

// The heap's head below its first 2 MiB boundary can only fault a 4 KiB page at a time, so the
// blocks made once the library has loaded begin above it: of the head only the pages the C and
// C++ runtimes used before the library loaded are ever touched (a few; the engine's own start-up
// alone filled more than the head before). Blocks made now begin above it too.
TEST(PlatformMemoryTests, TheHeapsHeadBelowItsFirstHugePageStaysUntouched)
{
	const uintptr_t HeapStart = FindHeapStart();
	if (bSanitizedHeap || HeapStart == 0)
	{
		GTEST_SKIP() << "the heap does not grow by brk";
	}
	constexpr uintptr_t HugePageBytes = uintptr_t(2) << 20;
	const uintptr_t Boundary = (HeapStart + HugePageBytes - 1) & ~(HugePageBytes - 1);
	const size_t PageBytes = static_cast<size_t>(sysconf(_SC_PAGESIZE));
	const size_t HeadPages = (Boundary - HeapStart) / PageBytes;
	std::vector<unsigned char> Resident(HeadPages + 1);
	ASSERT_EQ(mincore(reinterpret_cast<void*>(HeapStart), Boundary - HeapStart, Resident.data()), 0);
	size_t Touched = 0;
	for (size_t Page = 0; Page < HeadPages; ++Page)
	{
		Touched += Resident[Page] & 1;
	}
	EXPECT_LE(Touched, size_t(48)) << "of " << HeadPages << " pages, heap from " << std::hex << HeapStart;
	for (const size_t Bytes : {size_t(24), size_t(3000), size_t(600000)})
	{
		void* Block = std::malloc(Bytes);
		ASSERT_NE(Block, nullptr);
		EXPECT_GE(reinterpret_cast<uintptr_t>(Block), Boundary) << Bytes << " bytes";
		std::free(Block);
	}
}

// Callers ask ahead for memory they may never read (an entry past the end, a component freed
// since its list was taken): the request itself must never fault.
TEST(PlatformMemoryTests, PrefetchNeverFaultsOnAnAddressNotMapped)
{
	const long PageSize = sysconf(_SC_PAGESIZE);
	void* Page = mmap(nullptr, PageSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
	ASSERT_NE(Page, MAP_FAILED);
	ASSERT_EQ(munmap(Page, PageSize), 0);
	FPlatformMisc::Prefetch(nullptr);
	FPlatformMisc::Prefetch(nullptr, FPlatformMisc::CacheLineSize);
	FPlatformMisc::Prefetch(Page);
	FPlatformMisc::Prefetch(Page, static_cast<int32>(PageSize) - 1);
	SUCCEED();
}
