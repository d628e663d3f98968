#pragma once

#include "CoreMinimal.h"

class ULevelGenRoomInfos;

/**
 * The candidate set of a room selection: one bit per named-room slot of the catalogue
 * (ULevelGenRoomInfos::GetNamedRooms), which lists each distinct room name once, ignoring case,
 * in ascending name order. A member is therefore always a room its name resolves to, two names
 * that differ only in case are one member, and the members come out in the order the generator
 * lists them in, with no name hashed, compared or copied on the way.
 */
struct QUILLARK_API FRadudRoomSelection
{
	void Add(int32 Slot);
	void Remove(int32 Slot);
	bool Contains(int32 Slot) const;
	// Every slot below NumSlots.
	void AddAll(int32 NumSlots);
	void Empty() { Words.Reset(); }
	int32 Num() const;
	bool IsEmpty() const { return Num() == 0; }

	// Visits the members in ascending slot order.
	template <typename VisitType>
	void ForEach(VisitType&& Visit) const
	{
		for (int32 Word = 0; Word < Words.Num(); ++Word)
		{
			for (uint64 Bits = Words[Word]; Bits != 0; Bits &= Bits - 1)
			{
				Visit(Word * 64 + __builtin_ctzll(Bits));
			}
		}
	}

	// Removes the members Keep answers false for.
	template <typename KeepType>
	void Filter(KeepType&& Keep)
	{
		for (int32 Word = 0; Word < Words.Num(); ++Word)
		{
			for (uint64 Bits = Words[Word]; Bits != 0; Bits &= Bits - 1)
			{
				const int32 Bit = __builtin_ctzll(Bits);
				if (!Keep(Word * 64 + Bit))
				{
					Words[Word] &= ~(uint64(1) << Bit);
				}
			}
		}
	}

	// The members' room names, as the debug capture records them.
	TSet<FString> ToNames(const ULevelGenRoomInfos* RoomInfos) const;
	// The rooms those names resolve to; names that resolve to none are left out.
	static FRadudRoomSelection FromNames(const ULevelGenRoomInfos* RoomInfos, const TArray<FString>& Names);

private:
	// Four words hold 256 rooms without touching the heap.
	TArray<uint64, TInlineAllocator<4>> Words;
};
