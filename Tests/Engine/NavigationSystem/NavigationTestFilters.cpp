/*
 * Each constructor fills in one filter's settings: an excluded flag 1, or a travel cost of 3 for
 * the default area.
 */
#include "NavigationTestFilters.h"

#include "NavAreas/NavArea_Default.h"

UNavigationTestFilter_NoDefaultFlag::UNavigationTestFilter_NoDefaultFlag()
{
	ExcludeFlags = 1;
}

UNavigationTestFilter_CostlyGround::UNavigationTestFilter_CostlyGround()
{
	FNavigationFilterArea& Area = Areas.AddDefaulted_GetRef();
	Area.AreaClass = UNavArea_Default::StaticClass();
	Area.bOverrideTravelCost = true;
	Area.TravelCostOverride = 3.f;
}
