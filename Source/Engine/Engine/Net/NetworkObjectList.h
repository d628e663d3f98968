#pragma once

#include "CoreMinimal.h"
#include "UObject/WeakObjectPtr.h"

class AActor;

// A replicated actor as the server's driver tracks it.
struct FNetworkObjectInfo
{
	TWeakObjectPtr<AActor> Actor;
	uint32 NetId = 0;
	// Driver time of the actor's next replication.
	double NextUpdateTime = 0.0;
	bool bForceUpdate = false;
};

// The replicated actors of a server's world, in the order they were first seen.
class ENGINE_API FNetworkObjectList
{
public:
	FNetworkObjectInfo& FindOrAdd(AActor* Actor, uint32 NetId);
	FNetworkObjectInfo* Find(const AActor* Actor);
	// By index, which stays the entry's until RemoveStale: the driver's pass finds each actor once.
	int32 FindIndex(const AActor* Actor) const;
	int32 Add(AActor* Actor, uint32 NetId);
	FNetworkObjectInfo& GetAt(int32 Index) { return Objects[Index]; }
	// Forgets the actors that are gone; returns their ids.
	void RemoveStale(TArray<uint32>& OutRemovedIds);
	// Moves whenever entries move to other indices (only RemoveStale moves them; Add appends): an
	// index kept for an actor holds while this stays the same and the entry's actor lives.
	uint32 GetIndexSerial() const { return IndexSerial; }
	// Every actor replicates at the next driver frame.
	void ForceUpdateOfAll();
	// Whether a live actor waits for a forced update.
	bool HasForcedUpdates() const;

	const TArray<FNetworkObjectInfo>& GetAllObjects() const { return Objects; }
	int32 GetNumAll() const { return Objects.Num(); }
	// The objects that are not dormant; this driver has no dormancy, so every live one.
	int32 GetNumActive() const;

private:
	TArray<FNetworkObjectInfo> Objects;
	TMap<const AActor*, int32> Indices;
	uint32 IndexSerial = 0;
};
