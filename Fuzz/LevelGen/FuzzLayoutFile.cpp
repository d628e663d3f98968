#include "Game/LevelGen/LevelGenCache.h"
#include "Serialization/MemoryReader.h"

#include <cstddef>
#include <cstdint>

// Layout files are read from the content folder, where anything may have been written.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	TArray<uint8> File(Data, (int32)Size);
	{
		FMemoryReader Reader(File);
		TArray<uint32> Seeds;
		TArray<uint32> Offsets;
		ULevelGenCache::ReadBiolayoutFileHeader(&Reader, Seeds, Offsets);
	}
	// Every layout the header names, and one index past them.
	for (int32 Pick = 0; Pick < 4; ++Pick)
	{
		FMemoryReader Reader(File);
		TArray<uint8> Layout;
		ULevelGenCache::ReadBiolayoutLevelData(&Reader, [Pick](const TArray<uint32>& Seeds) { return Seeds.Num() > 0 ? Pick % (Seeds.Num() + 1) : Pick; }, Layout);
	}
	return 0;
}
