#pragma once

#include "CoreMinimal.h"
#include "CollisionShape.h"
#include "Engine/World.h"

// Where a capsule dropped straight down from a place first touches something that blocks sight.
struct FFloorDrop
{
	bool bHit = false;
	FVector ImpactPoint = FVector::ZeroVector;
};

/*
 * The drops of the enemies' path checks, shared by a world's enemies and kept while no body near
 * a drop changed: every enemy that checks its paths in a frame drops its capsule below the same
 * players, and each drop is a long sweep. The same drop in an unchanged world lands at the same
 * point; the box kept with a drop covers the capsule from where it starts to the end of its fall.
 */
class QUILLARK_API FFloorDropMemo
{
public:
	// The drop of Capsule from Location over Distance (the Visibility channel, no actor ignored).
	FFloorDrop Drop(const UWorld& World, const FVector& Location, const FCollisionShape& Capsule, float Distance);
	// The same drop swept anew.
	static FFloorDrop Sweep(const UWorld& World, const FVector& Location, const FCollisionShape& Capsule, float Distance);

private:
	struct FEntry
	{
		FVector Location = FVector::ZeroVector;
		FVector Extent = FVector::ZeroVector;
		float Distance = 0.f;
		FCollisionWorldStamp Stamp;
		FFloorDrop Result;
	};

	// A few players below which a few kinds of enemies drop their capsules.
	static constexpr int32 MaxEntries = 8;
	TArray<FEntry, TInlineAllocator<MaxEntries>> Entries;
	int32 NextReplaced = 0;
};
