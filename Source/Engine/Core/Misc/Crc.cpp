#include "Misc/Crc.h"

#include "Containers/StringConv.h"

#include <zlib.h>

namespace
{
struct FCrcTables
{
	uint32 Reflected[256];
	uint32 Forward[256];
	// Two steps of the case-insensitive hash at once, the second byte zero: the table is linear
	// in its index, so the steps split into a lookup of the byte and one of the hash's next byte.
	uint32 ForwardThenZero[256];
	uint8 UpperAscii[128];

	constexpr FCrcTables()
		: Reflected()
		, Forward()
		, ForwardThenZero()
		, UpperAscii()
	{
		for (uint32 I = 0; I < 256; ++I)
		{
			uint32 R = I;
			uint32 F = I << 24;
			for (int32 Bit = 0; Bit < 8; ++Bit)
			{
				R = (R & 1) ? (R >> 1) ^ 0xEDB88320u : (R >> 1);
				F = (F & 0x80000000u) ? (F << 1) ^ 0x04C11DB7u : (F << 1);
			}
			Reflected[I] = R;
			Forward[I] = F;
		}
		for (uint32 I = 0; I < 256; ++I)
		{
			ForwardThenZero[I] = (Forward[I] >> 8) ^ Forward[Forward[I] & 0xFF];
		}
		for (uint32 I = 0; I < 128; ++I)
		{
			UpperAscii[I] = uint8(I >= 'a' && I <= 'z' ? I - 'a' + 'A' : I);
		}
	}
};

constexpr FCrcTables Tables;

// Calls Visit with each UTF-16 code unit of UTF-8 text, without allocating for ASCII.
template <typename VisitorType>
void ForEachUtf16(const TCHAR* Data, int32 Len, VisitorType&& Visit)
{
	bool bAscii = true;
	for (int32 I = 0; I < Len; ++I)
	{
		if (uint8(Data[I]) >= 0x80)
		{
			bAscii = false;
			break;
		}
	}
	if (bAscii)
	{
		for (int32 I = 0; I < Len; ++I)
		{
			Visit(uint16(uint8(Data[I])));
		}
		return;
	}
	TArray<UTF16CHAR> Units;
	StringConv::Utf8ToUtf16(Data, Len, Units);
	for (UTF16CHAR Unit : Units)
	{
		Visit(uint16(Unit));
	}
}
}

const uint32* FCrc::GetCRCTable()
{
	return Tables.Reflected;
}

const uint32* FCrc::GetDeprecatedCRCTable()
{
	return Tables.Forward;
}

uint32 FCrc::MemCrc32(const void* InData, int32 Length, uint32 CRC)
{
	// zlib's CRC-32 is this one (reflected 0xEDB88320, inverted before and after), several
	// bytes a step: save parts of megabytes are checked on every write and read.
	if (InData == nullptr || Length <= 0)
	{
		return CRC;
	}
	return static_cast<uint32>(crc32(CRC, static_cast<const Bytef*>(InData), static_cast<uInt>(Length)));
}

uint32 FCrc::StrCrc32(const TCHAR* Data, uint32 CRC)
{
	CRC = ~CRC;
	if (Data)
	{
		ForEachUtf16(Data, FCString::Strlen(Data), [&CRC](uint32 Ch) {
			for (int32 Byte = 0; Byte < 4; ++Byte)
			{
				CRC = (CRC >> 8) ^ Tables.Reflected[(CRC ^ Ch) & 0xFF];
				Ch >>= 8;
			}
		});
	}
	return ~CRC;
}

uint32 FCrc::MemCrc_DEPRECATED(const void* InData, int32 Length, uint32 CRC)
{
	const uint8* Data = static_cast<const uint8*>(InData);
	CRC = ~CRC;
	for (int32 I = 0; I < Length; ++I)
	{
		CRC = (CRC << 8) ^ Tables.Forward[(CRC >> 24) ^ Data[I]];
	}
	return ~CRC;
}

uint32 FCrc::Strihash_DEPRECATED(const TCHAR* Data)
{
	return Data ? Strihash_DEPRECATED(FCString::Strlen(Data), Data) : 0;
}

uint32 FCrc::Strihash_DEPRECATED(int32 Len, const TCHAR* Data)
{
	uint32 Hash = 0;
	if (!Data)
	{
		return Hash;
	}
	// Map keys are nearly always ASCII: one pass that hashes as it checks, each unit's high
	// byte known to be zero. Text with a byte past ASCII is hashed again through UTF-16.
	const uint8* Byte = reinterpret_cast<const uint8*>(Data);
	const uint8* const End = Byte + (Len > 0 ? Len : 0);
	for (; Byte != End && *Byte < 0x80; ++Byte)
	{
		Hash = (Hash >> 16) ^ Tables.ForwardThenZero[(Hash ^ Tables.UpperAscii[*Byte]) & 0xFF] ^ Tables.Forward[(Hash >> 8) & 0xFF];
	}
	if (Byte == End)
	{
		return Hash;
	}
	Hash = 0;
	ForEachUtf16(Data, Len, [&Hash](uint16 Unit) {
		if (Unit >= 'a' && Unit <= 'z')
		{
			Unit = uint16(Unit - 'a' + 'A');
		}
		Hash = ((Hash >> 8) & 0x00FFFFFF) ^ Tables.Forward[(Hash ^ Unit) & 0xFF];
		Hash = ((Hash >> 8) & 0x00FFFFFF) ^ Tables.Forward[(Hash ^ (Unit >> 8)) & 0xFF];
	});
	return Hash;
}
