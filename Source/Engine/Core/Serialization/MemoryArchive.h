#pragma once

#include "CoreTypes.h"
#include "Serialization/Archive.h"

// Base of archives over a byte buffer: keeps the read/write position.
class CORE_API FMemoryArchive : public FArchive
{
public:
	using FArchive::operator<<;

	int64 Tell() override { return Offset; }
	void Seek(int64 InPos) override { Offset = InPos < 0 ? 0 : InPos; }

protected:
	FMemoryArchive() = default;

	int64 Offset = 0;
};
