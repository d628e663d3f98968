#include "Game/Weapons/SpawnArg.h"
#include "Serialization/MemoryReader.h"
#include "Serialization/MemoryWriter.h"
#include "UObject/UObjectGlobals.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// A weapon slot's saved spawn arguments as the persistent data holds them: read with their
// bounds; what reads without error is written again, must read back, and written once more gives
// the same bytes (compared as bytes: a NaN value never equals itself).
extern "C" int LLVMFuzzerInitialize(int* ArgC, char*** ArgV)
{
	ProcessNewlyLoadedUObjects();
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	TArray<uint8> Bytes(Data, static_cast<int32>(Size));
	FMemoryReader Reader(Bytes);
	TArray<FSpawnArg> Args;
	FSpawnArg::SerializeArray(Reader, Args);
	if (Reader.IsError())
	{
		return 0;
	}
	TArray<uint8> Written;
	FMemoryWriter Writer(Written);
	FSpawnArg::SerializeArray(Writer, Args);
	FMemoryReader Again(Written);
	TArray<FSpawnArg> Reread;
	FSpawnArg::SerializeArray(Again, Reread);
	TArray<uint8> WrittenAgain;
	FMemoryWriter SecondWriter(WrittenAgain);
	FSpawnArg::SerializeArray(SecondWriter, Reread);
	if (Again.IsError() || Reread.Num() != Args.Num() || WrittenAgain != Written)
	{
		std::abort();
	}
	return 0;
}
