#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Serialization/MemoryWriter.h"

// A memory writer that owns its bytes: it is the array it writes into. The array base comes
// first so that it exists before the writer that refers to it.
class CORE_API FBufferArchive : public TArray<uint8>, public FMemoryWriter
{
public:
	explicit FBufferArchive(bool bIsPersistent = false)
		: FMemoryWriter(static_cast<TArray<uint8>&>(*this), bIsPersistent)
	{
	}
	FBufferArchive(const FBufferArchive&) = delete;
	FBufferArchive& operator=(const FBufferArchive&) = delete;

	using FMemoryWriter::operator<<;
	using FMemoryWriter::Serialize;
};
