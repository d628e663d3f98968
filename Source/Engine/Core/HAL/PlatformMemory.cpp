#include "HAL/PlatformMemory.h"

#include <cstdio>
#include <string_view>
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
