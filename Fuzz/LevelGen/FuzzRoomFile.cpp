#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "Private/ContentAssetLoader.h"
#include "UObject/UObjectGlobals.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Room files are read through the content-asset loader; every input gets a fresh path, so a
// successful load never shadows the next one.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	static int32 Runs = 0;
	const std::string Bytes((const char*)Data, Size);
	const FString Text(Bytes.c_str());
	const FString Name = FString::Printf(TEXT("Fuzz%d"), Runs++);
	UE::CoreUObject::Private::LoadContentAssetFromText(ULevelGenRoomInfo::StaticClass(), TEXT("/Game/Fuzz/") + Name, Name, Text, TEXT("fuzz"));
	return 0;
}
