#include "Misc/Compression.h"

#include <zlib.h>

const FName NAME_Zlib(TEXT("Zlib"));

namespace
{
	bool IsZlib(FName FormatName)
	{
		return FormatName == NAME_Zlib;
	}

	// Deflate codes at most 258 bytes in one 2-bit pair of codes: about 1032 to 1.
	constexpr int64 MaxDeflateRatio = 1032;
	constexpr int64 MaxStreamOverhead = 64;
}

int32 FCompression::CompressMemoryBound(FName FormatName, int32 UncompressedSize, uint32 Flags)
{
	if (!IsZlib(FormatName) || UncompressedSize < 0)
	{
		return 0;
	}
	const uLong Bound = compressBound((uLong)UncompressedSize);
	return Bound > (uLong)MAX_int32 ? MAX_int32 : (int32)Bound;
}

bool FCompression::CompressMemory(FName FormatName, void* CompressedBuffer, int32& CompressedSize, const void* UncompressedBuffer,
	int32 UncompressedSize, uint32 Flags)
{
	if (!IsZlib(FormatName) || CompressedSize < 0 || UncompressedSize < 0)
	{
		return false;
	}
	// Favouring memory asks for the smallest output, favouring speed for the fastest pass.
	const int Level = (Flags & COMPRESS_BiasMemory) ? Z_BEST_COMPRESSION : (Flags & COMPRESS_BiasSpeed) ? Z_BEST_SPEED : Z_DEFAULT_COMPRESSION;
	z_stream Stream = {};
	if (deflateInit(&Stream, Level) != Z_OK)
	{
		return false;
	}
	Stream.next_in = (Bytef*)UncompressedBuffer;
	Stream.avail_in = (uInt)UncompressedSize;
	Stream.next_out = (Bytef*)CompressedBuffer;
	Stream.avail_out = (uInt)CompressedSize;
	const int Result = deflate(&Stream, Z_FINISH);
	const int32 Written = (int32)Stream.total_out;
	deflateEnd(&Stream);
	if (Result != Z_STREAM_END)
	{
		return false;
	}
	CompressedSize = Written;
	return true;
}

bool FCompression::UncompressMemory(FName FormatName, void* UncompressedBuffer, int32 UncompressedSize, const void* CompressedBuffer,
	int32 CompressedSize, uint32 Flags)
{
	if (!IsZlib(FormatName) || CompressedSize < 0 || UncompressedSize < 0)
	{
		return false;
	}
	z_stream Stream = {};
	if (inflateInit(&Stream) != Z_OK)
	{
		return false;
	}
	// zlib refuses a null output even when it has nothing to write: an empty stream gets a spare byte.
	Bytef Spare = 0;
	Stream.next_in = (Bytef*)CompressedBuffer;
	Stream.avail_in = (uInt)CompressedSize;
	Stream.next_out = UncompressedBuffer ? (Bytef*)UncompressedBuffer : &Spare;
	Stream.avail_out = UncompressedBuffer ? (uInt)UncompressedSize : 0;
	int Result = inflate(&Stream, Z_FINISH);
	// A stream that needs more room than the caller gave it is too long, not a success.
	const bool bWhole = Result == Z_STREAM_END && Stream.total_out == (uLong)UncompressedSize;
	inflateEnd(&Stream);
	return bWhole;
}

int64 FCompression::GetMaximumUncompressedSize(FName FormatName, int32 CompressedSize)
{
	if (!IsZlib(FormatName) || CompressedSize < 0)
	{
		return 0;
	}
	return (int64)CompressedSize * MaxDeflateRatio + MaxStreamOverhead;
}
