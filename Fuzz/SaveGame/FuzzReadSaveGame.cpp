#include "CorvainSaveGame.h"
#include "Misc/Crc.h"
#include "Serialization/MemoryWriter.h"
#include "UObject/Class.h"
#include "UObject/UObjectGlobals.h"

#include <cstddef>
#include <cstdint>

namespace
{
	// Wraps Body in an intact header, so the reader gets past its integrity check.
	TArray<uint8> WithHeader(const uint8_t* Body, int32 Size)
	{
		TArray<uint8> Bytes;
		FMemoryWriter Writer(Bytes);
		uint32 Magic = UZRNSaveGame::Magic;
		uint32 Version = UZRNSaveGame::FormatVersion;
		int32 BodySize = Size;
		uint32 Crc = UZRNSaveGame::ComputeCheckValue(Version, TArrayView<const uint8>(Body, Size));
		Writer << Magic << Version << BodySize << Crc;
		Bytes.Append(Body, Size);
		return Bytes;
	}

	// A class path the reader accepts, so the fuzzed bytes reach the properties.
	TArray<uint8> WithSaveGameClass(const uint8_t* Payload, int32 Size)
	{
		TArray<uint8> Body;
		FMemoryWriter Writer(Body);
		FString Path = UCorvainSaveGame::StaticClass()->GetPathName();
		Writer << Path;
		Body.Append(Payload, Size);
		return WithHeader(Body.GetData(), Body.Num());
	}
}

// First byte: 0 raw bytes, 1 fuzzed body in an intact header, 2 fuzzed save-game payload.
// What an input read is collected before the next one, so each input frees what it allocated
// (libFuzzer takes more allocations than frees in one input for a possible leak and rescans the
// whole heap).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	if (Size == 0)
	{
		return 0;
	}
	const uint8 Mode = Data[0] % 3;
	const uint8_t* Rest = Data + 1;
	const int32 RestSize = (int32)Size - 1;
	const TArray<uint8> Bytes = Mode == 0 ? TArray<uint8>(Rest, RestSize) : Mode == 1 ? WithHeader(Rest, RestSize) : WithSaveGameClass(Rest, RestSize);
	if (UZRNSaveGame* SaveGame = UZRNSaveGame::ReadFromMemory(Bytes))
	{
		SaveGame->Validate();
		SaveGame->MarkAsGarbage();
	}
	CollectGarbage(RF_NoFlags);
	return 0;
}
