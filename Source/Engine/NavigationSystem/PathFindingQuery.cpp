/*
 * Sets up a path search with its filter settled at construction; partial paths stay allowed until
 * the caller says otherwise.
 */
#include "PathFindingQuery.h"

#include "NavigationData.h"

FPathFindingQuery::FPathFindingQuery(const UObject* InOwner, const ANavigationData& InNavData, const FVector& Start, const FVector& End,
	FSharedConstNavQueryFilter SourceQueryFilter, FNavPathSharedPtr InPathInstanceToFill, float InCostLimit)
	: Owner(InOwner)
	, NavData(&InNavData)
	, StartLocation(Start)
	, EndLocation(End)
	, QueryFilter(SourceQueryFilter)
	, PathInstanceToFill(InPathInstanceToFill)
	, CostLimit(InCostLimit)
{
	// Settled now, through the reference, because NavData is only a weak pointer and may be stale
	// later.
	if (!QueryFilter.IsValid())
	{
		QueryFilter = InNavData.GetDefaultQueryFilter();
	}
}
