#pragma once

#include "CoreMinimal.h"
#include "AI/Navigation/NavigationTypes.h"
#include "Delegates/Delegate.h"
#include "Engine/EngineBaseTypes.h"
#include "GameFramework/Controller.h"
#include "NavQueryFilter.h"
#include "PathFindingQuery.h"
#include "Subsystems/WorldSubsystem.h"
#include "Templates/SubclassOf.h"
#include "UObject/WeakObjectPtr.h"
#include "NavigationSystem.generated.h"

class ANavMeshBoundsVolume;
class ULevel;
class ANavigationData;
class INavLinkCustomInterface;
class UNavigationQueryFilter;

// A navigation-relevant actor and the box its links and areas covered when last updated.
struct FNavigationRelevantActor
{
	TWeakObjectPtr<AActor> Actor;
	FBox Bounds = FBox(ForceInit);
};

// One bounds volume as the system took it: its box when it was last registered.
struct FNavigationBounds
{
	TWeakObjectPtr<ANavMeshBoundsVolume> Volume;
	FBox AreaBox;
};

/**
 * A world's navigation. It keeps the navigable bounds (the boxes of the registered bounds
 * volumes, as they were when registered: moving a volume changes nothing until it is registered
 * again), the navigation data built inside them, and answers queries through that data.
 *  - A change of the bounds marks the area it covered and covers dirty. At the end of the
 *    world's frame (after actor ticks and timers) the data first hands over the background
 *    builds that are due, then starts rebuilding what the dirty areas touch (ANavigationData::
 *    RebuildDirtyAreas): queries answer from the old data until the new parts are in place.
 *    Data that was never built is built whole at once, as a mesh saved with the map would be
 *    there. Build() rebuilds everything at once.
 *  - The authority spawns its navigation mesh (ARecastNavMesh) when bounds first register,
 *    unless the level placed one. A network client keeps bounds but has no navigation data
 *    (every query there answers "no result") unless bAllowClientSideNavigation is set.
 *  - Queries are synchronous, on the game thread; a non-finite point or extent answers no result
 *    without reaching the data.
 *  - A streamed level joining or leaving the world marks the box its actors cover dirty, so its
 *    geometry is built in (or taken out) as the level shows and hides.
 *  - Actors and components with INavRelevantInterface add links and areas to the data built
 *    round them; after changing them their actor is updated here (UpdateActorInNavOctree), which
 *    marks dirty where they were and where they are now. Custom links register under their id,
 *    which paths carry back on the point where such a link starts.
 */
UCLASS(Config = Engine)
class NAVIGATIONSYSTEM_API UNavigationSystemV1 : public UWorldSubsystem
{
	GENERATED_BODY()

public:
	// A network client keeps navigation data of its own too (built from its own copy of the
	// level), for what its own pawns walk.
	UPROPERTY(Config, EditAnywhere, Category = "Navigation")
	bool bAllowClientSideNavigation = false;

	UNavigationSystemV1();
	explicit UNavigationSystemV1(const FObjectInitializer& ObjectInitializer);

	virtual void Initialize() override;
	virtual void Deinitialize() override;

	// The world's navigation system (made on first request); null without a world or while it
	// tears down.
	template <class T>
	static T* GetCurrent(UWorld* World)
	{
		return Cast<T>(GetCurrentBase(World));
	}
	template <class T>
	static T* GetCurrent(const UObject* WorldContextObject)
	{
		return Cast<T>(GetCurrentBase(WorldContextObject != nullptr ? WorldContextObject->GetWorld() : nullptr));
	}
	UFUNCTION(BlueprintPure, Category = "AI|Navigation", meta = (WorldContext = "WorldContextObject"))
	static UNavigationSystemV1* GetNavigationSystem(UObject* WorldContextObject);

	// Navigation data.
	void RegisterNavData(ANavigationData* NavData);
	void UnregisterNavData(ANavigationData* NavData);
	ANavigationData* GetNavDataForProps(const FNavAgentProperties& AgentProperties) const;
	ANavigationData* GetDefaultNavDataInstance() const { return MainNavData.Get(); }
	ANavigationData* GetMainNavData() const { return MainNavData.Get(); }
	// Whether this world keeps navigation data (on a network client only with client-side navigation).
	bool AllowsNavigationData() const;

	// Bounds.
	void OnNavigationBoundsUpdated(ANavMeshBoundsVolume* NavVolume);
	void OnNavigationBoundsRemoved(ANavMeshBoundsVolume* NavVolume);
	const TArray<FNavigationBounds>& GetNavigationBounds() const { return RegisteredBounds; }
	TArray<FBox> GetNavigationBoundsBoxes() const;

	// Building.
	bool IsNavigationDirty() const { return bNavigationDirty; }
	// Some data is still building parts in the background.
	bool IsNavigationBuildInProgress() const;
	void Build();

	// Queries. An extent of INVALID_NAVEXTENT means the data's default query extent.
	bool ProjectPointToNavigation(const FVector& Point, FNavLocation& OutLocation, const FVector& Extent = INVALID_NAVEXTENT,
		const FNavAgentProperties* AgentProperties = nullptr, FSharedConstNavQueryFilter QueryFilter = nullptr) const;
	bool ProjectPointToNavigation(const FVector& Point, FNavLocation& OutLocation, const FVector& Extent, const ANavigationData* NavData,
		FSharedConstNavQueryFilter QueryFilter = nullptr) const;
	// A random point reachable from Origin within about Radius (see ANavigationData); the main
	// data when NavData is null.
	bool GetRandomReachablePointInRadius(const FVector& Origin, float Radius, FNavLocation& OutResult, ANavigationData* NavData = nullptr,
		FSharedConstNavQueryFilter QueryFilter = nullptr) const;
	FPathFindingResult FindPathSync(FPathFindingQuery Query, EPathFindingMode::Type Mode = EPathFindingMode::Regular);
	FPathFindingResult FindPathSync(const FNavAgentProperties& AgentProperties, FPathFindingQuery Query, EPathFindingMode::Type Mode = EPathFindingMode::Regular);
	// True only when a complete path exists.
	bool TestPathSync(FPathFindingQuery Query, EPathFindingMode::Type Mode = EPathFindingMode::Regular, int32* NumVisitedNodes = nullptr) const;
	ENavigationQueryResult::Type GetPathCost(const FVector& PathStart, const FVector& PathEnd, float& OutPathCost, const ANavigationData* NavData = nullptr,
		FSharedConstNavQueryFilter QueryFilter = nullptr) const;
	ENavigationQueryResult::Type GetPathLength(const FVector& PathStart, const FVector& PathEnd, float& OutPathLength, const ANavigationData* NavData = nullptr,
		FSharedConstNavQueryFilter QueryFilter = nullptr) const;
	// True when the way over the mesh from RayStart to RayEnd meets an edge; HitLocation is where
	// (RayEnd when clear). A start off the mesh hits at once.
	UFUNCTION(BlueprintCallable, Category = "AI|Navigation", meta = (WorldContext = "WorldContextObject"))
	static bool NavigationRaycast(UObject* WorldContextObject, const FVector& RayStart, const FVector& RayEnd, FVector& HitLocation,
		TSubclassOf<UNavigationQueryFilter> FilterClass = nullptr, AController* Querier = nullptr);

	// Navigation-relevant actors: the area the actor's links and areas covered and cover now is
	// built again. RemoveActorFromNavOctree takes them away (as the actor leaves play).
	static void UpdateActorInNavOctree(AActor& Actor);
	static void RemoveActorFromNavOctree(AActor& Actor);

	// Custom links. A link registering with an id of 0, or with one another live link holds,
	// gets a new id first. GetCustomLink is null for an id no live link holds.
	void RegisterCustomLink(INavLinkCustomInterface& CustomLink);
	void UnregisterCustomLink(INavLinkCustomInterface& CustomLink);
	INavLinkCustomInterface* GetCustomLink(uint32 UniqueLinkId) const;

private:
	static UNavigationSystemV1* GetCurrentBase(UWorld* World);
	void OnWorldPostActorTick(UWorld* World, ELevelTick TickType, float DeltaSeconds);
	void OnLevelAddedToWorld(ULevel* Level, UWorld* World);
	void OnLevelRemovedFromWorld(ULevel* Level, UWorld* World);
	void AddDirtyArea(const FBox& Area);
	ANavigationData* SpawnDefaultNavData();
	const ANavigationData* ChooseNavData(const ANavigationData* NavData) const;

	TArray<FNavigationBounds> RegisteredBounds;
	TArray<TWeakObjectPtr<ANavigationData>> NavDataSet;
	TWeakObjectPtr<ANavigationData> MainNavData;
	FDelegateHandle PostActorTickHandle;
	FDelegateHandle LevelAddedHandle;
	FDelegateHandle LevelRemovedHandle;
	// The box each streamed level's actors covered when it joined the world.
	TMap<TWeakObjectPtr<ULevel>, FBox> LevelBounds;
	// Boxes whose navigation is to be built again; a new data's first build takes it all.
	TArray<FBox> DirtyAreas;
	bool bNavigationDirty = false;
	// Where each navigation-relevant actor's links and areas were when last updated.
	TArray<FNavigationRelevantActor> RelevantActors;
	TMap<uint32, TWeakObjectPtr<UObject>> CustomLinks;
};
