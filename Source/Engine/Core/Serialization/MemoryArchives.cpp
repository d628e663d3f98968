#include "Containers/UnrealString.h"
#include "Logging/LogMacros.h"
#include "Serialization/MemoryReader.h"
#include "Serialization/MemoryWriter.h"

#include <cstring>

FMemoryWriter::FMemoryWriter(TArray<uint8>& InBytes, bool bIsPersistent, bool bSetOffset, FName InArchiveName)
	: Bytes(InBytes)
	, ArchiveName(InArchiveName)
{
	SetIsSaving(true);
	SetIsPersistent(bIsPersistent);
	if (bSetOffset)
	{
		Offset = InBytes.Num();
	}
}

void FMemoryWriter::Serialize(void* Data, int64 Num)
{
	if (Num <= 0 || IsError())
	{
		return;
	}
	const int64 End = Offset + Num;
	if (End > MAX_int32)
	{
		// The engine stops the program here; failing the archive lets the caller recover.
		UE_LOG(LogSerialization, Error, TEXT("FMemoryWriter does not support data larger than 2GB. Archive name: %s."), *GetArchiveName());
		SetCriticalError();
		return;
	}
	if (End > Bytes.Num())
	{
		// A seek past the end leaves a gap; it reads back as zeros. What the copy below fills
		// needs no zeroing first.
		if (Offset > Bytes.Num())
		{
			Bytes.AddZeroed(int32(Offset - Bytes.Num()));
		}
		Bytes.AddUninitialized(int32(End - Bytes.Num()));
	}
	std::memcpy(Bytes.GetData() + Offset, Data, SIZE_T(Num));
	Offset = End;
}

FString FMemoryWriter::GetArchiveName() const
{
	return ArchiveName.IsNone() ? FString(TEXT("FMemoryWriter")) : ArchiveName.ToString();
}

FMemoryReaderView::FMemoryReaderView(TArrayView<const uint8> InBytes, bool bIsPersistent)
	: Bytes(InBytes)
{
	SetIsLoading(true);
	SetIsPersistent(bIsPersistent);
}

void FMemoryReaderView::Serialize(void* Data, int64 Num)
{
	if (Num <= 0)
	{
		return;
	}
	// This class's own TotalSize, without the virtual call: most reads are a few bytes.
	const int64 Size = LimitSize < Bytes.Num() ? LimitSize : Bytes.Num();
	if (!IsError() && Offset >= 0 && Num <= Size - Offset)
	{
		const uint8* Source = Bytes.GetData() + Offset;
		Offset += Num;
		// Primitives of known size copy inline instead of through the library's copy.
		switch (Num)
		{
		case 1: std::memcpy(Data, Source, 1); return;
		case 2: std::memcpy(Data, Source, 2); return;
		case 4: std::memcpy(Data, Source, 4); return;
		case 8: std::memcpy(Data, Source, 8); return;
		default: std::memcpy(Data, Source, SIZE_T(Num)); return;
		}
	}
	if (!IsError())
	{
		UE_LOG(LogSerialization, Warning, TEXT("FMemoryReader: requested %lld bytes at offset %lld of %lld"), Num, Offset, TotalSize());
	}
	SetError();
	std::memset(Data, 0, SIZE_T(Num));
}
