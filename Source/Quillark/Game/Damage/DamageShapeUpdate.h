#pragma once

#include "CoreMinimal.h"
#include "Game/Damage/DamageShapeComponent.h"
#include "PhysicsEngine/BodySetup.h"
#include "ProceduralMeshComponent.h"

class ADamageSpline;
class UDamageShapeBlockerComponent;

// A target of one collision pass: who it is and its capsule as the game thread saw it when the
// targets were gathered.
template <typename T>
struct TDamageShapeTarget
{
	TWeakObjectPtr<T> Target;
	FVector Location = FVector::ZeroVector;
	float Radius = 0.f;
	float HalfHeight = 0.f;
	// Alive when gathered (blockers always); an enemy also not yet hurt by this shape.
	bool bTestable = false;
};

// The slices' motion since their last step in world space, with a sphere round each pair of
// neighbours' motions, so that a capsule far from a pair skips its exact test.
struct FDamageShapeSweep
{
	void Prepare(const FTransform& Transform, const TArray<FSliceData>& Slices, int32 Count);

	TArray<FVector> From;
	TArray<FVector> To;
	TArray<FVector> PairCentre;
	TArray<float> PairRadius;
};

/*
 * One frame's mesh rewrite and collision pass of a damage shape, and everything they read and
 * write. The game thread fills the inputs (GatherTargets) and takes the outputs (the component's
 * ApplyUpdateResults); in between, the pass may run on a worker, which then touches nothing else:
 * no object, no object table, no scene. The component owns it through a shared pointer and the
 * worker's task holds it weakly, so a component gone with its task running leaves the task
 * nothing to do.
 */
struct FDamageShapeUpdate
{
	// Copies what the pass needs of the spline's slices; the mesh buffer starts as the section
	// made from them (the normals and texture coordinates the rewrites keep).
	void SetGeometry(const ADamageSpline& Spline, const TArray<FProcMeshVertex>& SectionVertices);
	void ClearGeometry();

	// Positions and colours of every vertex, the bounds of the rings and one box an active
	// slice, into this pass's buffers.
	void UpdateMesh();
	// Tests the gathered targets and lists what they hit.
	void CollideTargets();
	// Whether the capsule meets the tube the slices swept since their last step; Point gets the
	// slice point that touched, else (with bNearest) the nearest one found.
	bool TestCapsule(const FDamageShapeSweep& InSweep, const FVector& Location, float CapsuleRadius, float HalfHeight, FDamageShapeSplinePoint& Point,
		bool bNearest) const;
	void ResetPending();

	// The spline's, as copied by SetGeometry.
	int32 NumSlices = 0;
	float Radius = 0.f;
	bool bTrail = false;
	TArray<FVector> RingOffsets;
	TArray<FVector> TrailOffsets;

	// Inputs, taken on the game thread before the pass.
	FTransform Transform;
	FVector ShapeScale = FVector(1.f, 1.f, 1.f);
	bool bCapsuleCollisions = true;
	TArray<FSliceData> Slices;
	TArray<TDamageShapeTarget<AActor>> PlayerTargets;
	TArray<TDamageShapeTarget<AActor>> EnemyTargets;
	TArray<TDamageShapeTarget<UDamageShapeBlockerComponent>> BlockerTargets;
	FDamageShapeSweep Sweep;

	// Outputs: the section's next vertices and box, the body's next boxes.
	TArray<FProcMeshVertex> Vertices;
	TArray<FKBoxElem> Boxes;
	FBox Bounds = FBox(ForceInit);
	bool bMeshWritten = false;
	bool bVerticesWritten = false;
	// Outputs: the hits, for the game thread to deal and announce.
	TArray<TWeakObjectPtr<AActor>> PendingDamagedActors;
	TArray<TWeakObjectPtr<AActor>> PendingCollidedActors;
	TArray<TWeakObjectPtr<UDamageShapeBlockerComponent>> PendingBlockerHits;
	TArray<TPair<TWeakObjectPtr<AActor>, FDamageShapeSplinePoint>> PendingClosestPoints;

private:
	void WriteRing(int32& Vertex, int32 Slice, const FColor& CentreColor, const FColor& RingColor);
	void WriteTrail(int32& Vertex, int32 Slice, uint8 Blue);
	void WriteBox(int32 Box, const FVector& From, const FVector& To);
};
