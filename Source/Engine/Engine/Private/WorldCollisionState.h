#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineBaseTypes.h"
#include "Private/CollisionScene.h"
#include "WorldCollision.h"

class UPrimitiveComponent;
class UWorld;

// Moves a world's simulated bodies in TG_StartPhysics, between the pre- and post-physics groups.
struct FCollisionSimulationTickFunction : public FTickFunction
{
	UWorld* Target = nullptr;

	virtual void ExecuteTick(float DeltaTime, ELevelTick TickType) override;
	virtual FString DiagnosticMessage() override { return TEXT("FCollisionSimulationTickFunction"); }
};

// The filter of a frame's asynchronous trace by profile, made on the game thread before the
// traces run (the lookup may warn); bRuns is false for a profile that does not exist.
struct FAsyncTraceFilter
{
	FCollisionSceneFilter Filter;
	bool bRuns = true;
};

// A frame's asynchronous traces. The records stay built from frame to frame: the next requests
// rewrite them in place and their hit arrays keep their storage, so a steady stream of requests
// builds, destroys and allocates nothing.
struct FTraceQueue
{
	// [0, Num) are the frame's records; those after it wait to be rewritten.
	TArray<FTraceDatum> Records;
	int32 Num = 0;
	// The records asked by profile, in request order, and their filters once made.
	TArray<int32> ProfileRecords;
	TArray<FAsyncTraceFilter> ProfileFilters;
	// The records asked with a delegate, in request order: the answers' walk reads only these.
	TArray<int32> DelegateRecords;

	// The next record, as it was last written (a new one the first time).
	FTraceDatum& Add()
	{
		if (Num == Records.Num())
		{
			Records.AddDefaulted();
		}
		return Records[Num++];
	}
	bool IsValidIndex(int32 Index) const { return Index >= 0 && Index < Num; }
	void Reset()
	{
		Num = 0;
		ProfileRecords.Reset();
		ProfileFilters.Reset();
		DelegateRecords.Reset();
	}
	// The filter the game thread made for the profile record Index.
	const FAsyncTraceFilter& FindProfileFilter(int32 Index) const;
};

// What a world keeps for collision: its scene, the asynchronous queries of this frame (Pending,
// run at the end of the frame) and of the last one (Ready, readable now), and its simulated
// bodies in registration order.
struct FWorldCollisionState
{
	FWorldCollisionState();

	FCollisionScene Scene;
	uint32 WorldSerial = 0;
	// Frame number of the asynchronous queries asked now.
	uint32 AsyncFrame = 1;
	FTraceQueue PendingTraces;
	FTraceQueue ReadyTraces;
	TArray<FOverlapDatum> PendingOverlaps;
	TArray<FOverlapDatum> ReadyOverlaps;
	// The result arrays of overlaps no longer readable, kept with their storage for the next
	// requests: a steady stream of queries allocates nothing.
	TArray<TArray<FOverlapResult>> SpareOverlaps;
	TArray<TWeakObjectPtr<UPrimitiveComponent>> Simulating;
	FCollisionSimulationTickFunction SimulationTick;
};
