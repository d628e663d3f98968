#pragma once

#include "CoreMinimal.h"
#include "NavigationPath.h"

// One opening between two neighbouring polygons of a path's corridor, in engine space.
struct FNavigationPortalEdge
{
	FVector Left = FVector::ZeroVector;
	FVector Right = FVector::ZeroVector;

	FNavigationPortalEdge() = default;
	FNavigationPortalEdge(const FVector& InLeft, const FVector& InRight)
		: Left(InLeft)
		, Right(InRight)
	{
	}
	float GetLength() const { return FVector::Dist(Left, Right); }
};

/**
 * A path on a navigation mesh: its corners plus the corridor of polygons they run through.
 * OffsetFromCorners pulls the inner corners away from the obstacles they hug, along the
 * corridor's openings, so an agent following the path does not graze every corner.
 */
class NAVIGATIONSYSTEM_API FNavMeshPath : public FNavigationPath
{
public:
	FNavMeshPath();
	virtual ~FNavMeshPath() override;

	virtual FNavMeshPath* AsNavMeshPath() override { return this; }

	TArray<NavNodeRef> PathCorridor;

	// The openings between consecutive corridor polygons, made once.
	const TArray<FNavigationPortalEdge>& GetPathCorridorEdges();
	// Moves each inner corner that touches an opening away from the obstacle by up to Distance
	// (at most half the opening, so it never leaves the corridor).
	void OffsetFromCorners(float Distance);

private:
	TArray<FNavigationPortalEdge> PathCorridorEdges;
	bool bCorridorEdgesGenerated = false;
};
