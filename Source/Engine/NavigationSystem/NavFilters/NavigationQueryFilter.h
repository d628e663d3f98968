#pragma once

#include "CoreMinimal.h"
#include "NavQueryFilter.h"
#include "Templates/SubclassOf.h"
#include "UObject/Object.h"
#include "NavigationQueryFilter.generated.h"

class ANavigationData;
class UNavArea;

// A filter's word on one area class: a travel cost of its own instead of the area's.
USTRUCT()
struct NAVIGATIONSYSTEM_API FNavigationFilterArea
{
	GENERATED_BODY()

	FNavigationFilterArea()
		: bOverrideTravelCost(false)
	{
	}

	UPROPERTY(EditAnywhere, Category = "Area")
	TSubclassOf<UNavArea> AreaClass;

	UPROPERTY(EditAnywhere, Category = "Area", meta = (EditCondition = "bOverrideTravelCost"))
	float TravelCostOverride = 1.f;

	UPROPERTY(EditAnywhere, Category = "Area")
	uint8 bOverrideTravelCost : 1;
};

/**
 * A query filter as a class: its class defaults say which polygon flags a query takes and what
 * areas cost. GetQueryFilter turns a class into the filter of one navigation data, made once and
 * kept by the data; no class gives the data's default filter.
 */
UCLASS(Abstract, Blueprintable)
class NAVIGATIONSYSTEM_API UNavigationQueryFilter : public UObject
{
	GENERATED_BODY()

public:
	UNavigationQueryFilter();
	explicit UNavigationQueryFilter(const FObjectInitializer& ObjectInitializer);

	static FSharedConstNavQueryFilter GetQueryFilter(const ANavigationData& NavData, TSubclassOf<UNavigationQueryFilter> FilterClass);
	static FSharedConstNavQueryFilter GetQueryFilter(const ANavigationData& NavData, const UObject* Querier, TSubclassOf<UNavigationQueryFilter> FilterClass);
	template <class T>
	static FSharedConstNavQueryFilter GetQueryFilter(const ANavigationData& NavData)
	{
		return GetQueryFilter(NavData, T::StaticClass());
	}

	UPROPERTY(EditAnywhere, Category = "Filter")
	TArray<FNavigationFilterArea> Areas;

	// A polygon passes with at least one of these flags...
	UPROPERTY(EditAnywhere, Category = "Filter")
	uint16 IncludeFlags = 0xffff;

	// ...and none of these.
	UPROPERTY(EditAnywhere, Category = "Filter")
	uint16 ExcludeFlags = 0;

protected:
	// Fills a copy of the data's default filter with this class's settings.
	virtual void InitializeFilter(const ANavigationData& NavData, const UObject* Querier, FNavigationQueryFilter& Filter) const;
};
