#pragma once

#include "CoreMinimal.h"
#include "NavFilters/NavigationQueryFilter.h"
#include "NavigationTestFilters.generated.h"

// Takes no polygon of the default area (flag 1).
UCLASS()
class UNavigationTestFilter_NoDefaultFlag : public UNavigationQueryFilter
{
	GENERATED_BODY()

public:
	UNavigationTestFilter_NoDefaultFlag();
};

// Default ground costs three times its distance.
UCLASS()
class UNavigationTestFilter_CostlyGround : public UNavigationQueryFilter
{
	GENERATED_BODY()

public:
	UNavigationTestFilter_CostlyGround();
};
