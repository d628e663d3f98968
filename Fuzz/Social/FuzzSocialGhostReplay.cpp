#include "CorvainHelperLibrary.h"
#include "Game/Social/SocialGhostReplay.h"
#include "Serialization/MemoryReader.h"
#include "Serialization/MemoryWriter.h"

#include <cstddef>
#include <cstdint>

/*
 * Another player's ghost replay, as its bytes arrive: the form before compression (the first
 * byte 1 sends the rest through the compression container instead). A refused form leaves
 * the replay as it was; an accepted one, written and read again, writes the same bytes.
 */
namespace
{
	TArray<uint8> Write(FSocialGhostReplay& Replay)
	{
		TArray<uint8> Raw;
		FMemoryWriter Writer(Raw, true);
		Replay.Serialize(Writer);
		return Raw;
	}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	if (Size > 256 * 1024)
	{
		return 0;
	}
	FSocialGhostReplay Replay;
	Replay.RoomId = 77;
	if (Size > 0 && Data[0] == 1)
	{
		const TArray<uint8> Bytes(Data, int32(Size));
		Replay.SetSerializedData(Bytes);
		return 0;
	}
	const TArray<uint8> Bytes(Data, int32(Size));
	FMemoryReader Reader(Bytes, false);
	if (!Replay.Serialize(Reader))
	{
		if (Replay.RoomId != 77 || !Replay.Snapshots.IsEmpty())
		{
			__builtin_trap();
		}
		return 0;
	}
	const TArray<uint8> Once = Write(Replay);
	FSocialGhostReplay Again;
	FMemoryReader AgainReader(Once, false);
	if (!Again.Serialize(AgainReader) || Write(Again) != Once)
	{
		__builtin_trap();
	}
	return 0;
}
