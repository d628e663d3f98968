#include <gtest/gtest.h>

#include <fstream>
#include <string>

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
