/*
 * Ties a navigation data actor to its world's navigation system while it plays, and keeps the area
 * ids and filters that its builds and queries share. The queries here report failure and leave
 * their output arguments alone; a concrete kind of data overrides them. An area class gets its id
 * at its first lookup. The default filter is made on first request from the areas known by then,
 * and each area registered later adds its cost to it. Both change state behind const calls without
 * a lock, so they belong on the game thread.
 */
#include "NavigationData.h"

#include "Engine/World.h"
#include "NavAreas/NavArea.h"
#include "NavFilters/NavigationQueryFilter.h"
#include "NavigationSystem.h"

ANavigationData::ANavigationData() = default;

ANavigationData::ANavigationData(const FObjectInitializer& ObjectInitializer)
	: AActor(ObjectInitializer)
{
}

void ANavigationData::PostInitializeComponents()
{
	Super::PostInitializeComponents();
	if (UNavigationSystemV1* NavSys = UNavigationSystemV1::GetCurrent<UNavigationSystemV1>(GetWorld()))
	{
		// Registering twice does no harm: the system ignores data it already holds, so a search
		// over the world's actors may offer this one again.
		NavSys->RegisterNavData(this);
	}
}

void ANavigationData::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	if (UNavigationSystemV1* NavSys = UNavigationSystemV1::GetCurrent<UNavigationSystemV1>(GetWorld()))
	{
		// Done before the base class ends play, so the system has already passed the main role to
		// other live data, if it holds any.
		NavSys->UnregisterNavData(this);
	}
	Super::EndPlay(EndPlayReason);
}

bool ANavigationData::DoesSupportAgent(const FNavAgentProperties& AgentProps) const
{
	// An agent that gives no size takes any data; otherwise it must fit the data's agent.
	return !AgentProps.IsValid() || !NavDataConfig.IsValid()
		|| (AgentProps.AgentRadius <= NavDataConfig.AgentRadius + KINDA_SMALL_NUMBER && AgentProps.AgentHeight <= NavDataConfig.AgentHeight + KINDA_SMALL_NUMBER);
}

bool ANavigationData::ProjectPoint(const FVector& Point, FNavLocation& OutLocation, const FVector& Extent, FSharedConstNavQueryFilter Filter, const UObject* Querier) const
{
	return false;
}

bool ANavigationData::GetRandomReachablePointInRadius(const FVector& Origin, float Radius, FNavLocation& OutResult, FSharedConstNavQueryFilter Filter,
	const UObject* Querier) const
{
	return false;
}

FPathFindingResult ANavigationData::FindPath(const FNavAgentProperties& AgentProperties, const FPathFindingQuery& Query) const
{
	return FPathFindingResult(ENavigationQueryResult::Error);
}

bool ANavigationData::TestPath(const FNavAgentProperties& AgentProperties, const FPathFindingQuery& Query, int32* NumVisitedNodes) const
{
	return false;
}

ENavigationQueryResult::Type ANavigationData::CalcPathLengthAndCost(const FVector& PathStart, const FVector& PathEnd, float& OutPathLength, float& OutPathCost,
	FSharedConstNavQueryFilter QueryFilter, const UObject* Querier) const
{
	return ENavigationQueryResult::Error;
}

ENavigationQueryResult::Type ANavigationData::CalcPathCost(const FVector& PathStart, const FVector& PathEnd, float& OutPathCost, FSharedConstNavQueryFilter QueryFilter,
	const UObject* Querier) const
{
	float Length = 0.f;
	// This and CalcPathLength go through the one virtual and drop the figure not asked for, so an
	// override of CalcPathLengthAndCost serves all three.
	return CalcPathLengthAndCost(PathStart, PathEnd, Length, OutPathCost, QueryFilter, Querier);
}

ENavigationQueryResult::Type ANavigationData::CalcPathLength(const FVector& PathStart, const FVector& PathEnd, float& OutPathLength, FSharedConstNavQueryFilter QueryFilter,
	const UObject* Querier) const
{
	float Cost = 0.f;
	return CalcPathLengthAndCost(PathStart, PathEnd, OutPathLength, Cost, QueryFilter, Querier);
}

bool ANavigationData::Raycast(const FVector& RayStart, const FVector& RayEnd, FVector& HitLocation, FSharedConstNavQueryFilter QueryFilter, const UObject* Querier) const
{
	return false;
}

FSharedConstNavQueryFilter ANavigationData::GetDefaultQueryFilter() const
{
	if (!DefaultQueryFilter.IsValid())
	{
		DefaultQueryFilter = MakeShared<FNavigationQueryFilter, ESPMode::ThreadSafe>();
		for (const FSupportedAreaData& Area : SupportedAreas)
		{
			// The cast loses nothing, as ids stop at 62. SetAreaCost ignores a negative or
			// non-finite cost, which leaves that area at 1.
			DefaultQueryFilter->SetAreaCost(uint8(Area.AreaID), Area.AreaClass->GetDefaultObject<UNavArea>()->GetDefaultCost());
		}
	}
	// Callers share this one object rather than a snapshot, so a cost added when an area registers
	// later also reaches filters already handed out.
	return DefaultQueryFilter;
}

FSharedConstNavQueryFilter ANavigationData::GetQueryFilter(TSubclassOf<UNavigationQueryFilter> FilterClass) const
{
	// Null means nothing is stored for the class. A null class ends here too, since
	// StoreQueryFilter refuses it as a key.
	const FSharedConstNavQueryFilter* Found = QueryFilters.Find(FilterClass.Get());
	return Found != nullptr ? *Found : nullptr;
}

void ANavigationData::StoreQueryFilter(TSubclassOf<UNavigationQueryFilter> FilterClass, FSharedConstNavQueryFilter NavFilter)
{
	if (FilterClass.Get() != nullptr)
	{
		QueryFilters.Add(FilterClass.Get(), NavFilter);
	}
}

int32 ANavigationData::GetAreaID(const UClass* AreaClass) const
{
	for (const FSupportedAreaData& Area : SupportedAreas)
	{
		// Only the exact class matches; a subclass of a known area is registered under an id of
		// its own.
		if (Area.AreaClass == AreaClass)
		{
			return Area.AreaID;
		}
	}
	return RegisterAreaClass(AreaClass);
}

const UClass* ANavigationData::GetAreaClass(int32 AreaID) const
{
	for (const FSupportedAreaData& Area : SupportedAreas)
	{
		if (Area.AreaID == AreaID)
		{
			return Area.AreaClass;
		}
	}
	return nullptr;
}

uint16 ANavigationData::GetAreaFlags(int32 AreaID) const
{
	const UClass* AreaClass = GetAreaClass(AreaID);
	// An id without a class gives flags 0, which pass no filter, because a polygon needs at least
	// one of the include flags.
	return AreaClass != nullptr ? AreaClass->GetDefaultObject<UNavArea>()->GetAreaFlags() : 0;
}

int32 ANavigationData::RegisterAreaClass(const UClass* AreaClass) const
{
	// The limit is 63 classes, one below MaxAreas: with 62 known, the next gets id 62 and the one
	// after it INDEX_NONE. A refused class is not remembered, so each lookup tries it again.
	if (AreaClass == nullptr || !AreaClass->IsChildOf(UNavArea::StaticClass()) || SupportedAreas.Num() >= GetMaxSupportedAreas())
	{
		return INDEX_NONE;
	}
	UNavArea* Defaults = AreaClass->GetDefaultObject<UNavArea>();
	if (Defaults == nullptr)
	{
		return INDEX_NONE;
	}
	// The area settles its flags first: they say whether anything can walk it.
	Defaults->InitializeArea();
	if (Defaults->IsNullArea())
	{
		return INDEX_NONE;
	}
	FSupportedAreaData& Area = SupportedAreas.AddDefaulted_GetRef();
	Area.AreaClass = AreaClass;
	// The id is the entry's index. Polygons carry it, so entries must not be removed or reordered
	// while a mesh built with them is in use.
	Area.AreaID = SupportedAreas.Num() - 1;
	// Filters made before the area was known give it the area's own cost as well.
	if (DefaultQueryFilter.IsValid())
	{
		DefaultQueryFilter->SetAreaCost(uint8(Area.AreaID), Defaults->GetDefaultCost());
	}
	return Area.AreaID;
}
