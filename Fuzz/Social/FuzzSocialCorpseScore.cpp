#include "Game/Social/SocialCorpseScore.h"
#include "Serialization/MemoryReader.h"
#include "Serialization/MemoryWriter.h"

#include <cstddef>
#include <cstdint>

/*
 * A stored corpse object's payload, before compression, read both ways (with and without the
 * replays' bytes, any version or only this one). A refused payload leaves the container as it
 * was; an accepted one writes back the bytes it was read from, up to what it read.
 */
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	if (Size < 1 || Size > 256 * 1024)
	{
		return 0;
	}
	const bool bWithReplayBytes = (Data[0] & 1) != 0;
	const bool bAcceptAnyVersion = (Data[0] & 2) != 0;
	const TArray<uint8> Bytes(Data + 1, int32(Size - 1));
	FSocialCorpseScore Score;
	Score.Corpses.AddDefaulted(1);
	FMemoryReader Reader(Bytes, false);
	if (!Score.Serialize(bWithReplayBytes, Reader, bAcceptAnyVersion))
	{
		if (Score.Corpses.Num() != 1)
		{
			__builtin_trap();
		}
		return 0;
	}
	TArray<uint8> Written;
	FMemoryWriter Writer(Written, true);
	Score.Serialize(bWithReplayBytes, Writer, bAcceptAnyVersion);
	// Strings are written back in their shortest form, so only the lengths of well-formed
	// input match; a written container always reads back to the same corpses.
	FSocialCorpseScore Again;
	FMemoryReader AgainReader(Written, false);
	if (!Again.Serialize(bWithReplayBytes, AgainReader, true) || Again.Corpses.Num() != Score.Corpses.Num())
	{
		__builtin_trap();
	}
	for (int32 Index = 0; Index < Score.Corpses.Num(); ++Index)
	{
		if (!(Again.Corpses[Index] == Score.Corpses[Index]))
		{
			__builtin_trap();
		}
	}
	return 0;
}
