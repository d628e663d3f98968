/*
 * Writes and reads the basic fields that packets are built from. The writer appends to an array
 * its caller owns; the reader moves an offset through bytes it does not own, so both need that
 * memory to outlive them. Reads report failure by their return value, and a caller stops at the
 * first one.
 */
#pragma once

#include "CoreMinimal.h"
#include "LAN/LanBeaconPacket.h"

// The byte order and string form of the loopback datagrams (the LAN beacon's and the platform
// stand-ins' peers'): big-endian integers, strings as a length (8 or 16 bits) and UTF-8 bytes
// without NUL. A reader never reads past its size.
namespace LanBeacon
{
class FPacketWriter
{
public:
	explicit FPacketWriter(TArray<uint8>& InOut)
		: Out(InOut)
	{
	}
	void U8(uint8 Value) { Out.Add(Value); }
	void U16(uint32 Value) { BigEndian(Value, 2); }
	void U32(uint32 Value) { BigEndian(Value, 4); }
	void U64(uint64 Value) { BigEndian(Value, 8); }
	// Too long a text returns false with nothing written. With bShortLength the length is one
	// byte, so MaxBytes must not exceed 255.
	bool Str(const FString& Text, int32 MaxBytes, bool bShortLength)
	{
		const int32 Bytes = Text.Len();
		if (Bytes > MaxBytes)
		{
			return false;
		}
		bShortLength ? U8(static_cast<uint8>(Bytes)) : U16(static_cast<uint32>(Bytes));
		const uint8* Chars = reinterpret_cast<const uint8*>(TCHAR_TO_UTF8(*Text));
		for (int32 Index = 0; Index < Bytes; ++Index)
		{
			U8(Chars[Index]);
		}
		return true;
	}

private:
	void BigEndian(uint64 Value, int32 Bytes)
	{
		// For two bytes the shifts are 8 and 0, so 0x1234 is added as 0x12, 0x34.
		for (int32 Shift = (Bytes - 1) * 8; Shift >= 0; Shift -= 8)
		{
			Out.Add(static_cast<uint8>(Value >> Shift));
		}
	}
	TArray<uint8>& Out;
};

class FPacketReader
{
public:
	FPacketReader(const uint8* InData, int32 InSize, int32 Start)
		: Data(InData)
		, Size(InSize)
		, Offset(Start)
	{
	}
	// When too few bytes are left, Value becomes 0 and the offset stays put; U64 instead leaves
	// Value as it was.
	bool U8(uint8& Value) { uint64 V = 0; const bool bOk = BigEndian(1, V); Value = static_cast<uint8>(V); return bOk; }
	bool U16(int32& Value) { uint64 V = 0; const bool bOk = BigEndian(2, V); Value = static_cast<int32>(V); return bOk; }
	bool U32(uint32& Value) { uint64 V = 0; const bool bOk = BigEndian(4, V); Value = static_cast<uint32>(V); return bOk; }
	bool U64(uint64& Value) { return BigEndian(8, Value); }
	// Truncated, StringTooLong or BadString, else Ok.
	EPacketError Str(FString& Out, int32 MaxBytes, bool bShortLength)
	{
		int32 Bytes = 0;
		uint8 Short = 0;
		if (bShortLength ? !U8(Short) : !U16(Bytes))
		{
			return EPacketError::Truncated;
		}
		Bytes = bShortLength ? Short : Bytes;
		if (Bytes > MaxBytes)
		{
			return EPacketError::StringTooLong;
		}
		if (Bytes > Size - Offset)
		{
			return EPacketError::Truncated;
		}
		for (int32 Index = 0; Index < Bytes; ++Index)
		{
			if (Data[Offset + Index] == 0)
			{
				return EPacketError::BadString;
			}
		}
		// Out is assigned only after all checks. A failed read has already consumed the length, so
		// it cannot be retried.
		Out = FString(Bytes, reinterpret_cast<const ANSICHAR*>(Data + Offset));
		Offset += Bytes;
		return EPacketError::Ok;
	}
	bool AtEnd() const { return Offset == Size; }

private:
	bool BigEndian(int32 Bytes, uint64& Value)
	{
		if (Bytes > Size - Offset)
		{
			return false;
		}
		Value = 0;
		for (int32 Index = 0; Index < Bytes; ++Index)
		{
			// The bytes 0x12, 0x34 give 0x12, then 0x1234.
			Value = (Value << 8) | Data[Offset++];
		}
		return true;
	}
	const uint8* Data;
	int32 Size;
	int32 Offset;
};

}
