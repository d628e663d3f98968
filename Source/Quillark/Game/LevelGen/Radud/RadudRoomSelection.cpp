/*
 * Stores a set of room slots as bits in 64-bit words that grow on demand, and translates it to and
 * from room names through the catalogue. Slots past the stored words count as absent, so lookups
 * and removals never grow the array.
 */
#include "RadudRoomSelection.h"

#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "Game/LevelGen/LevelGenRoomInfos.h"

void FRadudRoomSelection::Add(int32 Slot)
{
	// FromNames relies on this: a name with no slot arrives as INDEX_NONE and is dropped.
	if (Slot < 0)
	{
		return;
	}
	const int32 Word = Slot / 64;
	if (Word >= Words.Num())
	{
		Words.SetNumZeroed(Word + 1);
	}
	Words[Word] |= uint64(1) << (Slot % 64);
}

void FRadudRoomSelection::Remove(int32 Slot)
{
	if (Slot >= 0 && Slot / 64 < Words.Num())
	{
		Words[Slot / 64] &= ~(uint64(1) << (Slot % 64));
	}
}

bool FRadudRoomSelection::Contains(int32 Slot) const
{
	return Slot >= 0 && Slot / 64 < Words.Num() && (Words[Slot / 64] & (uint64(1) << (Slot % 64))) != 0;
}

void FRadudRoomSelection::AddAll(int32 NumSlots)
{
	const int32 FullWords = NumSlots / 64;
	if (Words.Num() < (NumSlots + 63) / 64)
	{
		Words.SetNumZeroed((NumSlots + 63) / 64);
	}
	for (int32 Word = 0; Word < FullWords; ++Word)
	{
		Words[Word] = ~uint64(0);
	}
	// For 70 slots, word 0 is filled and word 1 gets its low six bits; the OR keeps members
	// already set above them.
	if (NumSlots % 64 != 0)
	{
		Words[FullWords] |= (uint64(1) << (NumSlots % 64)) - 1;
	}
}

int32 FRadudRoomSelection::Num() const
{
	int32 Count = 0;
	for (const uint64 Word : Words)
	{
		Count += __builtin_popcountll(Word);
	}
	return Count;
}

TSet<FString> FRadudRoomSelection::ToNames(const ULevelGenRoomInfos* RoomInfos) const
{
	TSet<FString> Names;
	if (RoomInfos == nullptr)
	{
		return Names;
	}
	const TArray<ULevelGenRoomInfo*>& Rooms = RoomInfos->GetNamedRooms();
	ForEach([&](int32 Slot) {
		if (Rooms.IsValidIndex(Slot))
		{
			Names.Add(Rooms[Slot]->RoomName);
		}
	});
	return Names;
}

FRadudRoomSelection FRadudRoomSelection::FromNames(const ULevelGenRoomInfos* RoomInfos, const TArray<FString>& Names)
{
	FRadudRoomSelection Selection;
	for (const FString& Name : Names)
	{
		Selection.Add(RoomInfos ? RoomInfos->FindNamedRoomSlot(Name) : INDEX_NONE);
	}
	return Selection;
}
