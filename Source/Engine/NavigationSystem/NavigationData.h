#pragma once

#include "CoreMinimal.h"
#include "AI/Navigation/NavigationTypes.h"
#include "GameFramework/Actor.h"
#include "NavQueryFilter.h"
#include "NavigationPath.h"
#include "PathFindingQuery.h"
#include "Templates/SubclassOf.h"
#include "NavigationData.generated.h"

class UNavArea;
class UNavigationQueryFilter;

// An area class the data knows and the id its polygons carry for it.
struct FSupportedAreaData
{
	const UClass* AreaClass = nullptr;
	int32 AreaID = INDEX_NONE;
};

/**
 * Navigation data of one kind of agent: built by the navigation system inside its bounds and
 * asked for projections, paths and raycasts. Queries are synchronous and run on the game thread;
 * every query that is given a non-finite point or extent answers "no result" at once. The base
 * class answers nothing; ARecastNavMesh is the navigation mesh.
 */
UCLASS(Abstract, NotBlueprintable)
class NAVIGATIONSYSTEM_API ANavigationData : public AActor
{
	GENERATED_BODY()

public:
	ANavigationData();
	explicit ANavigationData(const FObjectInitializer& ObjectInitializer);

	virtual void PostInitializeComponents() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

	// The agent this data is built for.
	const FNavAgentProperties& GetConfig() const { return NavDataConfig; }
	bool DoesSupportAgent(const FNavAgentProperties& AgentProps) const;
	FVector GetDefaultQueryExtent() const { return DefaultQueryExtent; }

	// Builds the data anew from the world's static geometry inside the system's bounds, and is
	// done when it returns.
	virtual void RebuildAll() {}
	// Builds again, in the background, the parts of the data that the areas (engine boxes) touch;
	// until they are handed over the data answers as before. Data never built builds whole at once.
	virtual void RebuildDirtyAreas(const TArray<FBox>& DirtyAreas) { RebuildAll(); }
	// Once a frame, on the game thread: hands over the background builds that are due.
	virtual void TickAsyncBuild(float DeltaSeconds) {}
	virtual bool IsBuildInProgress() const { return GetNumRemaningBuildTasks() > 0; }
	virtual int32 GetNumRemaningBuildTasks() const { return 0; }

	virtual bool ProjectPoint(const FVector& Point, FNavLocation& OutLocation, const FVector& Extent, FSharedConstNavQueryFilter Filter = nullptr,
		const UObject* Querier = nullptr) const;
	virtual FPathFindingResult FindPath(const FNavAgentProperties& AgentProperties, const FPathFindingQuery& Query) const;
	// True only for a complete path.
	virtual bool TestPath(const FNavAgentProperties& AgentProperties, const FPathFindingQuery& Query, int32* NumVisitedNodes = nullptr) const;
	virtual ENavigationQueryResult::Type CalcPathLengthAndCost(const FVector& PathStart, const FVector& PathEnd, float& OutPathLength, float& OutPathCost,
		FSharedConstNavQueryFilter QueryFilter = nullptr, const UObject* Querier = nullptr) const;
	ENavigationQueryResult::Type CalcPathCost(const FVector& PathStart, const FVector& PathEnd, float& OutPathCost, FSharedConstNavQueryFilter QueryFilter = nullptr,
		const UObject* Querier = nullptr) const;
	ENavigationQueryResult::Type CalcPathLength(const FVector& PathStart, const FVector& PathEnd, float& OutPathLength,
		FSharedConstNavQueryFilter QueryFilter = nullptr, const UObject* Querier = nullptr) const;
	// True when the way along the data from RayStart towards RayEnd meets an edge of the data;
	// HitLocation is where (RayEnd when the way is clear).
	virtual bool Raycast(const FVector& RayStart, const FVector& RayEnd, FVector& HitLocation, FSharedConstNavQueryFilter QueryFilter = nullptr,
		const UObject* Querier = nullptr) const;
	// A random point reachable from Origin (projected with the default query extent) and within
	// Radius of that projection; false when Origin is off the data.
	virtual bool GetRandomReachablePointInRadius(const FVector& Origin, float Radius, FNavLocation& OutResult, FSharedConstNavQueryFilter Filter = nullptr,
		const UObject* Querier = nullptr) const;

	// Filters: the default one (the area classes' own costs) and one per filter class, made once.
	FSharedConstNavQueryFilter GetDefaultQueryFilter() const;
	FSharedConstNavQueryFilter GetQueryFilter(TSubclassOf<UNavigationQueryFilter> FilterClass) const;
	void StoreQueryFilter(TSubclassOf<UNavigationQueryFilter> FilterClass, FSharedConstNavQueryFilter NavFilter);

	// Area ids: each area class the data meets gets one (in the order met); INDEX_NONE when the
	// class is not an area, is the null area (never part of the data) or the ids ran out.
	int32 GetAreaID(const UClass* AreaClass) const;
	const UClass* GetAreaClass(int32 AreaID) const;
	int32 GetMaxSupportedAreas() const { return FNavigationQueryFilter::MaxAreas - 1; }
	// The flags a polygon of the area carries.
	uint16 GetAreaFlags(int32 AreaID) const;

protected:
	UPROPERTY(EditAnywhere, Category = "Display")
	FNavAgentProperties NavDataConfig;

	// Box round a point in which a query looks for the data when it is given no extent.
	UPROPERTY(EditAnywhere, Category = "Query")
	FVector DefaultQueryExtent = FVector(50.f, 50.f, 250.f);

private:
	int32 RegisterAreaClass(const UClass* AreaClass) const;

	// Areas are registered as queries and builds meet them, so these grow behind const calls.
	mutable TArray<FSupportedAreaData> SupportedAreas;
	mutable FSharedNavQueryFilter DefaultQueryFilter;
	mutable TMap<const UClass*, FSharedConstNavQueryFilter> QueryFilters;
};
