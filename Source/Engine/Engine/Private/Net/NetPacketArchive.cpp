/*
 * Turns numbers, strings and raw bytes into packet bytes and back through the engine's archive
 * operators. The writer appends to a growing array, while the reader moves a cursor through a span
 * it does not own, so that memory must outlive it. A failed read leaves the cursor at the end and
 * the error set, which makes the reads after it fail too.
 */
#include "Private/Net/NetPacketArchive.h"

#include <cstring>

FNetPacketWriter::FNetPacketWriter()
{
	SetIsSaving(true);
	SetIsNetArchive(true);
}

void FNetPacketWriter::Serialize(void* V, int64 Length)
{
	if (Length > 0)
	{
		WriteBytes(static_cast<const uint8*>(V), static_cast<int32>(Length));
	}
}

void FNetPacketWriter::WriteUInt16(uint16 Value)
{
	*this << Value;
}

void FNetPacketWriter::WriteUInt32(uint32 Value)
{
	*this << Value;
}

void FNetPacketWriter::WritePacked(uint32 Value)
{
	SerializeIntPacked(Value);
}

void FNetPacketWriter::WriteString(const FString& Value)
{
	// A saving archive only reads the string; no copy is needed to hand it over.
	*this << const_cast<FString&>(Value);
}

void FNetPacketWriter::WriteBytes(const uint8* Source, int32 Count)
{
	// An empty write may come with no source at all; memcpy must not see a null pointer.
	if (Count <= 0)
	{
		return;
	}
	const int32 Start = Bytes.AddUninitialized(Count);
	std::memcpy(Bytes.GetData() + Start, Source, Count);
}

FNetPacketReader::FNetPacketReader(const uint8* InData, int32 InNum)
	: Data(InData), Num(InNum > 0 ? InNum : 0)
{
	SetIsLoading(true);
	SetIsNetArchive(true);
}

void FNetPacketReader::Serialize(void* V, int64 Length)
{
	if (Length <= 0)
	{
		return;
	}
	// No partial read is made: four bytes asked with three left gives four zeros, and the three
	// are given up.
	if (IsError() || Length > GetBytesLeft())
	{
		SetError();
		std::memset(V, 0, static_cast<size_t>(Length));
		Pos = Num;
		return;
	}
	std::memcpy(V, Data + Pos, static_cast<size_t>(Length));
	Pos += static_cast<int32>(Length);
}

void FNetPacketReader::Seek(int64 InPos)
{
	// Num itself is a valid position, with nothing left to read.
	if (InPos < 0 || InPos > Num)
	{
		SetError();
		Pos = Num;
		return;
	}
	Pos = static_cast<int32>(InPos);
}

uint8 FNetPacketReader::ReadByte()
{
	uint8 Value = 0;
	*this << Value;
	return Value;
}

uint16 FNetPacketReader::ReadUInt16()
{
	uint16 Value = 0;
	*this << Value;
	return Value;
}

uint32 FNetPacketReader::ReadUInt32()
{
	uint32 Value = 0;
	*this << Value;
	return Value;
}

uint32 FNetPacketReader::ReadPacked()
{
	uint32 Value = 0;
	SerializeIntPacked(Value);
	return Value;
}

FString FNetPacketReader::ReadString()
{
	FString Value;
	*this << Value;
	// A failed read may have filled part of the string, so it is discarded.
	return IsError() ? FString() : Value;
}

bool FNetPacketReader::Skip(int32 Count)
{
	if (Count < 0 || Count > GetBytesLeft())
	{
		SetError();
		Pos = Num;
		return false;
	}
	Pos += Count;
	return true;
}
