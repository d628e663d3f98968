/*
 * Announces the manager to its world's fluid subsystem for as long as it plays, and gathers the
 * obstacle capsules pushed in during one frame.
 */
#include "FluidManager.h"

#include "CoreGlobals.h"
#include "FluidWorldSubsystem.h"

void AFluidManager::BeginPlay()
{
	Super::BeginPlay();
	if (UFluidWorldSubsystem* Subsystem = UFluidWorldSubsystem::Get(this))
	{
		Subsystem->SetManager(this);
	}
}

void AFluidManager::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	if (UFluidWorldSubsystem* Subsystem = UFluidWorldSubsystem::Get(this))
	{
		Subsystem->ClearManager(this);
	}
	Super::EndPlay(EndPlayReason);
}

int32 AFluidManager::GetFluidSimulationCount() const
{
	const UFluidWorldSubsystem* Subsystem = UFluidWorldSubsystem::Get(this);
	return Subsystem != nullptr ? Subsystem->CountSimulations() : 0;
}

void AFluidManager::AddCollisionShapes(const TArray<FCapsuleShape>& Shapes, const FBox& Bounds, int32 Index)
{
	// The first call of a frame drops the last frame's data, so until then the getters still
	// return the older frame.
	if (CollisionFrame != GFrameCounter)
	{
		CollisionFrame = GFrameCounter;
		FrameCalls.Reset();
		FrameShapes.Reset();
	}
	FFluidCollisionShapesCall& Call = FrameCalls.AddDefaulted_GetRef();
	// Taken before the append: calls with 3 and then 2 shapes start at 0 and 3.
	Call.FirstShape = FrameShapes.Num();
	Call.NumShapes = Shapes.Num();
	Call.Bounds = Bounds;
	Call.Index = Index;
	FrameShapes.Append(Shapes);
}
