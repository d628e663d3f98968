#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Serialization/MemoryArchive.h"

// Writes into a byte array at the current position, growing it as needed. With bSetOffset
// writing starts at the end of what the array already holds.
class CORE_API FMemoryWriter : public FMemoryArchive
{
public:
	FMemoryWriter(TArray<uint8>& InBytes, bool bIsPersistent = false, bool bSetOffset = false);

	using FMemoryArchive::operator<<;

	void Serialize(void* Data, int64 Num) override;
	int64 TotalSize() override { return Bytes.Num(); }

protected:
	TArray<uint8>& Bytes;
};
