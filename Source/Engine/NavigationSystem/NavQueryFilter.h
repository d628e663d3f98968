#pragma once

#include "CoreMinimal.h"
#include "Templates/SharedPointer.h"

/**
 * What a navigation query may cross and what crossing costs: a travel cost per area id and the
 * polygon flags it takes (a polygon passes when it has one of the include flags and none of the
 * exclude flags). Made per navigation data and filter class (UNavigationQueryFilter) and shared
 * by the queries; a query without one uses its data's default filter.
 */
class NAVIGATIONSYSTEM_API FNavigationQueryFilter
{
public:
	static constexpr int32 MaxAreas = 64;
	static constexpr uint32 DefaultMaxSearchNodes = 2048;

	FNavigationQueryFilter();

	void SetAreaCost(uint8 AreaType, float Cost);
	float GetAreaCost(uint8 AreaType) const { return AreaType < MaxAreas ? AreaCosts[AreaType] : 1.f; }
	const float* GetAreaCosts() const { return AreaCosts; }

	void SetIncludeFlags(uint16 Flags) { IncludeFlags = Flags; }
	uint16 GetIncludeFlags() const { return IncludeFlags; }
	void SetExcludeFlags(uint16 Flags) { ExcludeFlags = Flags; }
	uint16 GetExcludeFlags() const { return ExcludeFlags; }

	void SetMaxSearchNodes(uint32 Nodes) { MaxSearchNodes = Nodes; }
	uint32 GetMaxSearchNodes() const { return MaxSearchNodes; }

	TSharedPtr<FNavigationQueryFilter, ESPMode::ThreadSafe> GetCopy() const;

private:
	float AreaCosts[MaxAreas];
	uint16 IncludeFlags = 0xffff;
	uint16 ExcludeFlags = 0;
	uint32 MaxSearchNodes = DefaultMaxSearchNodes;
};

typedef TSharedPtr<FNavigationQueryFilter, ESPMode::ThreadSafe> FSharedNavQueryFilter;
typedef TSharedPtr<const FNavigationQueryFilter, ESPMode::ThreadSafe> FSharedConstNavQueryFilter;
