#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Serialization/MemoryArchive.h"
#include "UObject/NameTypes.h"

// Writes into a byte array at the current position, growing it as needed. With bSetOffset
// writing starts at the end of what the array already holds.
class CORE_API FMemoryWriter : public FMemoryArchive
{
public:
	FMemoryWriter(TArray<uint8>& InBytes, bool bIsPersistent = false, bool bSetOffset = false, FName InArchiveName = NAME_None);

	using FMemoryArchive::operator<<;

	// The buffer cannot pass 2 GB: such a write fails the archive and leaves the bytes as they were.
	void Serialize(void* Data, int64 Num) override;
	int64 TotalSize() override { return Bytes.Num(); }
	FString GetArchiveName() const override;

protected:
	TArray<uint8>& Bytes;
	FName ArchiveName;
};
