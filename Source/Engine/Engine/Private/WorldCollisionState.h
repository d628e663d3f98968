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

// The filter of a frame's asynchronous trace, made on the game thread before the traces run;
// bRuns is false for a profile that does not exist.
struct FAsyncTraceFilter
{
	FCollisionSceneFilter Filter;
	bool bRuns = true;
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
	TArray<FTraceDatum> PendingTraces;
	TArray<FTraceDatum> ReadyTraces;
	TArray<FOverlapDatum> PendingOverlaps;
	TArray<FOverlapDatum> ReadyOverlaps;
	TArray<FAsyncTraceFilter> ReadyTraceFilters;
	// The result arrays of answers no longer readable, kept with their storage for the next
	// requests: a steady stream of queries allocates nothing.
	TArray<TArray<FHitResult>> SpareHits;
	TArray<TArray<FOverlapResult>> SpareOverlaps;
	TArray<TWeakObjectPtr<UPrimitiveComponent>> Simulating;
	FCollisionSimulationTickFunction SimulationTick;
};
