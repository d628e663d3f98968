/*
 * Answers capsule drops from a small table of earlier sweeps. Drop looks for an entry with exactly
 * equal inputs and returns its result while the world reports no collision change since its stamp;
 * otherwise it sweeps again and stores the result with a fresh stamp.
 */
#include "Game/Enemies/FloorDropMemo.h"

#include "Engine/HitResult.h"

namespace FloorDropMemoImpl
{
	// As the character's floor checks keep theirs: a little room around the swept capsule.
	constexpr float BoundsSlop = 1.f;

	FVector DropEnd(const FVector& Location, float Distance)
	{
		return Location - FVector(0.f, 0.f, Distance);
	}

	FBox DropBounds(const FVector& Location, const FVector& Extent, float Distance)
	{
		const FVector End = DropEnd(Location, Distance);
		FBox Bounds(Location - Extent, Location + Extent);
		// From Z 100, with a half-height of 90 and a distance of 500, the joined box spans Z -490
		// to 190 before the slop.
		Bounds += FBox(End - Extent, End + Extent);
		return Bounds.ExpandBy(BoundsSlop);
	}
}

FFloorDrop FFloorDropMemo::Sweep(const UWorld& World, const FVector& Location, const FCollisionShape& Capsule, float Distance)
{
	FHitResult Hit;
	FFloorDrop Drop;
	Drop.bHit = World.SweepSingleByChannel(Hit, Location, FloorDropMemoImpl::DropEnd(Location, Distance), FQuat::Identity, ECC_Visibility, Capsule);
	Drop.ImpactPoint = Hit.ImpactPoint;
	return Drop;
}

FFloorDrop FFloorDropMemo::Drop(const UWorld& World, const FVector& Location, const FCollisionShape& Capsule, float Distance)
{
	// Entries hold the extent but not the kind of shape, so another shape of equal extent would
	// match a capsule's entry.
	if (!Capsule.IsCapsule())
	{
		return Sweep(World, Location, Capsule, Distance);
	}
	const FVector Extent = Capsule.GetExtent();
	int32 Slot = INDEX_NONE;
	for (int32 Index = 0; Index < Entries.Num(); ++Index)
	{
		const FEntry& Entry = Entries[Index];
		if (Entry.Location == Location && Entry.Extent == Extent && Entry.Distance == Distance)
		{
			if (World.IsCollisionUnchangedSince(Entry.Stamp))
			{
				return Entry.Result;
			}
			// A stale entry is refilled in place, so one drop never takes two slots.
			Slot = Index;
			break;
		}
	}
	const FFloorDrop Result = Sweep(World, Location, Capsule, Distance);
	const FCollisionWorldStamp Stamp = World.StampCollisionWithin(FloorDropMemoImpl::DropBounds(Location, Extent, Distance), nullptr);
	if (Stamp.NumBodies < 0)
	{
		return Result;
	}
	if (Slot == INDEX_NONE && Entries.Num() < MaxEntries)
	{
		Slot = Entries.AddDefaulted();
	}
	else if (Slot == INDEX_NONE)
	{
		Slot = NextReplaced;
		// Once the table is full, slots are replaced in turn, however recently they were used.
		NextReplaced = (NextReplaced + 1) % MaxEntries;
	}
	Entries[Slot] = FEntry{Location, Extent, Distance, Stamp, Result};
	return Result;
}
