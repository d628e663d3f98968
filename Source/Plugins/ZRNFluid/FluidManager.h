#pragma once

#include "CoreMinimal.h"
#include "FluidTypes.h"
#include "GameFramework/Actor.h"
#include "FluidManager.generated.h"

// One AddCollisionShapes call of a frame: its shapes are Shapes[FirstShape, FirstShape + NumShapes).
struct ZRNFLUID_API FFluidCollisionShapesCall
{
	int32 FirstShape = 0;
	int32 NumShapes = 0;
	FBox Bounds = FBox(ForceInit);
	int32 Index = -1;
};

/*
 * The world's fluid manager (a level places one): it runs the world's fluid simulations, into
 * which callers push obstacles every frame. The simulation is outside this system: the manager
 * keeps the current frame's obstacle calls and shapes (a new frame starts them afresh, keeping
 * their storage, so a steady caller costs no allocation).
 */
UCLASS()
class ZRNFLUID_API AFluidManager : public AActor
{
	GENERATED_BODY()

public:
	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

	// The active simulations of the world.
	int32 GetFluidSimulationCount() const;
	// Obstacles for this frame inside Bounds; Index picks a simulation, -1 all.
	void AddCollisionShapes(const TArray<FCapsuleShape>& Shapes, const FBox& Bounds, int32 Index);

	const TArray<FFluidCollisionShapesCall>& GetFrameCollisionCalls() const { return FrameCalls; }
	const TArray<FCapsuleShape>& GetFrameCollisionShapes() const { return FrameShapes; }
	uint64 GetCollisionFrame() const { return CollisionFrame; }

private:
	TArray<FFluidCollisionShapesCall> FrameCalls;
	TArray<FCapsuleShape> FrameShapes;
	uint64 CollisionFrame = 0;
};
