#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapBlob.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

#include <cstddef>
#include <cstdint>

// Blobs arrive from co-op hosts and layout files.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	static int32 Runs = 0;
	ULevelGenMap* Map = NewObject<ULevelGenMap>(GetTransientPackage());
	FLevelGenMapBlob::Read(TArrayView<const uint8>(Data, (int32)Size), Map);
	Map->MarkAsGarbage();
	if (++Runs % 256 == 0)
	{
		CollectGarbage(RF_NoFlags);
	}
	return 0;
}
