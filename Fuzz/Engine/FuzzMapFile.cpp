// Feeds arbitrary text to the map-file loader's checks, as the host reads a map it is asked to
// open: sections, keys, class names, placements and property values. Nothing is placed: the
// checks are the whole of what a refused file reaches.
#include "CoreMinimal.h"
#include "Misc/FileHelper.h"
#include "Misc/OutputDeviceRedirector.h"
#include "Private/MapFileLoader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* ArgC, char*** ArgV)
{
	GLog->SetStdOutEnabled(false);
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	if (Size > 65536)
	{
		return 0;
	}
	FString Text;
	FFileHelper::BufferToString(Text, Data, static_cast<int32>(Size));
	FString Reason;
	FMapFileLoader::CheckMapText(Text, Reason);
	return 0;
}
