#pragma once

#include "CoreTypes.h"

struct CORE_API FCrc
{
	// Standard reflected CRC-32 (zlib's), continuing from CRC.
	static uint32 MemCrc32(const void* Data, int32 Length, uint32 CRC = 0);

	// CRC-32 of the text's UTF-16 code units, each fed as four bytes (low byte first).
	static uint32 StrCrc32(const TCHAR* Data, uint32 CRC = 0);

	// The older non-reflected CRC over bytes.
	static uint32 MemCrc_DEPRECATED(const void* Data, int32 Length, uint32 CRC = 0);

	// The case-insensitive hash of string-keyed maps: upper-cased UTF-16 code units, two bytes
	// each, through the older table.
	static uint32 Strihash_DEPRECATED(const TCHAR* Data);
	static uint32 Strihash_DEPRECATED(int32 Len, const TCHAR* Data);

	template <typename T>
	static uint32 TypeCrc32(const T& Data, uint32 CRC = 0)
	{
		return MemCrc32(&Data, sizeof(T), CRC);
	}

	static const uint32* GetCRCTable();
	static const uint32* GetDeprecatedCRCTable();
};
