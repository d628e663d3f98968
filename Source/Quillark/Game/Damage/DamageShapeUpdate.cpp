/*
 * Rebuilds a damage shape's vertices, bounds and collision boxes from its slices, and tests
 * capsules against the tube those slices sweep in a step. SetGeometry takes over the spline's
 * fixed data; UpdateMesh and CollideTargets then work on values copied in beforehand and leave
 * their results in buffers and pending lists for the component to apply. Neither looks into an
 * actor or component, which lets them run on a worker. The component must not touch the shared
 * data until that worker is done.
 */
#include "Game/Damage/DamageShapeUpdate.h"

#include "Game/Damage/DamageShapeBlockerComponent.h"
#include "Game/Damage/DamageSpline.h"
#include "Math/RotationMatrix.h"

namespace
{
	constexpr int32 RingCount = ADamageSpline::RingCount;
	// A box's width across the tube, per unit of radius.
	constexpr float BoxWidthPerRadius = 2.f * 0.56568545f;
	const FColor Unlit(0, 0, 0, 0);
	const FColor CapBlue(0, 0, 255, 0);
	const FColor RingYellow(255, 255, 0, 0);
}

void FDamageShapeUpdate::SetGeometry(const ADamageSpline& Spline, const TArray<FProcMeshVertex>& SectionVertices)
{
	NumSlices = Spline.Slices.Num();
	Radius = Spline.GetRadius();
	bTrail = Spline.GetTrailLength() > 0.f;
	RingOffsets.Reset(NumSlices * RingCount);
	TrailOffsets.Reset(bTrail ? NumSlices * 2 : 0);
	for (const FDamageSplineSlice& Slice : Spline.Slices)
	{
		for (int32 R = 0; R < RingCount; ++R)
		{
			// Missing offsets are filled with zero to keep a fixed stride: ring point R of slice S
			// is read at S * RingCount + R, and a gap would shift all later slices.
			RingOffsets.Add(Slice.RingOffsets.IsValidIndex(R) ? Slice.RingOffsets[R] : FVector::ZeroVector);
		}
		for (int32 R = 0; bTrail && R < 2; ++R)
		{
			TrailOffsets.Add(Slice.TrailOffsets.IsValidIndex(R) ? Slice.TrailOffsets[R] : FVector::ZeroVector);
		}
	}
	// A full copy, because the pass rewrites only positions and colours. The component later swaps
	// this buffer with the section's, so both must carry the remaining vertex data.
	Vertices = SectionVertices;
	bMeshWritten = false;
	ResetPending();
}

void FDamageShapeUpdate::ClearGeometry()
{
	// With no slices UpdateMesh leaves the vertices alone and TestCapsule reports a miss.
	NumSlices = 0;
	RingOffsets.Reset();
	TrailOffsets.Reset();
	Vertices.Reset();
	Boxes.Reset();
	Slices.Reset();
	bMeshWritten = false;
	ResetPending();
}

void FDamageShapeUpdate::ResetPending()
{
	PendingDamagedActors.Reset();
	PendingCollidedActors.Reset();
	PendingBlockerHits.Reset();
	PendingClosestPoints.Reset();
}

void FDamageShapeUpdate::UpdateMesh()
{
	Bounds = FBox(ForceInit);
	// Set before the size check, so the component takes over the bounds even if no vertex was
	// written; bVerticesWritten tells the two cases apart.
	bMeshWritten = true;
	bVerticesWritten = false;
	const int32 Count = Slices.Num();
	// Each segment owns both its end rings, a centre plus RingCount points each, and two trail
	// points per end. A ring count of 8 would give 18 vertices, or 22 with a trail.
	const int32 PerSlice = 2 * (RingCount + 1) + (bTrail ? 4 : 0);
	// A section that no longer matches the slices (it was cleared or remade) is left alone.
	if (Count < 2 || Count != NumSlices || Vertices.Num() != Count * PerSlice)
	{
		return;
	}
	int32 Vertex = 0;
	int32 Box = 0;
	for (int32 I = 0; I < Count; ++I)
	{
		// The slices form a closed loop: with 10 of them, slice 9 joins slice 0.
		const int32 Prev = (I + Count - 1) % Count;
		const int32 Next = (I + 1) % Count;
		const bool bActive = Slices[I].bActive;
		const FColor RingColor = bActive ? RingYellow : Unlit;
		// Blue marks the open ends of an active run. If only slices 3 and 4 are active, segment 3
		// gets it on its first centre and segment 4 on its second.
		WriteRing(Vertex, I, bActive && !Slices[Prev].bActive ? CapBlue : Unlit, RingColor);
		WriteRing(Vertex, Next, bActive && !Slices[Next].bActive ? CapBlue : Unlit, RingColor);
		if (bTrail)
		{
			WriteTrail(Vertex, I, bActive ? 255 : 0);
			WriteTrail(Vertex, Next, bActive ? 255 : 0);
		}
		if (bActive && Box < Boxes.Num())
		{
			WriteBox(Box++, Slices[I].Position, Slices[Next].Position);
		}
	}
	bVerticesWritten = true;
}

void FDamageShapeUpdate::WriteRing(int32& Vertex, int32 Slice, const FColor& CentreColor, const FColor& RingColor)
{
	const FVector& Centre = Slices[Slice].Position;
	FProcMeshVertex& CentreVertex = Vertices[Vertex++];
	CentreVertex.Position = Centre;
	CentreVertex.Color = CentreColor;
	const float ScaleZ = ShapeScale.Z;
	// Taller than round: the halves move apart, so the sides stay straight instead of stretching.
	const float Spread = ScaleZ > 1.f ? (ScaleZ - 1.f) * Radius : 0.f;
	const FVector* Offsets = &RingOffsets[Slice * RingCount];
	for (int32 R = 0; R < RingCount; ++R)
	{
		const FVector& Offset = Offsets[R];
		FVector Position = Centre;
		if (ScaleZ <= 1.f)
		{
			Position += FVector(Offset.X, Offset.Y, Offset.Z * ScaleZ);
		}
		else
		{
			// The first half of the ring moves down and the second up. A radius of 50 at scale 1.5
			// shifts each by 25, so a round ring 100 high becomes 150 high.
			Position += Offset + FVector(0.f, 0.f, R < RingCount / 2 ? -Spread : Spread);
		}
		FProcMeshVertex& RingVertex = Vertices[Vertex++];
		RingVertex.Position = Position;
		RingVertex.Color = RingColor;
		Bounds += Position;
	}
}

void FDamageShapeUpdate::WriteTrail(int32& Vertex, int32 Slice, uint8 Blue)
{
	const FVector& Centre = Slices[Slice].Position;
	// Limits the trail near the shape's origin: a slice 30 away with a radius of 50 gets a reach
	// of 30.
	const float Reach = FMath::Min(FVector(Centre.X, Centre.Y, 0.f).Size(), Radius);
	for (int32 R = 0; R < 2; ++R)
	{
		FProcMeshVertex& TrailVertex = Vertices[Vertex++];
		TrailVertex.Position = Centre + Reach * TrailOffsets[Slice * 2 + R];
		TrailVertex.Color = FColor(0, 0, Blue, TrailVertex.Color.A);
	}
}

void FDamageShapeUpdate::WriteBox(int32 Box, const FVector& From, const FVector& To)
{
	FKBoxElem& Elem = Boxes[Box];
	const FVector Along = To - From;
	Elem.Center = (From + To) * 0.5f;
	Elem.X = Along.Size();
	Elem.Y = BoxWidthPerRadius * Radius;
	Elem.Z = BoxWidthPerRadius * Radius * ShapeScale.Z;
	// A box of no length has no direction, so it keeps its last rotation.
	if (Elem.X > 0.f)
	{
		Elem.Rotation = FRotationMatrix::MakeFromXZ(Along, FVector(0.f, 0.f, 1.f)).Rotator();
	}
}

// Places the slices' previous and current positions in the world and wraps each neighbouring pair
// in a sphere for quick rejection. Count must not exceed the number of slices.
void FDamageShapeSweep::Prepare(const FTransform& Transform, const TArray<FSliceData>& Slices, int32 Count)
{
	From.SetNum(Count, false);
	To.SetNum(Count, false);
	PairCentre.SetNum(Count, false);
	PairRadius.SetNum(Count, false);
	for (int32 I = 0; I < Count; ++I)
	{
		From[I] = Transform.TransformPosition(Slices[I].PreviousPosition);
		To[I] = Transform.TransformPosition(Slices[I].Position);
	}
	// A second loop, because each pair needs the next slice's points already filled in.
	for (int32 I = 0; I < Count; ++I)
	{
		const int32 Next = (I + 1) % Count;
		FBox Pair(From[I], From[I]);
		Pair += To[I];
		Pair += From[Next];
		Pair += To[Next];
		PairCentre[I] = Pair.GetCenter();
		PairRadius[I] = Pair.GetExtent().Size();
	}
}

// Reports whether the swept tube touches an upright capsule. For each slice it takes the point of
// its motion nearest to Location, joins it to the next slice's point, and measures that segment
// against the capsule's core.
bool FDamageShapeUpdate::TestCapsule(const FDamageShapeSweep& InSweep, const FVector& Location, float CapsuleRadius, float HalfHeight, FDamageShapeSplinePoint& Point,
	bool bNearest) const
{
	const int32 Count = FMath::Min(NumSlices, InSweep.From.Num());
	if (Count < 1)
	{
		return false;
	}
	// The half-height includes the round caps, so 90 with a radius of 40 leaves a core reaching 50
	// up and down.
	const FVector Core(0.f, 0.f, HalfHeight - CapsuleRadius);
	const float CoreReach = FMath::Abs(Core.Z);
	const float Reach = CapsuleRadius + Radius;
	auto SweptPoint = [&](int32 I) { return FMath::ClosestPointOnSegment(Location, InSweep.From[I], InSweep.To[I]); };
	float Best = BIG_NUMBER;
	for (int32 I = 0; I < Count; ++I)
	{
		// Every point of the pair's segment lies in its sphere, every point of the core within
		// CoreReach of Location: a bound below the exact distance, which decides when it is out of
		// reach and (for the nearest point) no nearer than the best so far.
		const float Bound = FVector::Dist(Location, InSweep.PairCentre[I]) - InSweep.PairRadius[I] - CoreReach;
		// At distance 300, with a pair radius of 60 and a core reach of 50, the bound is 190,
		// beyond a reach of 90. A negative bound proves nothing and would look large once squared,
		// hence the sign check.
		if (Bound > 0.f && Bound * Bound >= Reach * Reach && (!bNearest || Bound * Bound >= Best))
		{
			continue;
		}
		const FVector Current = SweptPoint(I);
		const FVector Next = SweptPoint((I + 1) % Count);
		FVector OnCore;
		FVector OnShape;
		FMath::SegmentDistToSegmentSafe(Location - Core, Location + Core, Current, Next, OnCore, OnShape);
		const float DistanceSquared = FVector::DistSquared(OnCore, OnShape);
		if (DistanceSquared < Reach * Reach)
		{
			// The first slice within reach ends the search, so on a hit Point need not be the
			// nearest one.
			Point = {Current, I};
			return true;
		}
		if (DistanceSquared < Best)
		{
			Best = DistanceSquared;
			// On a miss this is the nearest slice only if bNearest was set; otherwise closer
			// slices may have been skipped by the bound.
			Point = {Current, I};
		}
	}
	return false;
}

void FDamageShapeUpdate::CollideTargets()
{
	// Built once and shared by all the targets below.
	Sweep.Prepare(Transform, Slices, FMath::Min(NumSlices, Slices.Num()));
	for (const TDamageShapeTarget<AActor>& Player : PlayerTargets)
	{
		// A dead player still gets an entry: the component's location.
		FDamageShapeSplinePoint Point{Transform.GetLocation(), 0};
		if (Player.bTestable && TestCapsule(Sweep, Player.Location, Player.Radius, Player.HalfHeight, Point, true))
		{
			// Players are not entered as collided, so contact hurts them again on each pass.
			// Enemies are entered below, and GatherTargets then makes them untestable.
			PendingDamagedActors.Add(Player.Target);
		}
		PendingClosestPoints.Emplace(Player.Target, Point);
	}
	for (const TDamageShapeTarget<AActor>& Enemy : EnemyTargets)
	{
		FDamageShapeSplinePoint Scratch;
		if (Enemy.bTestable && TestCapsule(Sweep, Enemy.Location, Enemy.Radius, Enemy.HalfHeight, Scratch, false))
		{
			PendingCollidedActors.Add(Enemy.Target);
			PendingDamagedActors.Add(Enemy.Target);
		}
	}
	for (const TDamageShapeTarget<UDamageShapeBlockerComponent>& Blocker : BlockerTargets)
	{
		FDamageShapeSplinePoint Scratch;
		if (TestCapsule(Sweep, Blocker.Location, Blocker.Radius, Blocker.HalfHeight, Scratch, false))
		{
			// Nothing is remembered between passes, so a blocker is reported on each pass that
			// touches it.
			PendingBlockerHits.Add(Blocker.Target);
		}
	}
}
