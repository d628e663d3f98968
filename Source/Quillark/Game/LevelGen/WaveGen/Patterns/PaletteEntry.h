#pragma once

#include "CoreMinimal.h"
#include "Game/LevelGen/WaveGen/WaveGenBlock.h"
#include "UObject/WeakObjectPtr.h"

class AActor;

// One block variant: a block id with its mirrorings and rotation. Two entries are the same
// variant when these four agree; the template is the block actor the variant was first read from.
struct PaletteEntry
{
	int32 id = -1;
	EGridMirroring gridMirroringX = EGridMirroring::NotMirrored;
	EGridMirroring gridMirroringY = EGridMirroring::NotMirrored;
	EGridRotation gridRotationZ = EGridRotation::DEG_0;
	TWeakObjectPtr<AActor> blockTemplate;

	bool isSameVariant(const PaletteEntry& Other) const
	{
		return id == Other.id && gridRotationZ == Other.gridRotationZ && gridMirroringX == Other.gridMirroringX && gridMirroringY == Other.gridMirroringY;
	}
};

// The ordered variants; entries are only appended. Entry 0 is always the empty block.
struct Palette
{
	std::vector<PaletteEntry> entries;

	Palette()
	{
		PaletteEntry Empty;
		Empty.id = -1;
		Empty.gridMirroringX = EGridMirroring::BlockIsSymmetric;
		Empty.gridMirroringY = EGridMirroring::BlockIsSymmetric;
		Empty.gridRotationZ = EGridRotation::BlockIsSymmetric;
		entries.push_back(Empty);
	}

	// The index of the same variant, appended (with its template) when missing.
	int32 findOrAdd(const PaletteEntry& Entry)
	{
		for (size_t Index = 0; Index < entries.size(); ++Index)
		{
			if (entries[Index].isSameVariant(Entry))
			{
				return (int32)Index;
			}
		}
		entries.push_back(Entry);
		return (int32)entries.size() - 1;
	}
};
