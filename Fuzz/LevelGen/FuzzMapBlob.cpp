#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapBlob.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

#include <cstddef>
#include <cstdint>

// Blobs arrive from co-op hosts and layout files. The map an input filled is collected before
// the next input, so each input frees what it allocated (libFuzzer takes more allocations than
// frees in one input for a possible leak and rescans the whole heap).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	ULevelGenMap* Map = NewObject<ULevelGenMap>(GetTransientPackage());
	FLevelGenMapBlob::Read(TArrayView<const uint8>(Data, (int32)Size), Map);
	Map->MarkAsGarbage();
	CollectGarbage(RF_NoFlags);
	return 0;
}
