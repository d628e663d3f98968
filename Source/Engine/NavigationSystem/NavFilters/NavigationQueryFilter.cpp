/*
 * Resolves a filter class to a ready filter for one navigation data. The stored filter is tried
 * first; otherwise the data's default is copied, adjusted by InitializeFilter and stored for the
 * next request.
 */
#include "NavFilters/NavigationQueryFilter.h"

#include "NavAreas/NavArea.h"
#include "NavigationData.h"

UNavigationQueryFilter::UNavigationQueryFilter() = default;

UNavigationQueryFilter::UNavigationQueryFilter(const FObjectInitializer& ObjectInitializer)
	: UObject(ObjectInitializer)
{
}

FSharedConstNavQueryFilter UNavigationQueryFilter::GetQueryFilter(const ANavigationData& NavData, TSubclassOf<UNavigationQueryFilter> FilterClass)
{
	return GetQueryFilter(NavData, nullptr, FilterClass);
}

FSharedConstNavQueryFilter UNavigationQueryFilter::GetQueryFilter(const ANavigationData& NavData, const UObject* Querier, TSubclassOf<UNavigationQueryFilter> FilterClass)
{
	if (FilterClass.Get() == nullptr)
	{
		return NavData.GetDefaultQueryFilter();
	}
	FSharedConstNavQueryFilter Stored = NavData.GetQueryFilter(FilterClass);
	if (Stored.IsValid())
	{
		return Stored;
	}
	const UNavigationQueryFilter* Defaults = FilterClass.Get()->GetDefaultObject<UNavigationQueryFilter>();
	if (Defaults == nullptr)
	{
		return NavData.GetDefaultQueryFilter();
	}
	// A copy, because writing to the default filter itself would change every query that uses it.
	FSharedNavQueryFilter Filter = NavData.GetDefaultQueryFilter()->GetCopy();
	Defaults->InitializeFilter(NavData, Querier, *Filter);
	// Storing is only caching, hence the cast on const data. The key is the class alone, so
	// Querier plays no part once a filter is stored.
	const_cast<ANavigationData&>(NavData).StoreQueryFilter(FilterClass, Filter);
	return Filter;
}

void UNavigationQueryFilter::InitializeFilter(const ANavigationData& NavData, const UObject* Querier, FNavigationQueryFilter& Filter) const
{
	for (const FNavigationFilterArea& Area : Areas)
	{
		const int32 AreaID = NavData.GetAreaID(Area.AreaClass.Get());
		// An area the data has no id for is skipped, which also keeps INDEX_NONE from becoming 255
		// in the uint8 cast.
		if (AreaID != INDEX_NONE && Area.bOverrideTravelCost)
		{
			Filter.SetAreaCost(uint8(AreaID), Area.TravelCostOverride);
		}
	}
	Filter.SetIncludeFlags(IncludeFlags);
	Filter.SetExcludeFlags(ExcludeFlags);
}
