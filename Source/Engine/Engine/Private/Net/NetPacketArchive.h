#pragma once

#include "CoreMinimal.h"
#include "Serialization/Archive.h"

// Builds a packet or a message body with the engine's primitive encodings.
class ENGINE_API FNetPacketWriter : public FArchive
{
public:
	FNetPacketWriter();

	virtual void Serialize(void* V, int64 Length) override;
	virtual int64 Tell() override { return Bytes.Num(); }
	virtual int64 TotalSize() override { return Bytes.Num(); }

	void WriteByte(uint8 Value) { Bytes.Add(Value); }
	void WriteUInt16(uint16 Value);
	void WriteUInt32(uint32 Value);
	void WritePacked(uint32 Value);
	void WriteString(const FString& Value);
	void WriteBytes(const uint8* Data, int32 Count);

	TArray<uint8> Bytes;
};

// Reads inside one fixed span. Reading past its end fails the archive and yields zeros, so a
// caller checks IsError() once after a group of reads.
class ENGINE_API FNetPacketReader : public FArchive
{
public:
	FNetPacketReader(const uint8* InData, int32 InNum);

	virtual void Serialize(void* V, int64 Length) override;
	virtual int64 Tell() override { return Pos; }
	virtual int64 TotalSize() override { return Num; }
	virtual void Seek(int64 InPos) override;

	uint8 ReadByte();
	uint16 ReadUInt16();
	uint32 ReadUInt32();
	uint32 ReadPacked();
	// Fails when the stored length is negative or longer than what is left.
	FString ReadString();

	int32 GetBytesLeft() const { return Num - Pos; }
	const uint8* GetCursor() const { return Data + Pos; }
	// Moves past Count bytes; fails the archive when fewer are left.
	bool Skip(int32 Count);

private:
	const uint8* Data = nullptr;
	int32 Num = 0;
	int32 Pos = 0;
};
