#pragma once

#include "CoreMinimal.h"
#include "AI/Navigation/NavigationTypes.h"
#include "NavQueryFilter.h"
#include "NavigationPath.h"
#include "UObject/WeakObjectPtr.h"

#include <cfloat>

class ANavigationData;

namespace EPathFindingMode
{
	enum Type
	{
		Regular,
		// A coarse search first; this navigation data answers it like a regular one.
		Hierarchical,
	};
}

/**
 * One path search: from StartLocation to EndLocation on NavData, with a filter (the data's
 * default when empty). Both ends are brought onto the mesh with the data's default query
 * extent. With bAllowPartialPaths an unreachable goal gives a path to the reachable point
 * nearest it, marked partial; without it the search fails.
 */
struct NAVIGATIONSYSTEM_API FPathFindingQuery
{
	FPathFindingQuery() = default;
	FPathFindingQuery(const UObject* InOwner, const ANavigationData& InNavData, const FVector& Start, const FVector& End,
		FSharedConstNavQueryFilter SourceQueryFilter = nullptr, FNavPathSharedPtr InPathInstanceToFill = nullptr, float InCostLimit = FLT_MAX);

	FPathFindingQuery& SetAllowPartialPaths(bool bAllow)
	{
		bAllowPartialPaths = bAllow;
		return *this;
	}

	TWeakObjectPtr<const UObject> Owner;
	TWeakObjectPtr<const ANavigationData> NavData;
	FVector StartLocation = FVector::ZeroVector;
	FVector EndLocation = FVector::ZeroVector;
	FSharedConstNavQueryFilter QueryFilter;
	// Filled instead of a new path when set.
	FNavPathSharedPtr PathInstanceToFill;
	FNavAgentProperties NavAgentProperties;
	float CostLimit = FLT_MAX;
	bool bAllowPartialPaths = true;
};

struct NAVIGATIONSYSTEM_API FPathFindingResult
{
	explicit FPathFindingResult(ENavigationQueryResult::Type InResult = ENavigationQueryResult::Invalid)
		: Result(InResult)
	{
	}

	bool IsSuccessful() const { return Result == ENavigationQueryResult::Success; }
	bool IsPartial() const { return IsSuccessful() && Path.IsValid() && Path->IsPartial(); }

	FNavPathSharedPtr Path;
	ENavigationQueryResult::Type Result;
};
