#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/ArrayView.h"
#include "Serialization/MemoryArchive.h"

// Reads from a byte buffer. Reading past the end fails the archive and yields zeros; it never
// touches memory outside the buffer.
class CORE_API FMemoryReaderView : public FMemoryArchive
{
public:
	explicit FMemoryReaderView(TArrayView<const uint8> InBytes, bool bIsPersistent = false);

	using FMemoryArchive::operator<<;

	void Serialize(void* Data, int64 Num) override;
	int64 TotalSize() override { return LimitSize < Bytes.Num() ? LimitSize : Bytes.Num(); }
	// Treats the buffer as ending at NewLimitSize.
	void SetLimitSize(int64 NewLimitSize) { LimitSize = NewLimitSize; }

private:
	TArrayView<const uint8> Bytes;
	int64 LimitSize = MAX_int64;
};

class CORE_API FMemoryReader : public FMemoryReaderView
{
public:
	explicit FMemoryReader(const TArray<uint8>& InBytes, bool bIsPersistent = false)
		: FMemoryReaderView(TArrayView<const uint8>(InBytes.GetData(), InBytes.Num()), bIsPersistent)
	{
	}

	using FMemoryReaderView::operator<<;
};
