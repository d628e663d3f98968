/*
 * Builds a path from plain points and measures it corner by corner, answering a bad index with a
 * sentinel location instead of failing.
 */
#include "NavigationPath.h"

#include "NavigationData.h"

FNavigationPath::FNavigationPath() = default;

FNavigationPath::FNavigationPath(const TArray<FVector>& Points)
{
	for (const FVector& Point : Points)
	{
		PathPoints.Add(FNavPathPoint(Point));
	}
	MarkReady();
}

FNavigationPath::~FNavigationPath() = default;

FVector FNavigationPath::GetPathPointLocation(int32 Index) const
{
	return PathPoints.IsValidIndex(Index) ? PathPoints[Index].Location : InvalidLocation();
}

float FNavigationPath::GetLengthFromPosition(const FVector& SegmentStart, int32 NextPathPointIndex) const
{
	float Length = 0.f;
	FVector Previous = SegmentStart;
	// An index past the last corner gives 0. With corners at x 0, 100 and 250, starting from x 40
	// with index 1 gives 60 + 150 = 210.
	for (int32 Index = FMath::Max(0, NextPathPointIndex); Index < PathPoints.Num(); ++Index)
	{
		Length += FVector::Dist(Previous, PathPoints[Index].Location);
		Previous = PathPoints[Index].Location;
	}
	return Length;
}

void FNavigationPath::SetNavigationDataUsed(const ANavigationData* NavData)
{
	NavigationDataUsed = const_cast<ANavigationData*>(NavData);
}
