#include "Game/Weapons/SpawnArg.h"
#include "Serialization/MemoryReader.h"
#include "Serialization/MemoryWriter.h"
#include "UObject/UObjectGlobals.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// A weapon slot's saved spawn arguments as the persistent data holds them: read with their
// bounds; what reads without error is written again and must read back the same.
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
	if (Again.IsError() || !(Reread == Args))
	{
		std::abort();
	}
	return 0;
}
