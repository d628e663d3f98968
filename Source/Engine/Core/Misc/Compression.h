#pragma once

#include "CoreTypes.h"
#include "UObject/NameTypes.h"

// The name of the zlib format.
extern CORE_API const FName NAME_Zlib;

enum ECompressionFlags : uint32
{
	COMPRESS_NoFlags = 0,
	COMPRESS_BiasMemory = 0x10,
	COMPRESS_BiasSpeed = 0x20,
};

// Block compression of memory buffers. The only format is NAME_Zlib (a zlib stream).
struct CORE_API FCompression
{
	// Largest compressed size an input of UncompressedSize bytes can take.
	static int32 CompressMemoryBound(FName FormatName, int32 UncompressedSize, uint32 Flags = COMPRESS_NoFlags);

	// In: CompressedSize is the room at CompressedBuffer. Out: the bytes written.
	static bool CompressMemory(FName FormatName, void* CompressedBuffer, int32& CompressedSize, const void* UncompressedBuffer,
		int32 UncompressedSize, uint32 Flags = COMPRESS_NoFlags);

	// Succeeds only when the stream is whole, intact and inflates to exactly UncompressedSize bytes.
	static bool UncompressMemory(FName FormatName, void* UncompressedBuffer, int32 UncompressedSize, const void* CompressedBuffer,
		int32 CompressedSize, uint32 Flags = COMPRESS_NoFlags);

	// Upper bound of what CompressedSize bytes of the format can inflate to.
	static int64 GetMaximumUncompressedSize(FName FormatName, int32 CompressedSize);
};
