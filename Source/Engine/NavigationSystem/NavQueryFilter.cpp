#include "NavQueryFilter.h"

FNavigationQueryFilter::FNavigationQueryFilter()
{
	for (float& Cost : AreaCosts)
	{
		Cost = 1.f;
	}
}

void FNavigationQueryFilter::SetAreaCost(uint8 AreaType, float Cost)
{
	// A negative or non-finite cost would turn the search's sums meaningless.
	if (AreaType < MaxAreas && FMath::IsFinite(Cost) && Cost >= 0.f)
	{
		AreaCosts[AreaType] = Cost;
	}
}

FSharedNavQueryFilter FNavigationQueryFilter::GetCopy() const
{
	return MakeShared<FNavigationQueryFilter, ESPMode::ThreadSafe>(*this);
}
