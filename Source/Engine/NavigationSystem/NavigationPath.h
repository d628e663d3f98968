#pragma once

#include "CoreMinimal.h"
#include "AI/Navigation/NavigationTypes.h"
#include "Templates/SharedPointer.h"
#include "UObject/WeakObjectPtr.h"

#include <cfloat>

class ANavigationData;

/**
 * A path found on navigation data: its corners in engine space, first the start and last the
 * goal (or, for a partial path, the reachable point nearest the goal). A path is valid once it
 * is ready, up to date and has at least two corners.
 */
class NAVIGATIONSYSTEM_API FNavigationPath : public TSharedFromThis<FNavigationPath, ESPMode::ThreadSafe>
{
public:
	FNavigationPath();
	FNavigationPath(const TArray<FVector>& Points);
	virtual ~FNavigationPath();

	TArray<FNavPathPoint>& GetPathPoints() { return PathPoints; }
	const TArray<FNavPathPoint>& GetPathPoints() const { return PathPoints; }
	FVector GetPathPointLocation(int32 Index) const;
	FVector GetStartLocation() const { return PathPoints.Num() > 0 ? PathPoints[0].Location : InvalidLocation(); }
	FVector GetEndLocation() const { return PathPoints.Num() > 0 ? PathPoints.Last().Location : InvalidLocation(); }

	bool IsValid() const { return bIsReady && bUpToDate && PathPoints.Num() > 1; }
	bool IsReady() const { return bIsReady; }
	bool IsUpToDate() const { return bUpToDate; }
	bool IsPartial() const { return bIsPartial; }
	void SetIsPartial(bool bPartial) { bIsPartial = bPartial; }
	void MarkReady() { bIsReady = true; }
	// The path no longer matches the world (its data was rebuilt or it was dropped).
	void Invalidate() { bUpToDate = false; }

	// Length along the corners from the corner at Index on.
	float GetLengthFromPosition(const FVector& SegmentStart, int32 NextPathPointIndex) const;
	float GetLength() const { return PathPoints.Num() > 1 ? GetLengthFromPosition(PathPoints[0].Location, 1) : 0.f; }
	// Cost as the search weighed it (travel costs of the areas crossed).
	float GetCost() const { return Cost; }
	void SetCost(float InCost) { Cost = InCost; }

	// A path of a navigation mesh is an FNavMeshPath.
	virtual class FNavMeshPath* AsNavMeshPath() { return nullptr; }

	void SetNavigationDataUsed(const ANavigationData* NavData);
	ANavigationData* GetNavigationDataUsed() const { return NavigationDataUsed.Get(); }
	void SetQuerier(const UObject* InQuerier) { Querier = InQuerier; }
	const UObject* GetQuerier() const { return Querier.Get(); }

private:
	static FVector InvalidLocation() { return FVector(FLT_MAX); }

	TArray<FNavPathPoint> PathPoints;
	TWeakObjectPtr<ANavigationData> NavigationDataUsed;
	TWeakObjectPtr<const UObject> Querier;
	float Cost = 0.f;
	bool bUpToDate = true;
	bool bIsReady = false;
	bool bIsPartial = false;
};

typedef TSharedPtr<FNavigationPath, ESPMode::ThreadSafe> FNavPathSharedPtr;
typedef TSharedRef<FNavigationPath, ESPMode::ThreadSafe> FNavPathSharedRef;
typedef TWeakPtr<FNavigationPath, ESPMode::ThreadSafe> FNavPathWeakPtr;
