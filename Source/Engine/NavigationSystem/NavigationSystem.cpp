/*
 * Keeps a world's navigation data in step with its contents and routes each query to the data that
 * should answer it. Changes to bounds volumes, streamed levels and relevant actors only queue
 * dirty boxes. Once a frame, after the actors have ticked, every live data first hands over its
 * due background builds and then receives the queued boxes. Data, volumes and actors are held by
 * weak pointers, so each use checks that they still exist. Initialize hooks the world delegates
 * that drive this, and Deinitialize must unhook them.
 */
#include "NavigationSystem.h"

#include "Engine/Level.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "GameFramework/Controller.h"
#include "NavFilters/NavigationQueryFilter.h"
#include "NavMesh/NavMeshBoundsVolume.h"
#include "NavLinkCustomInterface.h"
#include "NavMesh/RecastNavMesh.h"
#include "NavigationData.h"
#include "NavigationRelevantData.h"

UNavigationSystemV1::UNavigationSystemV1() = default;

UNavigationSystemV1::UNavigationSystemV1(const FObjectInitializer& ObjectInitializer)
	: UWorldSubsystem(ObjectInitializer)
{
}

void UNavigationSystemV1::Initialize()
{
	// These delegates are static and fire for every world, which is why each handler compares the
	// world it is given with its own.
	PostActorTickHandle = FWorldDelegates::OnWorldPostActorTick.AddUObject(this, &UNavigationSystemV1::OnWorldPostActorTick);
	LevelAddedHandle = FWorldDelegates::LevelAddedToWorld.AddUObject(this, &UNavigationSystemV1::OnLevelAddedToWorld);
	LevelRemovedHandle = FWorldDelegates::LevelRemovedFromWorld.AddUObject(this, &UNavigationSystemV1::OnLevelRemovedFromWorld);
}

void UNavigationSystemV1::OnLevelAddedToWorld(ULevel* Level, UWorld* World)
{
	if (Level == nullptr || World != GetWorld())
	{
		return;
	}
	FBox Box(ForceInit);
	for (const AActor* Actor : Level->Actors)
	{
		if (IsValid(Actor))
		{
			// An actor with nothing to bound gives an invalid box, which the sum leaves out. If no
			// actor has bounds, the level is not recorded and dirties nothing.
			Box += Actor->GetComponentsBoundingBox();
		}
	}
	if (!Box.IsValid)
	{
		return;
	}
	// The level's geometry is built into the navigation round it; where it stood is built again
	// when it leaves.
	LevelBounds.Add(Level, Box);
	AddDirtyArea(Box);
}

void UNavigationSystemV1::OnLevelRemovedFromWorld(ULevel* Level, UWorld* World)
{
	FBox Box;
	// The box noted on arrival is used, as the level's actors can no longer be relied on for it.
	// The world is compared first, so another world's level never takes an entry out of the map.
	if (World == GetWorld() && LevelBounds.RemoveAndCopyValue(Level, Box))
	{
		AddDirtyArea(Box);
	}
}

void UNavigationSystemV1::Deinitialize()
{
	// The delegates outlast this system, so it is unbound before its state is emptied; otherwise
	// events of other worlds would go on reaching it.
	FWorldDelegates::OnWorldPostActorTick.Remove(PostActorTickHandle);
	PostActorTickHandle.Reset();
	FWorldDelegates::LevelAddedToWorld.Remove(LevelAddedHandle);
	FWorldDelegates::LevelRemovedFromWorld.Remove(LevelRemovedHandle);
	LevelAddedHandle.Reset();
	LevelRemovedHandle.Reset();
	LevelBounds.Reset();
	RegisteredBounds.Reset();
	NavDataSet.Reset();
	MainNavData.Reset();
	DirtyAreas.Reset();
	bNavigationDirty = false;
	RelevantActors.Reset();
	CustomLinks.Reset();
}

UNavigationSystemV1* UNavigationSystemV1::GetCurrentBase(UWorld* World)
{
	return World != nullptr ? World->GetSubsystem<UNavigationSystemV1>() : nullptr;
}

UNavigationSystemV1* UNavigationSystemV1::GetNavigationSystem(UObject* WorldContextObject)
{
	return GetCurrent<UNavigationSystemV1>(WorldContextObject);
}

bool UNavigationSystemV1::AllowsNavigationData() const
{
	const UWorld* World = GetWorld();
	// A network client keeps navigation data only when bAllowClientSideNavigation is set; every
	// other net mode does in any case.
	return World != nullptr && (World->GetNetMode() != NM_Client || bAllowClientSideNavigation);
}

void UNavigationSystemV1::RegisterNavData(ANavigationData* NavData)
{
	if (!IsValid(NavData) || !AllowsNavigationData() || NavDataSet.Contains(NavData))
	{
		return;
	}
	NavDataSet.Add(NavData);
	if (!MainNavData.IsValid())
	{
		MainNavData = NavData;
	}
	// Raises the flag without queuing a box. The next tick then calls RebuildDirtyAreas even with
	// an empty list, and data never built takes that as a request to build whole.
	bNavigationDirty = true;
}

void UNavigationSystemV1::UnregisterNavData(ANavigationData* NavData)
{
	NavDataSet.Remove(NavData);
	if (MainNavData.Get() == NavData)
	{
		MainNavData.Reset();
		// The first data still alive takes over as main; with none left, main stays empty and
		// queries that rely on it fail.
		for (const TWeakObjectPtr<ANavigationData>& Each : NavDataSet)
		{
			if (Each.IsValid())
			{
				MainNavData = Each;
				break;
			}
		}
	}
}

ANavigationData* UNavigationSystemV1::GetNavDataForProps(const FNavAgentProperties& AgentProperties) const
{
	for (const TWeakObjectPtr<ANavigationData>& Each : NavDataSet)
	{
		// The first match wins, not the closest: an agent of radius 30 gets data built for radius
		// 100 if that comes before data built for 34. When nothing fits, the main data answers
		// even though it does not suit the agent.
		if (Each.IsValid() && Each->DoesSupportAgent(AgentProperties))
		{
			return Each.Get();
		}
	}
	return MainNavData.Get();
}

void UNavigationSystemV1::OnNavigationBoundsUpdated(ANavMeshBoundsVolume* NavVolume)
{
	if (!IsValid(NavVolume))
	{
		return;
	}
	const FBox Box = NavVolume->GetBounds();
	if (!Box.IsValid || Box.Min.ContainsNaN() || Box.Max.ContainsNaN())
	{
		UE_LOG(LogNavigation, Warning, TEXT("Bounds volume %s has no finite box; it is left out"), *NavVolume->GetName());
		// A volume registered earlier with a good box is dropped here, which also dirties the
		// ground it used to cover.
		OnNavigationBoundsRemoved(NavVolume);
		return;
	}
	FNavigationBounds* Existing = RegisteredBounds.FindByPredicate([NavVolume](const FNavigationBounds& Each) { return Each.Volume.Get() == NavVolume; });
	if (Existing == nullptr)
	{
		Existing = &RegisteredBounds.AddDefaulted_GetRef();
		Existing->Volume = NavVolume;
	}
	else
	{
		// Where the volume was loses its navigation.
		AddDirtyArea(Existing->AreaBox);
	}
	// The old box had to be queued before this overwrites it. A volume moved from x 0..100 to x
	// 500..600 dirties both stretches, so the mesh goes from the first and appears in the second.
	Existing->AreaBox = Box;
	AddDirtyArea(Box);
	// A bounds volume is enough to bring navigation into a world that has no data yet. The box is
	// already registered, so the new data finds it when it builds.
	if (!MainNavData.IsValid() && AllowsNavigationData())
	{
		SpawnDefaultNavData();
	}
}

void UNavigationSystemV1::OnNavigationBoundsRemoved(ANavMeshBoundsVolume* NavVolume)
{
	// The boxes are queued before the entries go, because the entries are the only record of where
	// the volume stood.
	for (const FNavigationBounds& Each : RegisteredBounds)
	{
		if (Each.Volume.Get() == NavVolume)
		{
			AddDirtyArea(Each.AreaBox);
		}
	}
	RegisteredBounds.RemoveAll([NavVolume](const FNavigationBounds& Each) { return Each.Volume.Get() == NavVolume; });
}

void UNavigationSystemV1::AddDirtyArea(const FBox& Area)
{
	// Boxes are kept as they come, neither merged nor compared, so a caller must pass a valid one.
	DirtyAreas.Add(Area);
	bNavigationDirty = true;
}

bool UNavigationSystemV1::IsNavigationBuildInProgress() const
{
	for (const TWeakObjectPtr<ANavigationData>& Each : NavDataSet)
	{
		if (Each.IsValid() && Each->IsBuildInProgress())
		{
			return true;
		}
	}
	return false;
}

TArray<FBox> UNavigationSystemV1::GetNavigationBoundsBoxes() const
{
	TArray<FBox> Boxes;
	for (const FNavigationBounds& Bounds : RegisteredBounds)
	{
		Boxes.Add(Bounds.AreaBox);
	}
	return Boxes;
}

void UNavigationSystemV1::Build()
{
	// Rebuilding everything covers whatever was queued. The queue is cleared before the rebuilds
	// rather than after, so a change reported while they run is kept for the next tick.
	bNavigationDirty = false;
	DirtyAreas.Reset();
	for (const TWeakObjectPtr<ANavigationData>& Each : NavDataSet)
	{
		if (Each.IsValid())
		{
			Each->RebuildAll();
		}
	}
}

void UNavigationSystemV1::OnWorldPostActorTick(UWorld* World, ELevelTick TickType, float DeltaSeconds)
{
	if (World != GetWorld())
	{
		return;
	}
	for (const TWeakObjectPtr<ANavigationData>& Each : NavDataSet)
	{
		if (Each.IsValid())
		{
			// Runs even in frames where nothing is dirty, because tile builds fall due by a count
			// of these calls; skipping it would hold back finished tiles.
			Each->TickAsyncBuild(DeltaSeconds);
		}
	}
	if (!bNavigationDirty)
	{
		return;
	}
	// Flag and list are both taken before any rebuild starts. An area queued during the loop then
	// waits for the next frame, instead of being lost or altering the list being read.
	bNavigationDirty = false;
	const TArray<FBox> Areas = MoveTemp(DirtyAreas);
	DirtyAreas.Reset();
	for (const TWeakObjectPtr<ANavigationData>& Each : NavDataSet)
	{
		if (Each.IsValid())
		{
			// Every data gets the whole list, including boxes that lie outside its own tiles;
			// sorting out what they touch is its own work.
			Each->RebuildDirtyAreas(Areas);
		}
	}
}

ANavigationData* UNavigationSystemV1::SpawnDefaultNavData()
{
	UWorld* World = GetWorld();
	for (TActorIterator<ANavigationData> It(World); It; ++It)
	{
		// Data actors already in the world are preferred to a new one. Offering one that is
		// registered changes nothing.
		RegisterNavData(*It);
	}
	// Besides finding main data, this stops a world being torn down from gaining a new actor.
	if (MainNavData.IsValid() || World == nullptr || World->bIsTearingDown)
	{
		return MainNavData.Get();
	}
	FActorSpawnParameters Params;
	Params.Name = TEXT("RecastNavMesh-Default");
	// PostInitializeComponents registers it.
	return World->SpawnActor<ARecastNavMesh>(Params);
}

const ANavigationData* UNavigationSystemV1::ChooseNavData(const ANavigationData* NavData) const
{
	// Can still be null when there is no main data, so callers test the result with IsValid before
	// using it.
	return NavData != nullptr ? NavData : MainNavData.Get();
}

bool UNavigationSystemV1::ProjectPointToNavigation(const FVector& Point, FNavLocation& OutLocation, const FVector& Extent, const FNavAgentProperties* AgentProperties,
	FSharedConstNavQueryFilter QueryFilter) const
{
	// Giving an agent picks data by its size, while giving none goes straight to the main data.
	const ANavigationData* NavData = AgentProperties != nullptr ? GetNavDataForProps(*AgentProperties) : MainNavData.Get();
	return ProjectPointToNavigation(Point, OutLocation, Extent, NavData, QueryFilter);
}

bool UNavigationSystemV1::ProjectPointToNavigation(const FVector& Point, FNavLocation& OutLocation, const FVector& Extent, const ANavigationData* NavData,
	FSharedConstNavQueryFilter QueryFilter) const
{
	NavData = ChooseNavData(NavData);
	if (!IsValid(NavData))
	{
		return false;
	}
	// INVALID_NAVEXTENT asks for the data's own search box, a half size of 50 by 50 by 250 unless
	// the actor was edited. The choice has to wait until the data is known.
	return NavData->ProjectPoint(Point, OutLocation, Extent == INVALID_NAVEXTENT ? NavData->GetDefaultQueryExtent() : Extent, QueryFilter);
}

bool UNavigationSystemV1::GetRandomReachablePointInRadius(const FVector& Origin, float Radius, FNavLocation& OutResult, ANavigationData* NavData,
	FSharedConstNavQueryFilter QueryFilter) const
{
	const ANavigationData* Data = ChooseNavData(NavData);
	return IsValid(Data) && Data->GetRandomReachablePointInRadius(Origin, Radius, OutResult, QueryFilter);
}

FPathFindingResult UNavigationSystemV1::FindPathSync(FPathFindingQuery Query, EPathFindingMode::Type Mode)
{
	// The agent reference points into this call's own Query, which lives until the inner call
	// returns, while that call fills in a separate copy.
	return FindPathSync(Query.NavAgentProperties, Query, Mode);
}

FPathFindingResult UNavigationSystemV1::FindPathSync(const FNavAgentProperties& AgentProperties, FPathFindingQuery Query, EPathFindingMode::Type Mode)
{
	// Data named in the query is used even if it does not fit the agent; only a query without live
	// data has it chosen by size.
	if (!Query.NavData.IsValid())
	{
		Query.NavData = GetNavDataForProps(AgentProperties);
	}
	const ANavigationData* NavData = Query.NavData.Get();
	if (!IsValid(NavData))
	{
		return FPathFindingResult(ENavigationQueryResult::Error);
	}
	if (!Query.QueryFilter.IsValid())
	{
		// The filter must come from the data chosen above: area ids are handed out by each data in
		// the order it meets the classes, so costs listed by id mean something else on another
		// data.
		Query.QueryFilter = NavData->GetDefaultQueryFilter();
	}
	return NavData->FindPath(AgentProperties, Query);
}

bool UNavigationSystemV1::TestPathSync(FPathFindingQuery Query, EPathFindingMode::Type Mode, int32* NumVisitedNodes) const
{
	if (!Query.NavData.IsValid())
	{
		// Filled in on the by-value copy, so the caller's query stays as it was and can be used
		// again after the data changes.
		Query.NavData = GetNavDataForProps(Query.NavAgentProperties);
	}
	const ANavigationData* NavData = Query.NavData.Get();
	if (!IsValid(NavData))
	{
		// A missing mesh and an unreachable goal both read as false here; FindPathSync tells them
		// apart by returning Error.
		return false;
	}
	if (!Query.QueryFilter.IsValid())
	{
		Query.QueryFilter = NavData->GetDefaultQueryFilter();
	}
	return NavData->TestPath(Query.NavAgentProperties, Query, NumVisitedNodes);
}

ENavigationQueryResult::Type UNavigationSystemV1::GetPathCost(const FVector& PathStart, const FVector& PathEnd, float& OutPathCost, const ANavigationData* NavData,
	FSharedConstNavQueryFilter QueryFilter) const
{
	NavData = ChooseNavData(NavData);
	// Without data the result is Error and OutPathCost is not written, so the caller should check
	// the result before reading it.
	return IsValid(NavData) ? NavData->CalcPathCost(PathStart, PathEnd, OutPathCost, QueryFilter) : ENavigationQueryResult::Error;
}

ENavigationQueryResult::Type UNavigationSystemV1::GetPathLength(const FVector& PathStart, const FVector& PathEnd, float& OutPathLength, const ANavigationData* NavData,
	FSharedConstNavQueryFilter QueryFilter) const
{
	NavData = ChooseNavData(NavData);
	return IsValid(NavData) ? NavData->CalcPathLength(PathStart, PathEnd, OutPathLength, QueryFilter) : ENavigationQueryResult::Error;
}

bool UNavigationSystemV1::NavigationRaycast(UObject* WorldContextObject, const FVector& RayStart, const FVector& RayEnd, FVector& HitLocation,
	TSubclassOf<UNavigationQueryFilter> FilterClass, AController* Querier)
{
	UNavigationSystemV1* NavSys = GetCurrent<UNavigationSystemV1>(WorldContextObject);
	const ANavigationData* NavData = NavSys != nullptr ? NavSys->GetMainNavData() : nullptr;
	if (!IsValid(NavData))
	{
		// With no data the result is false and HitLocation is the start. A clear ray over real
		// data is also false but gives RayEnd, so the location tells the two apart.
		HitLocation = RayStart;
		return false;
	}
	return NavData->Raycast(RayStart, RayEnd, HitLocation, UNavigationQueryFilter::GetQueryFilter(*NavData, Querier, FilterClass), Querier);
}

void UNavigationSystemV1::UpdateActorInNavOctree(AActor& Actor)
{
	UNavigationSystemV1* NavSys = GetCurrent<UNavigationSystemV1>(Actor.GetWorld());
	if (NavSys == nullptr || !NavSys->AllowsNavigationData())
	{
		return;
	}
	FNavigationRelevantData Data;
	NavigationHelper::GatherNavigationData(Actor, Data);
	// Invalid when the actor adds nothing now, for instance after its last link was taken away.
	const FBox Now = Data.Modifiers.GetBounds();
	FNavigationRelevantActor* Known =
		NavSys->RelevantActors.FindByPredicate([&Actor](const FNavigationRelevantActor& Each) { return Each.Actor.Get() == &Actor; });
	if (Known != nullptr && Known->Bounds.IsValid)
	{
		// The ground covered before is built again as well as the ground covered now. A link moved
		// from one ledge to another would otherwise stay in the mesh at the first.
		NavSys->AddDirtyArea(Known->Bounds);
	}
	if (Now.IsValid)
	{
		NavSys->AddDirtyArea(Now);
	}
	if (Known != nullptr)
	{
		// Stored even when invalid: the entry then only says that the actor has nothing to clear
		// next time.
		Known->Bounds = Now;
	}
	else
	{
		NavSys->RelevantActors.Add({&Actor, Now});
	}
	// Actors gone since are forgotten here rather than kept for ever.
	NavSys->RelevantActors.RemoveAll([](const FNavigationRelevantActor& Each) { return !Each.Actor.IsValid(); });
}

void UNavigationSystemV1::RemoveActorFromNavOctree(AActor& Actor)
{
	UNavigationSystemV1* NavSys = GetCurrent<UNavigationSystemV1>(Actor.GetWorld());
	if (NavSys == nullptr)
	{
		return;
	}
	for (const FNavigationRelevantActor& Each : NavSys->RelevantActors)
	{
		// Uses the remembered box and does not ask the actor again, so this works however much of
		// the actor has already been taken apart.
		if (Each.Actor.Get() == &Actor && Each.Bounds.IsValid)
		{
			NavSys->AddDirtyArea(Each.Bounds);
		}
	}
	// The same sweep drops entries whose actors are gone, without dirtying their ground.
	NavSys->RelevantActors.RemoveAll([&Actor](const FNavigationRelevantActor& Each) { return Each.Actor.Get() == &Actor || !Each.Actor.IsValid(); });
}

void UNavigationSystemV1::RegisterCustomLink(INavLinkCustomInterface& CustomLink)
{
	UObject* Owner = CustomLink.GetLinkOwner();
	if (!IsValid(Owner))
	{
		return;
	}
	const TWeakObjectPtr<UObject>* Holder = CustomLinks.Find(CustomLink.GetLinkId());
	// A link keeps its id unless that is 0 or belongs to another live owner. If two links both
	// come with id 7, the first keeps it and the second gets a new one; an owner registering
	// again, or one taking over from a destroyed holder, keeps 7.
	if (CustomLink.GetLinkId() == 0 || (Holder != nullptr && Holder->IsValid() && Holder->Get() != Owner))
	{
		CustomLink.UpdateLinkId(INavLinkCustomInterface::GetUniqueId());
	}
	// Reads the id again because it may just have been replaced. Adding under an id already
	// present overwrites the old holder.
	CustomLinks.Add(CustomLink.GetLinkId(), Owner);
}

void UNavigationSystemV1::UnregisterCustomLink(INavLinkCustomInterface& CustomLink)
{
	const TWeakObjectPtr<UObject>* Holder = CustomLinks.Find(CustomLink.GetLinkId());
	// The entry goes only if it is this link's own or its holder is dead, so a link whose id now
	// belongs to another owner cannot remove that owner's entry.
	if (Holder != nullptr && (!Holder->IsValid() || Holder->Get() == CustomLink.GetLinkOwner()))
	{
		CustomLinks.Remove(CustomLink.GetLinkId());
	}
}

INavLinkCustomInterface* UNavigationSystemV1::GetCustomLink(uint32 UniqueLinkId) const
{
	const TWeakObjectPtr<UObject>* Holder = CustomLinks.Find(UniqueLinkId);
	// Null covers both an unknown id and an owner destroyed without unregistering, since the weak
	// pointer then gives null and the cast passes it on.
	return Holder != nullptr ? Cast<INavLinkCustomInterface>(Holder->Get()) : nullptr;
}
