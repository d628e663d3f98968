#include "HAL/PlatformMemory.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <sys/mman.h>
#include <unistd.h>

namespace
{
	// A "Name: value kB" line of a /proc report, in bytes; 0 when missing.
	uint64 ReadMemInfoBytes(const char* Name, const char* Path = "/proc/meminfo")
	{
		FILE* File = std::fopen(Path, "r");
		if (File == nullptr)
		{
			return 0;
		}
		char Line[256];
		uint64 Bytes = 0;
		while (std::fgets(Line, sizeof(Line), File) != nullptr)
		{
			char Key[64];
			unsigned long long KiloBytes = 0;
			if (std::sscanf(Line, "%63[^:]: %llu", Key, &KiloBytes) == 2 && std::string_view(Key) == Name)
			{
				Bytes = (uint64)KiloBytes * 1024ull;
				break;
			}
		}
		std::fclose(File);
		return Bytes;
	}

	// A start-up makes about ten megabytes of small blocks on the main heap (type registration,
	// names, the first map's objects), and every 4 KiB page of it costs the kernel a fault at its
	// first touch: half of a start-up's faults. So the heap grows once, here, by StartupHeapBytes,
	// and that span is offered to the kernel for huge pages: it faults in 2 MiB pieces. The span
	// is also where the game's objects go after start-up, and a level's hundreds of actors with
	// their components, read every frame, cover thousands of 4 KiB pages: more than the
	// processor's page cache holds, where 2 MiB pages keep them all. So it is as large as the C
	// library lets one heap block be (its threshold for mapping blocks on their own stops at
	// 32 MiB); untouched, it costs neither faults nor memory.
	// A block this large is mapped on its own, and freeing it raises the C library's threshold for
	// such mappings (as the first free of any large block does), so the second one comes from the
	// heap's top and grows it. Given back (all but the heap's head, below), it stays the top of the
	// heap for the blocks that follow.
	// Where the heap does not grow by brk (a sanitizer's allocator) nothing is advised.
	constexpr size_t StartupHeapBytes = size_t(30) << 20;
	constexpr size_t StartupHeapSlack = size_t(64) << 10;
	constexpr uintptr_t HugePageBytes = uintptr_t(2) << 20;

	// The compiler may drop a block that is freed unused; these two must really be made.
	void* MakeBlock(size_t Bytes)
	{
		void* volatile Block = std::malloc(Bytes);
		return Block;
	}

	// The heap's head, from where its free top began to the first 2 MiB boundary above it, can
	// only fault in 4 KiB pages: the first blocks made there cost a fault a page (a quarter of a
	// start-up's faults), where above the boundary they share the faults of whole huge pages.
	// So the span's part below the boundary stays allocated, never touched (no fault, no memory),
	// and the rest is shrunk off back into the heap's top, where the next blocks begin at the
	// boundary. The C library's block starts two words before the address it hands out and
	// takes the size asked plus one word, rounded up to 16: asking for Bytes - 8 ends the block
	// where the next begins. Not worth it under a page.
	void* GUnusedHeapHead = nullptr;

	void KeepHeapHeadUnused(void* Span, uintptr_t Boundary)
	{
		const uintptr_t BlockStart = reinterpret_cast<uintptr_t>(Span) - 2 * sizeof(size_t);
		if (Boundary < BlockStart + 4096)
		{
			std::free(Span);
			return;
		}
		GUnusedHeapHead = std::realloc(Span, Boundary - BlockStart - sizeof(size_t));
	}

	void ReserveStartupHeap()
	{
		const uintptr_t Before = reinterpret_cast<uintptr_t>(sbrk(0));
		std::free(MakeBlock(StartupHeapBytes));
		void* Span = MakeBlock(StartupHeapBytes - StartupHeapSlack);
		const uintptr_t After = reinterpret_cast<uintptr_t>(sbrk(0));
		const uintptr_t First = (Before + HugePageBytes - 1) & ~(HugePageBytes - 1);
		const uintptr_t Last = After & ~(HugePageBytes - 1);
		const uintptr_t SpanStart = reinterpret_cast<uintptr_t>(Span);
		if (Span == nullptr || After <= Before || Last <= First || SpanStart > Before || SpanStart + StartupHeapBytes - StartupHeapSlack > After)
		{
			std::free(Span);
			return;
		}
		madvise(reinterpret_cast<void*>(First), Last - First, MADV_HUGEPAGE);
		KeepHeapHeadUnused(Span, First);
	}

	// The engine layer's library is the first one initialised, and within it this runs before
	// every static constructor without a priority: before any module registers its types.
	__attribute__((constructor(101))) void ReserveStartupHeapAtLoad()
	{
		ReserveStartupHeap();
	}

	uint64 ReadResidentBytes()
	{
		FILE* File = std::fopen("/proc/self/statm", "r");
		if (File == nullptr)
		{
			return 0;
		}
		unsigned long long Pages = 0;
		unsigned long long ResidentPages = 0;
		const bool bRead = std::fscanf(File, "%llu %llu", &Pages, &ResidentPages) == 2;
		std::fclose(File);
		const long PageSize = sysconf(_SC_PAGESIZE);
		return bRead && PageSize > 0 ? (uint64)ResidentPages * (uint64)PageSize : 0;
	}
}

FPlatformMemoryStats FPlatformMemory::GetStats()
{
	FPlatformMemoryStats Stats;
	Stats.TotalPhysical = ReadMemInfoBytes("MemTotal");
	Stats.AvailablePhysical = ReadMemInfoBytes("MemAvailable");
	Stats.UsedPhysical = ReadResidentBytes();
	Stats.PeakUsedPhysical = ReadMemInfoBytes("VmHWM", "/proc/self/status");
	return Stats;
}
