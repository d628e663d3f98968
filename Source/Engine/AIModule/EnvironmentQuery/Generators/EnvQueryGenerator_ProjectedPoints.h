#pragma once

#include "CoreMinimal.h"
#include "EnvironmentQuery/EnvQueryGenerator.h"
#include "Engine/EngineTypes.h"
#include "EnvQueryGenerator_ProjectedPoints.generated.h"

class UNavigationQueryFilter;
struct FNavLocation;

// How a generator's points are put down on the world.
UENUM()
namespace EEnvQueryTrace
{
	enum Type : int
	{
		None,
		// Onto the navigation data, within ExtentX across and ProjectUp/ProjectDown up and down.
		Navigation,
		// Onto the first thing a trace on TraceChannel hits, from ProjectUp above to ProjectDown below.
		Geometry,
	};
}

USTRUCT()
struct AIMODULE_API FEnvTraceData
{
	GENERATED_BODY()

	UPROPERTY(EditDefaultsOnly, Category = "Trace")
	TEnumAsByte<EEnvQueryTrace::Type> TraceMode = EEnvQueryTrace::Navigation;

	UPROPERTY(EditDefaultsOnly, Category = "Trace")
	float ExtentX = 10.f;

	UPROPERTY(EditDefaultsOnly, Category = "Trace")
	float ProjectDown = 1024.f;

	UPROPERTY(EditDefaultsOnly, Category = "Trace")
	float ProjectUp = 1024.f;

	UPROPERTY(EditDefaultsOnly, Category = "Trace")
	float PostProjectionVerticalOffset = 0.f;

	UPROPERTY(EditDefaultsOnly, Category = "Trace")
	TEnumAsByte<ECollisionChannel> TraceChannel = ECC_Visibility;

	UPROPERTY(EditDefaultsOnly, Category = "Trace")
	TSubclassOf<UNavigationQueryFilter> NavigationFilter;
};

// A generator of points put down on the navigation data or the world before they become items.
UCLASS(Abstract)
class AIMODULE_API UEnvQueryGenerator_ProjectedPoints : public UEnvQueryGenerator
{
	GENERATED_BODY()

public:
	// Puts the points down by ProjectionData, dropping those that land nowhere.
	virtual void ProjectAndFilterNavPoints(TArray<FNavLocation>& Points, FEnvQueryInstance& QueryInstance) const;
	// Adds the points as items, raised by the post-projection offset.
	virtual void StoreNavPoints(const TArray<FNavLocation>& Points, FEnvQueryInstance& QueryInstance) const;

	UPROPERTY(EditDefaultsOnly, Category = "Generator")
	FEnvTraceData ProjectionData;
};
