#pragma once

#include "CoreMinimal.h"

class UObject;

// What a replication pass knows about the connection it writes for.
struct FReplicationFlags
{
	// The connection owns the actor.
	uint32 bNetOwner : 1;
	// The actor is being opened on the connection.
	uint32 bNetInitial : 1;
	// The actor is a simulated proxy on the connection (not its autonomous proxy).
	uint32 bNetSimulated : 1;
	uint32 bRepPhysics : 1;
	uint32 bReplay : 1;

	FReplicationFlags() : bNetOwner(0), bNetInitial(0), bNetSimulated(0), bRepPhysics(0), bReplay(0) {}
};

// Collects the subobjects an actor replicates in one pass (AActor::ReplicateSubobjects).
class FOutBunch
{
public:
	// Inline, as a pass is made for every replicated actor every frame. In the order listed; an
	// object listed twice is here twice, and the channel takes it once, where it came first.
	TArray<UObject*, TInlineAllocator<16>> Subobjects;
	// The actor the pass is for (set by its channel), which is never one of its own subobjects.
	const UObject* Owner = nullptr;
};
