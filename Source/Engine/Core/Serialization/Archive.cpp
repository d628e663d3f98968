/*
 * Holds the parts of the base archive that turn values into bytes through the virtual Serialize,
 * with the direction taken from the loading and saving flags. Bad input is reported by setting the
 * archive's error flag, so callers check IsError after a load.
 */
#include "Serialization/Archive.h"

#include "Containers/UnrealString.h"
#include "Internationalization/Text.h"
#include "UObject/NameTypes.h"

#include <algorithm>

FString FArchive::GetArchiveName() const
{
	return TEXT("FArchive");
}

bool FArchive::AtEnd()
{
	const int64 Pos = Tell();
	// An archive that does not know its position never reports its end.
	return Pos != INDEX_NONE && Pos >= TotalSize();
}

void FArchive::ByteSwapSerialize(void* V, int32 Length)
{
	uint8* Bytes = static_cast<uint8*>(V);
	if (IsSaving())
	{
		std::reverse(Bytes, Bytes + Length);
		Serialize(V, Length);
		// Saving swaps the caller's own bytes in place, so they are swapped back after the write.
		std::reverse(Bytes, Bytes + Length);
	}
	else
	{
		Serialize(V, Length);
		std::reverse(Bytes, Bytes + Length);
	}
}

// 300 is stored as 0xAC 0x02: the low seven bits, 0x2C, with the continuation bit set, then 300 >>
// 7 = 2. Zero still takes one byte.
void FArchive::SerializeIntPacked(uint32& Value)
{
	if (IsLoading())
	{
		Value = 0;
		uint8 Shift = 0;
		uint8 Byte = 0;
		do
		{
			// Cleared first, so a Serialize that reads nothing yields 0, which ends the loop.
			Byte = 0;
			Serialize(&Byte, 1);
			if (Shift < 32)
			{
				Value |= uint32(Byte & 0x7f) << Shift;
			}
			Shift += 7;
			// Five groups carry 35 bits; a longer run is corrupt input.
			if (Shift > 35 || ArIsError)
			{
				SetError();
				Value = 0;
				return;
			}
		} while (Byte & 0x80);
		return;
	}

	uint32 Remaining = Value;
	do
	{
		uint8 Byte = uint8(Remaining & 0x7f);
		Remaining >>= 7;
		if (Remaining)
		{
			Byte |= 0x80;
		}
		Serialize(&Byte, 1);
	} while (Remaining);
}

bool FArchive::CanHoldItems(int64 Count, int64 MinBytesEach)
{
	if (Count < 0)
	{
		return false;
	}
	const int64 Size = TotalSize();
	const int64 Pos = Tell();
	if (Size == INDEX_NONE || Pos == INDEX_NONE)
	{
		return true;
	}
	const int64 Remaining = std::max<int64>(0, Size - Pos);
	// Dividing avoids the overflow that Count * MinBytesEach could cause. With 50 bytes left and
	// 20 an item, 2 items pass and 3 are refused.
	return MinBytesEach <= 0 || Count <= Remaining / MinBytesEach;
}

FArchive& operator<<(FArchive& Ar, bool& Value)
{
	uint32 Stored = Value ? 1 : 0;
	Ar.ByteOrderSerialize(&Stored, 4);
	if (Stored > 1)
	{
		Ar.SetError();
		Stored = 0;
	}
	Value = Stored != 0;
	return Ar;
}

FArchive& FArchive::operator<<(FName& Value)
{
	FString Text;
	if (IsSaving())
	{
		Text = Value.ToString();
	}
	*this << Text;
	if (IsLoading())
	{
		// After a failed read the text is not used; the name becomes a default FName.
		Value = IsError() ? FName() : FName(*Text);
	}
	return *this;
}

FArchive& FArchive::operator<<(FText& Value)
{
	FString Text;
	if (IsSaving())
	{
		Text = Value.ToString();
	}
	*this << Text;
	if (IsLoading())
	{
		Value = FText::FromString(MoveTemp(Text));
	}
	return *this;
}

FArchive& FArchive::operator<<(UObject*& Value)
{
	// The base stores nothing for an object and leaves the pointer as it was.
	return *this;
}
