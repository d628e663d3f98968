/*
 * Puts generated points down on the navigation data or on traced geometry, then stores the
 * survivors as query items. ProjectAndFilterNavPoints runs first and changes the list in place;
 * StoreNavPoints adds the vertical offset afterwards.
 */
#include "EnvironmentQuery/Generators/EnvQueryGenerator_ProjectedPoints.h"

#include "AI/Navigation/NavigationTypes.h"
#include "Engine/World.h"
#include "EnvironmentQuery/EnvQueryTypes.h"
#include "NavFilters/NavigationQueryFilter.h"
#include "NavigationData.h"
#include "NavigationSystem.h"

void UEnvQueryGenerator_ProjectedPoints::ProjectAndFilterNavPoints(TArray<FNavLocation>& Points, FEnvQueryInstance& QueryInstance) const
{
	UWorld* World = QueryInstance.World;
	if (ProjectionData.TraceMode == EEnvQueryTrace::Navigation)
	{
		const UNavigationSystemV1* NavSys = UNavigationSystemV1::GetCurrent<UNavigationSystemV1>(World);
		const ANavigationData* NavData = NavSys != nullptr ? NavSys->GetDefaultNavDataInstance() : nullptr;
		// Without navigation data nothing can be projected, so all points are dropped and the
		// query gets no items from them.
		if (NavData == nullptr)
		{
			Points.Reset();
			return;
		}
		const FSharedConstNavQueryFilter Filter = UNavigationQueryFilter::GetQueryFilter(*NavData, QueryInstance.Owner.Get(), ProjectionData.NavigationFilter);
		// The extent reaches equally far both ways, so the larger distance is used: 100 down and
		// 30 up searches 100 each way.
		const FVector Extent(ProjectionData.ExtentX, ProjectionData.ExtentX, FMath::Max(ProjectionData.ProjectDown, ProjectionData.ProjectUp));
		// The predicate also does the projecting: a kept point is overwritten with its projected
		// location.
		Points.RemoveAll([&](FNavLocation& Point) {
			FNavLocation Projected;
			if (!NavData->ProjectPoint(Point.Location, Projected, Extent, Filter))
			{
				return true;
			}
			Point = Projected;
			return false;
		});
	}
	else if (ProjectionData.TraceMode == EEnvQueryTrace::Geometry && World != nullptr)
	{
		Points.RemoveAll([&](FNavLocation& Point) {
			FHitResult Hit;
			// A point at height 100 with ProjectUp 50 and ProjectDown 200 is traced from 150 down
			// to -100; a miss removes it.
			const FVector Start = Point.Location + FVector(0.f, 0.f, ProjectionData.ProjectUp);
			const FVector End = Point.Location - FVector(0.f, 0.f, ProjectionData.ProjectDown);
			if (!World->LineTraceSingleByChannel(Hit, Start, End, ProjectionData.TraceChannel))
			{
				return true;
			}
			Point = FNavLocation(Hit.ImpactPoint);
			return false;
		});
	}
}

void UEnvQueryGenerator_ProjectedPoints::StoreNavPoints(const TArray<FNavLocation>& Points, FEnvQueryInstance& QueryInstance) const
{
	QueryInstance.ReserveItemLocations(Points.Num());
	for (const FNavLocation& Point : Points)
	{
		QueryInstance.AddItemLocation(Point.Location + FVector(0.f, 0.f, ProjectionData.PostProjectionVerticalOffset));
	}
}
