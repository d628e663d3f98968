#include "Game/LevelGen/LevelGenMapRoomObjectDataHandle.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

// Handle texts are stored in room object parameters and content files: any text parses to a
// handle or to the empty one, and what parses writes back to a text that parses the same.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	const std::string Text(reinterpret_cast<const char*>(Data), Size);
	const FString Value(Text.c_str());
	FLevelGenMapRoomObjectDataHandle Parsed = FLevelGenMapRoomObjectDataHandle::FromString(nullptr, Value);
	const FLevelGenMapRoomObjectDataHandle Again = FLevelGenMapRoomObjectDataHandle::FromString(nullptr, Parsed.ToString(nullptr));
	if (Again.Id != Parsed.Id || Again.RoomIndex != Parsed.RoomIndex || Again.SourceGuid != Parsed.SourceGuid)
	{
		std::abort();
	}
	return 0;
}
