#include "CorvainHelperLibrary.h"

#include <cstddef>
#include <cstdint>

/*
 * The compressed container of the save game: a format byte, the raw and the packed size (both
 * big-endian 32-bit) and a zlib stream. Random bytes rarely get past the header, so the first
 * input byte picks how the rest is used:
 *   0  the bytes are the container, as read from a file;
 *   1  the bytes are a payload: its container must give back exactly the payload, and so must
 *      nothing else;
 *   2  a payload, packed, then damaged the way files are: the next bytes say how much to cut
 *      from the end, which raw and packed sizes to claim instead, and which bits to flip.
 */
namespace
{
	void WriteBigEndian32(TArray<uint8>& Bytes, int32 At, uint32 Value)
	{
		for (int32 Index = 0; Index < 4; ++Index)
		{
			Bytes[At + Index] = uint8(Value >> (24 - 8 * Index));
		}
	}

	void RoundTrip(const uint8_t* Data, int32 Size)
	{
		const TArray<uint8> Payload(Data, Size);
		TArray<uint8> Packed;
		TArray<uint8> Unpacked;
		if (!UCorvainHelperLibrary::CompressBuffer(Payload, Packed) || !UCorvainHelperLibrary::UncompressBuffer(Packed, Unpacked) || Unpacked != Payload)
		{
			__builtin_trap();
		}
	}

	// Edits: [cut][raw size mode][packed size mode][flips...] then the payload.
	void Damaged(const uint8_t* Data, int32 Size)
	{
		if (Size < 4)
		{
			return;
		}
		const uint8 Cut = Data[0];
		const uint8 RawMode = Data[1];
		const uint8 PackedMode = Data[2];
		const int32 Flips = Data[3] % 8;
		const int32 EditBytes = 4 + 2 * Flips;
		if (Size < EditBytes)
		{
			return;
		}
		const TArray<uint8> Payload(Data + EditBytes, Size - EditBytes);
		TArray<uint8> Packed;
		if (!UCorvainHelperLibrary::CompressBuffer(Payload, Packed))
		{
			__builtin_trap();
		}
		const int32 RawSize = Payload.Num();
		const int32 PackedSize = Packed.Num() - 9;
		// Sizes near the true ones, the edges of the range and zero.
		const uint32 Claims[] = {uint32(RawSize), uint32(RawSize + 1), uint32(RawSize - 1), 0u, uint32(RawSize * 2 + 7), 0x7fffffffu, 0x80000000u, uint32(PackedSize)};
		if (RawMode & 8)
		{
			WriteBigEndian32(Packed, 1, Claims[RawMode % 8]);
		}
		if (PackedMode & 8)
		{
			WriteBigEndian32(Packed, 5, Claims[(PackedMode + 7) % 8]);
		}
		for (int32 Flip = 0; Flip < Flips && Packed.Num() > 0; ++Flip)
		{
			const int32 At = (Data[4 + 2 * Flip] | (Data[5 + 2 * Flip] << 8)) % Packed.Num();
			Packed[At] ^= uint8(1u << (Data[5 + 2 * Flip] % 8));
		}
		Packed.SetNum(Packed.Num() - FMath::Min<int32>(Cut % 16, Packed.Num()));
		TArray<uint8> Out;
		if (UCorvainHelperLibrary::UncompressBuffer(Packed, Out) && Out.Num() != int32(Packed.Num() >= 5 ? (uint32(Packed[1]) << 24 | uint32(Packed[2]) << 16 | uint32(Packed[3]) << 8 | Packed[4]) : 0))
		{
			// A container accepted as intact yields exactly the size it claims.
			__builtin_trap();
		}
	}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	if (Size < 1 || Size > 1 << 20)
	{
		return 0;
	}
	const int32 RestSize = int32(Size) - 1;
	switch (Data[0] % 3)
	{
	case 0:
	{
		const TArray<uint8> In(Data + 1, RestSize);
		TArray<uint8> Out;
		UCorvainHelperLibrary::UncompressBuffer(In, Out);
		break;
	}
	case 1:
		RoundTrip(Data + 1, RestSize);
		break;
	default:
		Damaged(Data + 1, RestSize);
		break;
	}
	return 0;
}
