#pragma once

#include "CoreMinimal.h"

class AActor;
class UActorComponent;
class UCharacterMovementComponent;

/**
 * The components of one actor that can ever tick, in the actor's order, for the enemy tick
 * manager's full updates: most of an enemy's components never tick, and walking them all touched
 * every one of them each frame. Kept across frames; taken again from the actor when its owned
 * components were added to or removed, or a garbage collection ran (it clears the actor's
 * references to destroyed components, and may free them).
 *
 * Whether a component can ever tick is its class's setting, fixed before it is registered; whether
 * it is active, live or tagged to be left alone can change any time and is asked as it is reached.
 */
class QUILLARK_API FEnemyComponentTickList
{
public:
	struct FEntry
	{
		UActorComponent* Component = nullptr;
		// Set while the entries are taken: a component's class does not change.
		UCharacterMovementComponent* Movement = nullptr;
		// A skeletal mesh takes the frame's completion handle for its animation.
		bool bSkeletalMesh = false;
	};

	// The list as the actor's components stand now; it stays as it is until the next call.
	const TArray<FEntry>& Get(const AActor& Actor);

	// Ask the processor for the entries, then (a step later, once they are in) for each listed
	// component's header and tick data, ahead of a walk of the list. The entries are read as they
	// stand, current or not; a list taken before the last garbage collection may name freed
	// components and asks for none.
	void PrefetchEntries() const;
	void PrefetchComponents() const;

private:
	bool IsCurrent(const AActor& Actor) const;
	void Rebuild(const AActor& Actor);

	TArray<FEntry> Entries;
	uint32 ComponentsVersion = 0;
	int32 NumComponents = 0;
	int32 GarbageCollections = -1;
};
