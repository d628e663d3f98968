#pragma once

#include "CoreMinimal.h"

/**
 * The order in which a composite runs its children this activation: child indices, held inline
 * because a tree's node memory is copied as bytes (search rollback) and a search must not touch
 * the heap. Room for 255 children, the most an 8-bit index names.
 */
struct FBTCompositeChildOrder
{
	static constexpr int32 Capacity = 255;

	int32 Num() const { return Count; }
	bool IsEmpty() const { return Count == 0; }
	uint8 operator[](int32 Index) const { return Indices[Index]; }
	int32 Last() const { return Count > 0 ? Indices[Count - 1] : INDEX_NONE; }
	void Reset() { Count = 0; }
	void Add(int32 ChildIndex)
	{
		if (Count < Capacity)
		{
			Indices[Count++] = uint8(ChildIndex);
		}
	}
	// The position of ChildIndex, INDEX_NONE when it is not in the order.
	int32 Find(int32 ChildIndex) const
	{
		for (int32 Index = 0; Index < Count; ++Index)
		{
			if (Indices[Index] == ChildIndex)
			{
				return Index;
			}
		}
		return INDEX_NONE;
	}

private:
	uint8 Count = 0;
	uint8 Indices[Capacity] = {};
};
