// The enemy controller's navigation queries: paths, costs and straight lines over the mesh, from
// the pawn's navigation location, with the controller's default filter.
#include "Game/Enemies/EnemyControllerBase.h"

#include "Components/CapsuleComponent.h"
#include "Engine/World.h"
#include "Game/Enemies/EnemyManager.h"
#include "Game/Enemies/FloorDropMemo.h"
#include "GameFramework/Character.h"
#include "NavFilters/NavigationQueryFilter.h"
#include "NavigationData.h"
#include "NavigationSystem.h"
#include "Navigation/PathFollowingComponent.h"
#include "PathFindingQuery.h"

namespace
{
// Answers whether and at what cost the enemy can reach a place, and whether a straight line over
// the navigation mesh is free. Path and cost queries first drop the target onto the ground with
// the pawn's capsule and project the impact point onto the mesh, then ask the navigation system
// from the pawn's feet. The straight-line test casts rays over the mesh in both directions
// instead. The path, cost and ray queries share the main navigation data and the filter built from
// DefaultNavigationFilterClass, and fail early when the pawn or the navigation data is not there.
bool IsLiveForNavigation(const UObject* Object)
{
	const AActor* Actor = Cast<AActor>(Object);
	return IsValid(Object) && (Actor == nullptr || !Actor->IsActorBeingDestroyed());
}

// Twice the capsule's half height in the world (0 without a capsule).
float CapsuleHeightOf(const AActor* Actor)
{
	const ACharacter* Character = Cast<ACharacter>(Actor);
	const UCapsuleComponent* Capsule = Character != nullptr ? Character->GetCapsuleComponent() : nullptr;
	// A half height of 88 at a Z scale of 1.5 gives 2 * 88 * 1.5 = 264.
	return Capsule != nullptr ? 2.f * Capsule->GetUnscaledCapsuleHalfHeight() * Capsule->GetComponentScale().Z : 0.f;
}

// Where something stands for the navigation mesh: a pawn's feet, any other actor's location.
FVector NavLocationOf(const AActor& Actor)
{
	const APawn* Pawn = Cast<APawn>(&Actor);
	return Pawn != nullptr ? Pawn->GetNavAgentLocation() : Actor.GetActorLocation();
}

// The mesh is followed up to this far below a place asked about.
constexpr float ProjectionDropDistance = 700.f;
// Half extents of the search box, so the mesh may lie up to 300 units away along X and Y. Z stays
// 0 here because each user adds its own height.
const FVector ProjectionExtentXY(300.f, 300.f, 0.f);

// Brings a place down onto the mesh: the pawn's own shape is dropped onto the ground below it, so a
// place in mid-air is reached where the pawn would land and one floating far above the ground not
// at all.
bool ProjectLocationOntoNavmesh(const AController& Controller, const FVector& Location, const ANavigationData& NavData, FSharedConstNavQueryFilter Filter,
	FNavLocation& OutNavLocation)
{
	const ACharacter* Character = Cast<ACharacter>(Controller.GetPawn());
	const UCapsuleComponent* Capsule = Character != nullptr ? Character->GetCapsuleComponent() : nullptr;
	// The drop needs a shape to sweep, so a pawn that is not a character cannot be projected, and
	// the path and cost queries answer false for it.
	if (Capsule == nullptr)
	{
		return false;
	}
	const UWorld* World = Controller.GetWorld();
	// The world's enemies share their drops: those checking paths in a frame drop below the same players.
	AEnemyManager* Enemies = AEnemyManager::TryGet(&Controller);
	// Without a manager the same drop is swept directly, with the same arguments, so the only
	// difference is that it is not shared.
	const FFloorDrop Drop = Enemies != nullptr ? Enemies->GetFloorDropMemo().Drop(*World, Location, Capsule->GetCollisionShape(), ProjectionDropDistance)
		: FFloorDropMemo::Sweep(*World, Location, Capsule->GetCollisionShape(), ProjectionDropDistance);
	if (!Drop.bHit)
	{
		return false;
	}
	UNavigationSystemV1* NavSys = UNavigationSystemV1::GetCurrent<UNavigationSystemV1>(Controller.GetWorld());
	const FVector Extent = ProjectionExtentXY + FVector(0.f, 0.f, CapsuleHeightOf(Character));
	// The impact point is used because it lies on the ground, near the mesh, while the capsule's
	// centre would be half its height above. With a capsule 176 tall the search box is (300, 300,
	// 176).
	return NavSys != nullptr && NavSys->ProjectPointToNavigation(Drop.ImpactPoint, OutNavLocation, Extent, &NavData, Filter);
}
}

// Returns null when there is no navigation system or no main data, or when either is being
// destroyed. The callers here check for null before they dereference it.
ANavigationData* AEnemyControllerBase::GetRelevantNavigationData() const
{
	UNavigationSystemV1* NavSys = UNavigationSystemV1::GetCurrent<UNavigationSystemV1>(GetWorld());
	ANavigationData* NavData = IsLiveForNavigation(NavSys) ? NavSys->GetMainNavData() : nullptr;
	return IsLiveForNavigation(NavData) ? NavData : nullptr;
}

bool AEnemyControllerBase::HasPathToLocation(const FVector& Location) const
{
	UNavigationSystemV1* NavSys = UNavigationSystemV1::GetCurrent<UNavigationSystemV1>(GetWorld());
	const APawn* MyPawn = GetPawn();
	const ANavigationData* NavData = GetRelevantNavigationData();
	if (NavSys == nullptr || !IsLiveForNavigation(MyPawn) || NavData == nullptr)
	{
		return false;
	}
	const FSharedConstNavQueryFilter Filter = UNavigationQueryFilter::GetQueryFilter(*NavData, this, DefaultNavigationFilterClass);
	FNavLocation Projected;
	if (!ProjectLocationOntoNavmesh(*this, Location, *NavData, Filter, Projected))
	{
		return false;
	}
	// FLT_MAX sets no practical cost limit, so only the mesh and the filter decide whether the
	// target can be reached.
	const FPathFindingQuery Query(this, *NavData, MyPawn->GetNavAgentLocation(), Projected.Location, Filter, nullptr, FLT_MAX);
	// Only whether a path exists is asked, and no path is handed back. The hierarchical mode
	// searches a coarser graph, which is cheaper than a regular search.
	return NavSys->TestPathSync(Query, EPathFindingMode::Hierarchical);
}

bool AEnemyControllerBase::HasPathToActor(AActor* Actor) const
{
	// The actor's location may be its centre, well above the floor; the drop inside
	// HasPathToLocation brings it down to the ground.
	return IsLiveForNavigation(Actor) && HasPathToLocation(Actor->GetActorLocation());
}

// OutPathCost is left untouched when the pawn, the navigation data or the projection fails, so
// read it only when the result is true.
bool AEnemyControllerBase::GetPathCostToLocation(const FVector& Location, float& OutPathCost) const
{
	UNavigationSystemV1* NavSys = UNavigationSystemV1::GetCurrent<UNavigationSystemV1>(GetWorld());
	const APawn* MyPawn = GetPawn();
	const ANavigationData* NavData = GetRelevantNavigationData();
	if (NavSys == nullptr || !IsLiveForNavigation(MyPawn) || NavData == nullptr)
	{
		return false;
	}
	const FSharedConstNavQueryFilter Filter = UNavigationQueryFilter::GetQueryFilter(*NavData, this, DefaultNavigationFilterClass);
	FNavLocation Projected;
	if (!ProjectLocationOntoNavmesh(*this, Location, *NavData, Filter, Projected))
	{
		return false;
	}
	return NavSys->GetPathCost(MyPawn->GetNavAgentLocation(), Projected.Location, OutPathCost, NavData, Filter) == ENavigationQueryResult::Success;
}

bool AEnemyControllerBase::GetPathCostToActor(AActor* Actor, float& OutPathCost) const
{
	return IsLiveForNavigation(Actor) && GetPathCostToLocation(Actor->GetActorLocation(), OutPathCost);
}

// True means an edge of the mesh blocks the line farther than DistanceTolerance from its end.
// False means that no such edge was found, or that the test could not run for want of a pawn or
// navigation data.
bool AEnemyControllerBase::NavMeshRaycastTo(const FVector& Location, FVector& OutHitPoint, float NavmeshProjectionExtent, float DistanceTolerance) const
{
	const APawn* MyPawn = GetPawn();
	const ANavigationData* NavData = GetRelevantNavigationData();
	UNavigationSystemV1* NavSys = UNavigationSystemV1::GetCurrent<UNavigationSystemV1>(GetWorld());
	if (!IsLiveForNavigation(MyPawn) || NavData == nullptr || NavSys == nullptr)
	{
		return false;
	}
	const FSharedConstNavQueryFilter Filter = UNavigationQueryFilter::GetQueryFilter(*NavData, this, DefaultNavigationFilterClass);
	const FVector Start = MyPawn->GetNavAgentLocation();
	FVector ProjectedStart = Start;
	FVector ProjectedTarget = Location;
	// An extent of 0 or less skips projection altogether. When a projection finds no mesh, that
	// end keeps its original position.
	if (NavmeshProjectionExtent > 0.f)
	{
		const FVector Extent = ProjectionExtentXY + FVector(0.f, 0.f, NavmeshProjectionExtent);
		FNavLocation Projected;
		if (NavSys->ProjectPointToNavigation(Location, Projected, Extent, NavData, Filter))
		{
			ProjectedTarget = Projected.Location;
		}
		if (NavSys->ProjectPointToNavigation(Start, Projected, Extent, NavData, Filter))
		{
			ProjectedStart = Projected.Location;
		}
	}
	// Squared once so that squared distances can be compared. With a tolerance of 50 the limit is
	// 2500: a hit 30 units short of the end gives 900 and counts as arrived.
	const float ToleranceSq = FMath::Square(DistanceTolerance);
	FVector Hit;
	if (NavData->Raycast(ProjectedStart, Location, Hit, Filter, this))
	{
		// Written for every hit, including one within the tolerance, so a filled OutHitPoint does
		// not by itself mean the line is blocked.
		OutHitPoint = Hit;
		return FVector::DistSquared(Hit, Location) > ToleranceSq;
	}
	// The way back catches an edge the forward ray slid along.
	if (NavData->Raycast(ProjectedTarget, Start, Hit, Filter, this))
	{
		OutHitPoint = Hit;
		return FVector::DistSquared(Hit, Start) > ToleranceSq;
	}
	return false;
}

bool AEnemyControllerBase::HasValidSimplePathToActor(AActor* Actor, float DistanceTolerance) const
{
	const APawn* MyPawn = GetPawn();
	if (!IsLiveForNavigation(MyPawn) || !IsLiveForNavigation(Actor))
	{
		return false;
	}
	// A character is aimed at by its feet, and its own capsule height sets the projection. Any
	// other actor is aimed at by its location, with the enemy's height instead; if that height is
	// 0, the line is tested without projection.
	const bool bCharacter = Cast<ACharacter>(Actor) != nullptr;
	const FVector Target = bCharacter ? NavLocationOf(*Actor) : Actor->GetActorLocation();
	const float Extent = CapsuleHeightOf(bCharacter ? Actor : MyPawn);
	FVector Ignored;
	return !NavMeshRaycastTo(Target, Ignored, Extent, DistanceTolerance);
}

TSharedPtr<const FNavigationQueryFilter, ESPMode::ThreadSafe> AEnemyControllerBase::GetDefaultNavQueryFilter() const
{
	const ANavigationData* NavData = GetRelevantNavigationData();
	// An empty pointer means there is no navigation data to build the filter for, so callers must
	// test it.
	return NavData != nullptr ? UNavigationQueryFilter::GetQueryFilter(*NavData, this, DefaultNavigationFilterClass) : nullptr;
}

float AEnemyControllerBase::GetRemainingPathCost()
{
	const UPathFollowingComponent* PathFollowing = GetPathFollowingComponent();
	// 0 also stands for a missing path following component, so it is not proof that the enemy has
	// arrived.
	return IsValid(PathFollowing) ? PathFollowing->GetRemainingPathCost() : 0.f;
}
