/*
 * Moves a path's inner corners off obstacles, using corridor openings fetched from the navigation
 * mesh on first use and then kept. The first and last points stay put.
 */
#include "NavMesh/NavMeshPath.h"

#include "NavMesh/RecastNavMesh.h"

FNavMeshPath::FNavMeshPath() = default;

FNavMeshPath::~FNavMeshPath() = default;

const TArray<FNavigationPortalEdge>& FNavMeshPath::GetPathCorridorEdges()
{
	if (!bCorridorEdgesGenerated)
	{
		PathCorridorEdges.Reset();
		if (const ARecastNavMesh* NavMesh = Cast<ARecastNavMesh>(GetNavigationDataUsed()))
		{
			NavMesh->GetEdgesForPathCorridor(PathCorridor, PathCorridorEdges);
		}
		// Set even when there was no mesh to ask, so an empty list is kept too; fill PathCorridor
		// before the first call.
		bCorridorEdgesGenerated = true;
	}
	return PathCorridorEdges;
}

void FNavMeshPath::OffsetFromCorners(float Distance)
{
	TArray<FNavPathPoint>& Points = GetPathPoints();
	// Two points have no inner corner, and the negated test also turns away a NaN distance.
	if (Points.Num() < 3 || !(Distance > 0.f))
	{
		return;
	}
	const TArray<FNavigationPortalEdge>& Edges = GetPathCorridorEdges();
	const float TouchToleranceSq = FMath::Square(1.f);
	for (int32 Index = 1; Index + 1 < Points.Num(); ++Index)
	{
		FVector& Corner = Points[Index].Location;
		// A corner of a string-pulled path is an end of the openings that fan round the
		// obstacle vertex it hugs; the way off the obstacle is towards their other ends.
		FVector Away = FVector::ZeroVector;
		float Room = FLT_MAX;
		for (const FNavigationPortalEdge& Edge : Edges)
		{
			const bool bAtLeft = FVector::DistSquared2D(Edge.Left, Corner) <= TouchToleranceSq;
			const bool bAtRight = !bAtLeft && FVector::DistSquared2D(Edge.Right, Corner) <= TouchToleranceSq;
			if (!bAtLeft && !bAtRight)
			{
				continue;
			}
			const FVector Along = bAtLeft ? Edge.Right - Edge.Left : Edge.Left - Edge.Right;
			Away += Along.GetSafeNormal();
			// The narrowest touching opening sets the limit: with openings 200 and 80 long, Room
			// is 40, so a Distance of 50 moves the corner 40.
			Room = FMath::Min(Room, Along.Size() * 0.5f);
		}
		if (!Away.IsNearlyZero() && Room < FLT_MAX)
		{
			Corner += Away.GetSafeNormal() * FMath::Min(Distance, Room);
		}
	}
}
