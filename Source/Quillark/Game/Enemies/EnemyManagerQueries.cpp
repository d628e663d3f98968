// The enemy manager's queries: nearby and aggroed enemies, rooms, paths and cover.
#include "Game/Enemies/EnemyManager.h"

#include "Components/CapsuleComponent.h"
#include "CoreGlobals.h"
#include "CorvainGameplayStatics.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/RoomTrackerComponent.h"
#include "Game/Components/LockOnTargetComponent.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyTweakables.h"
#include "Game/Spawning/EnemyMaterializerBase.h"
#include "Game/Spawning/EnemyProximitySpawnerBase.h"
#include "Game/Spawning/MasterOverseer.h"
#include "Game/Spawning/RoomOverseer.h"
#include "Math/NumericLimits.h"
#include "MathUtil.h"
#include "ZRNActorActivatorComponent.h"
#include "ZRNTweakableRegistry.h"

namespace EnemyManagerQueries
{
	// IsValid covers a null or already invalidated pointer; the second test drops an actor whose
	// destruction has begun while the pointer still reads as valid. The null check has to come
	// first, since the second test dereferences Enemy.
	bool IsLive(const AEnemyBase* Enemy)
	{
		return IsValid(Enemy) && !Enemy->IsActorBeingDestroyed();
	}

	// Needs a non-null Enemy, so callers filter first. An enemy without a root component is placed
	// at the world origin, and distance tests then treat it as standing there.
	FVector GetEnemyLocation(const AEnemyBase* Enemy)
	{
		const USceneComponent* Root = Enemy->GetRootComponent();
		return Root ? Root->GetComponentLocation() : FVector::ZeroVector;
	}

	// True when the health component reports invulnerability, or when a lock-on component exists
	// and refuses aim assist. An enemy that has neither component is not filtered out. Needs a
	// non-null Enemy.
	bool IsFilteredAsInvulnerable(const AEnemyBase* Enemy)
	{
		const UHealthComponent* Health = Enemy->GetHealthComponent();
		if (IsValid(Health) && Health->IsInvulnerable(-1))
		{
			return true;
		}
		const ULockOnTargetComponent* LockOn = Enemy->GetLockOnTargetComponent();
		return IsValid(LockOn) && !LockOn->IsAimAssistable();
	}

	// Radius and half height of the enemy's capsule as scaled; false without a live capsule.
	bool GetCapsuleSize(const AEnemyBase* Enemy, float& OutRadius, float& OutHalfHeight)
	{
		const UCapsuleComponent* Capsule = Enemy->GetCapsuleComponent();
		if (!IsValid(Capsule))
		{
			return false;
		}
		// The radius takes the smaller horizontal scale: with a scale of (2, 1.5, 3), an unscaled
		// radius of 40 gives 60 and a half height of 90 gives 270.
		const FVector Scale = Capsule->GetComponentScale();
		OutRadius = Capsule->GetUnscaledCapsuleRadius() * FMath::Min(Scale.X, Scale.Y);
		OutHalfHeight = Capsule->GetUnscaledCapsuleHalfHeight() * Scale.Z;
		return true;
	}

	// Live, targeting exactly this actor and visible as a threat, all three at once. The liveness
	// test runs first because the other two dereference the enemy.
	bool IsAggroedOn(const AEnemyBase* Enemy, const AActor* Target)
	{
		return IsLive(Enemy) && Enemy->GetCurrentTarget() == Target && Enemy->IsVisibleAsThreat();
	}
}

// Linear scan on squared distances, which order enemies the same way as real ones without a square
// root. Returns null when no enemy passes the filters. On an exact tie the enemy met first in the
// registry stays, because the comparison is strict.
AEnemyBase* AEnemyManager::GetClosestEnemy(FVector Pos, bool bIgnoreInvulnerableEnemies) const
{
	AEnemyBase* Closest = nullptr;
	float ClosestSq = TNumericLimits<float>::Max();
	for (AEnemyBase* Enemy : Enemies)
	{
		if (!EnemyManagerQueries::IsLive(Enemy) || (bIgnoreInvulnerableEnemies && EnemyManagerQueries::IsFilteredAsInvulnerable(Enemy)))
		{
			continue;
		}
		const float DistanceSq = FVector::DistSquared(Pos, EnemyManagerQueries::GetEnemyLocation(Enemy));
		if (DistanceSq < ClosestSq)
		{
			ClosestSq = DistanceSq;
			Closest = Enemy;
		}
	}
	return Closest;
}

// The shared range filter behind GetNearbyEnemies and GetNearbyEnemiesSorted. OutEnemies is
// emptied first, unlike the queries below that append, and an enemy at exactly MaxDist is
// included. Results keep registry order.
void AEnemyManager::GetNearbyEnemiesNew(const FVector& Pos, float MaxDist, TArray<AEnemyBase*>& OutEnemies, const AEnemyBase* ExcludedEnemy,
	bool bIgnoreInvulnerableEnemies) const
{
	OutEnemies.Reset();
	const float MaxDistSq = MaxDist * MaxDist;
	for (AEnemyBase* Enemy : Enemies)
	{
		// A destroyed enemy leaves the registry at its end of play; a null entry is all there is to skip.
		if (!Enemy || Enemy == ExcludedEnemy || (bIgnoreInvulnerableEnemies && EnemyManagerQueries::IsFilteredAsInvulnerable(Enemy)))
		{
			continue;
		}
		if (FVector::DistSquared(Pos, EnemyManagerQueries::GetEnemyLocation(Enemy)) <= MaxDistSq)
		{
			OutEnemies.Add(Enemy);
		}
	}
}

TArray<AEnemyBase*> AEnemyManager::GetNearbyEnemies(const FVector& Pos, float MaxDist, const AEnemyBase* ExcludedEnemy, bool bIgnoreInvulnerableEnemies) const
{
	TArray<AEnemyBase*> Result;
	// Room for eight is only a starting size to spare small results from regrowing; more enemies
	// than that still fit.
	Result.Reserve(8);
	GetNearbyEnemiesNew(Pos, MaxDist, Result, ExcludedEnemy, bIgnoreInvulnerableEnemies);
	return Result;
}

// Nearest first. The sort is not stable, so enemies at equal distance come out in no fixed order.
TArray<AEnemyBase*> AEnemyManager::GetNearbyEnemiesSorted(const FVector& Pos, float MaxDist, const AEnemyBase* ExcludedEnemy,
	bool bIgnoreInvulnerableEnemies) const
{
	TArray<AEnemyBase*> Result = GetNearbyEnemies(Pos, MaxDist, ExcludedEnemy, bIgnoreInvulnerableEnemies);
	// The comparator dereferences both entries unchecked, which holds because GetNearbyEnemiesNew
	// never adds a null.
	Algo::IntroSort(Result, [Pos](const AEnemyBase* A, const AEnemyBase* B) { return A->SquareDistanceTo(Pos) < B->SquareDistanceTo(Pos); });
	return Result;
}

// Collects enemies that are in range or that ask for a threat warning at any distance, provided
// the predicate accepts them. OutSet is emptied first, and the return value is its final size.
int32 AEnemyManager::GetNearbyEnemiesByPredicate(const FVector& Pos, float Radius, TFunctionRef<bool(AEnemyBase*)> Predicate, TSet<AEnemyBase*>& OutSet) const
{
	OutSet.Reset();
	const float RadiusSq = Radius * Radius;
	for (AEnemyBase* Enemy : Enemies)
	{
		// The predicate runs last, so it is called only for non-null enemies that already passed
		// the range or warning test.
		if (Enemy && (FVector::DistSquared(Pos, EnemyManagerQueries::GetEnemyLocation(Enemy)) <= RadiusSq || Enemy->ShouldShowThreatWarningRegardlessOfDistance())
			&& Predicate(Enemy))
		{
			OutSet.Add(Enemy);
		}
	}
	return OutSet.Num();
}

// Stops at the enemy that brings the count to MinCount instead of scanning the rest. The count is
// compared only after a match, so a MinCount of 0 still needs one enemy in range.
bool AEnemyManager::HasNearbyEnemies(FVector Pos, float MaxDist, int32 MinCount, bool bIgnoreInvulnerableEnemies) const
{
	const float MaxDistSq = MaxDist * MaxDist;
	int32 Count = 0;
	for (const AEnemyBase* Enemy : Enemies)
	{
		if (!EnemyManagerQueries::IsLive(Enemy) || (bIgnoreInvulnerableEnemies && EnemyManagerQueries::IsFilteredAsInvulnerable(Enemy)))
		{
			continue;
		}
		// The increment sits behind the distance test, so enemies out of range never raise the
		// count.
		if (FVector::DistSquared(Pos, EnemyManagerQueries::GetEnemyLocation(Enemy)) <= MaxDistSq && ++Count >= MinCount)
		{
			return true;
		}
	}
	return false;
}

// Tests the sphere against each capsule's volume rather than the enemy's location, so a large
// enemy can match while its centre is outside the sphere. Matches are appended; OutEnemies is not
// cleared.
void AEnemyManager::GetEnemiesWhoseCapsuleOverlapsSphere(const FVector& Center, float Radius, TArray<AEnemyBase*>& OutEnemies) const
{
	for (AEnemyBase* Enemy : Enemies)
	{
		float CapsuleRadius = 0.f;
		float HalfHeight = 0.f;
		if (!EnemyManagerQueries::IsLive(Enemy) || !EnemyManagerQueries::GetCapsuleSize(Enemy, CapsuleRadius, HalfHeight))
		{
			continue;
		}
		// The half height includes the rounded cap, so the inner axis reaches half height minus
		// radius each way: 90 and 40 leave 50. The floor of 0 turns a capsule squashed below its
		// radius into a sphere.
		const float AxisHalf = FMath::Max(HalfHeight - CapsuleRadius, 0.f);
		const FVector Middle = Enemy->GetCapsuleComponent()->GetComponentLocation();
		// Nearest point on the axis, taking the capsule as upright. With its middle at Z 100 and
		// 50 of axis each way, a centre at Z 200 clamps to 150.
		const FVector OnAxis(Middle.X, Middle.Y, FMath::Clamp(Center.Z, Middle.Z - AxisHalf, Middle.Z + AxisHalf));
		// Strict, so shapes that merely touch do not count. With radii 40 and 30, a centre 64 from
		// the axis overlaps and one at 70 does not.
		if (FVector::Dist(Center, OnAxis) < CapsuleRadius + Radius)
		{
			OutEnemies.Add(Enemy);
		}
	}
}

// Appends to the array without clearing it. This reads the registry directly and has no distance
// cut-off, so its size can exceed GetNumAggroedEnemies, which may leave out far enemies.
void AEnemyManager::GetAggroedEnemies(AActor* TargetPlayer, TArray<AEnemyBase*>& OutAggroedEnemies) const
{
	for (AEnemyBase* Enemy : Enemies)
	{
		if (EnemyManagerQueries::IsAggroedOn(Enemy, TargetPlayer))
		{
			OutAggroedEnemies.Add(Enemy);
		}
	}
}

int32 AEnemyManager::GetNumAggroedEnemies(AActor* TargetPlayer) const
{
	// Wraps the single target and count as one-element views, so this query shares the per-frame
	// tally with CountAggroedEnemies.
	const AActor* const Targets[] = {TargetPlayer};
	int32 Count = 0;
	CountAggroedEnemies(Targets, TArrayView<int32>(&Count, 1));
	return Count;
}

// Fills OutCounts[i] with the number of enemies aggroed on Targets[i]. The scan over enemies
// happens at most once per frame unless the tally is marked stale; other calls only look up the
// stored totals.
void AEnemyManager::CountAggroedEnemies(TArrayView<const AActor* const> Targets, TArrayView<int32> OutCounts) const
{
	// The views are paired by index, so differing lengths would write out of bounds. On a mismatch
	// the counts are left as the caller passed them.
	if (!ensureMsgf(Targets.Num() == OutCounts.Num(), TEXT("Counting aggro for %d targets into %d counts"), Targets.Num(), OutCounts.Num()))
	{
		return;
	}
	// Two reasons to recount: a new frame has begun, or something in this frame, such as
	// OnEnemyTargetChanged, marked the tally stale.
	if (bFrameAggroCountsStale || FrameAggroCountsFrame != GFrameCounter)
	{
		RefreshFrameAggroCounts();
	}
	for (int32 Index = 0; Index < Targets.Num(); ++Index)
	{
		// Zero is written first because a target nobody is aggroed on has no entry in the tally. A
		// null target ends up at 0 too, as nulls are never entered.
		OutCounts[Index] = 0;
		for (const TPair<const AActor*, int32>& Entry : FrameAggroCounts)
		{
			if (Entry.Key == Targets[Index])
			{
				OutCounts[Index] = Entry.Value;
				break;
			}
		}
	}
}

// Rebuilds the tally in one pass over the registry, with one entry per distinct target. It is
// const because it changes only cached state that the const queries read.
void AEnemyManager::RefreshFrameAggroCounts() const
{
	FrameAggroCounts.Reset();
	FrameAggroCountsFrame = GFrameCounter;
	bFrameAggroCountsStale = false;
	// A negative value means no distance limit. It becomes a real limit only in Timeless Tower
	// mode and only when the tweakable is found.
	float StopDistanceSq = -1.f;
	if (UCorvainGameplayStatics::IsTimelessTowerMode(this))
	{
		const FZRNTweakable* Tweakable = FZRNTweakableRegistry::FindTweakable(TEXT("corvain__enemy__TickManager__StopTickingDistanceThreshold"));
		// Value is read through a cast to float, so the type has to be checked before it is
		// dereferenced.
		if (Tweakable && Tweakable->Type == EZRNTweakableType::Float && Tweakable->Value)
		{
			const float Distance = *static_cast<const float*>(Tweakable->Value);
			StopDistanceSq = Distance * Distance;
		}
	}
	for (const AEnemyBase* Enemy : Enemies)
	{
		const AActor* Target = EnemyManagerQueries::IsLive(Enemy) && Enemy->IsVisibleAsThreat() ? Enemy->GetCurrentTarget() : nullptr;
		if (Target == nullptr)
		{
			continue;
		}
		// The component search is skipped altogether when no limit applies. An enemy without an
		// activator component is counted however far away it is.
		const UZRNActorActivatorComponent* Activator = StopDistanceSq >= 0.f ? Enemy->FindComponentByClass<UZRNActorActivatorComponent>() : nullptr;
		if (IsValid(Activator) && Activator->GetDistanceSqToNearestPlayer() > StopDistanceSq)
		{
			continue;
		}
		// A linear search is enough here, as the list grows with the number of distinct targets,
		// not with the number of enemies.
		TPair<const AActor*, int32>* Entry = FrameAggroCounts.FindByPredicate([Target](const TPair<const AActor*, int32>& Candidate) {
			return Candidate.Key == Target;
		});
		if (Entry != nullptr)
		{
			++Entry->Value;
		}
		else
		{
			FrameAggroCounts.Emplace(Target, 1);
		}
	}
}

// An invalid actor gives false. As in HasNearbyEnemies, the scan stops once MinCount is reached,
// and the count is tested only on a match.
bool AEnemyManager::HasAggroedEnemiesInRange(AActor* Actor, float Range, int32 MinCount) const
{
	if (!IsValid(Actor))
	{
		return false;
	}
	const FVector Location = Actor->GetActorLocation();
	int32 Count = 0;
	for (const AEnemyBase* Enemy : Enemies)
	{
		if (EnemyManagerQueries::IsAggroedOn(Enemy, Actor) && FVector::DistSquared(Location, EnemyManagerQueries::GetEnemyLocation(Enemy)) <= Range * Range
			&& ++Count >= MinCount)
		{
			return true;
		}
	}
	return false;
}

// Counts subclasses of EnemyClass as well. A null TargetPlayer widens the query to enemies that
// have any target at all; otherwise the target must be that actor. A null class gives 0.
int32 AEnemyManager::GetNumAggroedEnemiesOfClass(TSubclassOf<AEnemyBase> EnemyClass, AActor* TargetPlayer) const
{
	const UClass* Class = EnemyClass.Get();
	if (!Class || !Class->IsChildOf(AEnemyBase::StaticClass()))
	{
		return 0;
	}
	int32 Count = 0;
	for (const AEnemyBase* Enemy : Enemies)
	{
		if (EnemyManagerQueries::IsLive(Enemy) && Enemy->IsA(Class) && Enemy->IsVisibleAsThreat()
			&& (TargetPlayer ? Enemy->GetCurrentTarget() == TargetPlayer : Enemy->GetCurrentTarget() != nullptr))
		{
			++Count;
		}
	}
	return Count;
}

int32 AEnemyManager::GetNumAggroedEnemiesOfSoftClass(TSoftClassPtr<AEnemyBase> EnemyClass, AActor* TargetPlayer) const
{
	// Get does not load the class. While it is unloaded this passes null and the result is 0,
	// which fits, since no instance of an unloaded class can exist.
	return GetNumAggroedEnemiesOfClass(EnemyClass.Get(), TargetPlayer);
}

// Appends enemies of the class or its subclasses; a null class adds nothing. Only null entries are
// skipped, so an enemy whose destruction has begun is still returned while it remains registered.
void AEnemyManager::GetEnemiesOfClass(TSubclassOf<AEnemyBase> Class, TArray<AEnemyBase*>& OutEnemies) const
{
	for (AEnemyBase* Enemy : Enemies)
	{
		if (Enemy && Class.Get() && Enemy->IsA(Class.Get()))
		{
			OutEnemies.Add(Enemy);
		}
	}
}

int32 AEnemyManager::GetEnemyRoomIndex(AEnemyBase* Enemy) const
{
	return ARoomOverseer::GetActorRoomIndex(Enemy, -1);
}

// Counts from this manager's own registry by health and room, whereas GetEnemiesInRoomCount asks
// the master overseer, so the two need not agree.
int32 AEnemyManager::GetNumberOfEnemiesAliveInRoom(int32 RoomIndex) const
{
	int32 Count = 0;
	for (AEnemyBase* Enemy : Enemies)
	{
		const UHealthComponent* Health = IsValid(Enemy) ? Enemy->GetHealthComponent() : nullptr;
		// The whole && chain is the condition of the ternary, and the room is looked up only for
		// enemies that are alive.
		Count += Health != nullptr && Health->IsAlive() && GetEnemyRoomIndex(Enemy) == RoomIndex ? 1 : 0;
	}
	return Count;
}

void AEnemyManager::GetEnemiesInRoom(int32 RoomIndex, TArray<AEnemyBase*>& OutEnemies) const
{
	OutEnemies.Append(UMasterOverseer::GetAliveAndActiveEnemiesInRoom(this, RoomIndex));
}

TMap<FName, int32> AEnemyManager::TryGetEnemyClassCountsInRoom(int32 RoomIndex) const
{
	TMap<FName, int32> Counts;
	for (const AEnemyBase* Enemy : UMasterOverseer::GetAliveAndActiveEnemiesInRoom(this, RoomIndex))
	{
		if (Enemy != nullptr)
		{
			// FindOrAdd starts a new name at 0, so the first enemy makes it 1. The key is the
			// exact class name: a subclass gets its own entry and is not added to its parent's.
			++Counts.FindOrAdd(Enemy->GetClass()->GetFName());
		}
	}
	return Counts;
}

int32 AEnemyManager::GetEnemiesInRoomCount(int32 RoomIndex) const
{
	return UMasterOverseer::GetAliveAndActiveEnemiesInRoom(this, RoomIndex).Num();
}

int32 AEnemyManager::GetNumberOfUnspawnedEnemiesInRoom(int32 RoomIndex) const
{
	return UMasterOverseer::GetNumberOfEnemiesWaitingToSpawn(this, RoomIndex);
}

// Appends spawners first and then materializers, using a different room lookup for each.
void AEnemyManager::GetEnemiesWaitingToSpawn(int32 RoomIndex, TArray<AActor*>& OutActors) const
{
	for (AEnemyProximitySpawnerBase* Spawner : EnemyProximitySpawners)
	{
		if (IsValid(Spawner) && ARoomOverseer::GetActorRoomIndex(Spawner, -1) == RoomIndex)
		{
			OutActors.Add(Spawner);
		}
	}
	for (AEnemyMaterializerBase* Materializer : EnemyMaterializers)
	{
		const URoomTrackerComponent* Tracker = IsValid(Materializer) ? Materializer->GetRoomTrackerComponent() : nullptr;
		// The room whose list holds the portal, the one that counts it.
		if (IsValid(Materializer) && (Tracker != nullptr ? Tracker->GetTrackedRoomIndex() : -1) == RoomIndex)
		{
			OutActors.Add(Materializer);
		}
	}
}

// Remaining means waiting to spawn plus present in the room: 2 waiting and 1 present out of 10
// give 30. A room with no enemies in its total returns 0, the same as a cleared one.
float AEnemyManager::GetPercentageOfEnemiesRemainingInRoom(int32 RoomIndex, bool IncludeMaterializers) const
{
	const int32 Total = UMasterOverseer::GetTotalNumberOfEnemiesSpawnedInRoom(this, RoomIndex, IncludeMaterializers);
	if (UMasterOverseer::Get(this) == nullptr || Total <= 0)
	{
		return 0.f;
	}
	const int32 Remaining = UMasterOverseer::GetNumberOfEnemiesWaitingToSpawn(this, RoomIndex) + UMasterOverseer::GetNumberOfEnemiesInRoom(this, RoomIndex);
	// Scaled before the division: a share that is a whole percentage (3 of 10) comes out exact, so
	// a threshold of that percentage ("at or below 30") holds at it.
	return static_cast<float>(Remaining) * 100.f / Total;
}

// Destinations count alongside current positions, so a spot an enemy is heading for is treated as
// taken. With nothing to measure against, the result is the square root of the largest float,
// about 1.8e19, not a negative marker.
float AEnemyManager::GetDistanceToNearestEnemyOrDestination(FVector Location, AEnemyBase* EnemyToIgnore) const
{
	float ClosestSq = TNumericLimits<float>::Max();
	for (const AEnemyBase* Enemy : Enemies)
	{
		if (EnemyManagerQueries::IsLive(Enemy) && Enemy != EnemyToIgnore)
		{
			ClosestSq = FMath::Min(ClosestSq, FVector::DistSquared(Location, EnemyManagerQueries::GetEnemyLocation(Enemy)));
		}
	}
	for (const TPair<AEnemyBase*, FVector>& Destination : EnemyDestinations)
	{
		// The key is only compared and never dereferenced, so this loop needs no validity check on
		// it.
		if (Destination.Key != EnemyToIgnore)
		{
			ClosestSq = FMath::Min(ClosestSq, FVector::DistSquared(Location, Destination.Value));
		}
	}
	return FMath::Sqrt(ClosestSq);
}

// The yes-or-no form of the query above, which stops at the first hit. The limit is exclusive: an
// enemy exactly Distance away is not near.
bool AEnemyManager::IsLocationNearEnemyOrDestination(FVector Location, float Distance, AEnemyBase* EnemyToIgnore) const
{
	const float DistanceSq = Distance * Distance;
	for (const AEnemyBase* Enemy : Enemies)
	{
		if (EnemyManagerQueries::IsLive(Enemy) && Enemy != EnemyToIgnore && FVector::DistSquared(Location, EnemyManagerQueries::GetEnemyLocation(Enemy)) < DistanceSq)
		{
			return true;
		}
	}
	for (const TPair<AEnemyBase*, FVector>& Destination : EnemyDestinations)
	{
		if (Destination.Key != EnemyToIgnore && FVector::DistSquared(Location, Destination.Value) < DistanceSq)
		{
			return true;
		}
	}
	return false;
}

// Checks the straight line from the enemy to InDestination, first against where the others stand
// and then against the lines to their own destinations. Timing plays no part: two lines that cross
// count even if the enemies would pass at different moments. Without a live enemy and capsule the
// answer is false.
bool AEnemyManager::DoesEnemyPathCrossAnotherEnemyPath(AEnemyBase* InEnemy, FVector InDestination) const
{
	float Radius = 0.f;
	float HalfHeight = 0.f;
	if (!EnemyManagerQueries::IsLive(InEnemy) || !EnemyManagerQueries::GetCapsuleSize(InEnemy, Radius, HalfHeight))
	{
		return false;
	}
	const FVector Start = EnemyManagerQueries::GetEnemyLocation(InEnemy);
	for (const AEnemyBase* Other : Enemies)
	{
		float OtherRadius = 0.f;
		float OtherHalfHeight = 0.f;
		if (!EnemyManagerQueries::IsLive(Other) || Other == InEnemy || !EnemyManagerQueries::GetCapsuleSize(Other, OtherRadius, OtherHalfHeight))
		{
			continue;
		}
		const FVector OtherLocation = EnemyManagerQueries::GetEnemyLocation(Other);
		// Slides the moving capsule to the point on its path nearest the other enemy; if the two
		// don't overlap there, the path is taken as clear of that enemy.
		const FVector OnPath = FMath::ClosestPointOnSegment(OtherLocation, Start, InDestination);
		if (UMathUtil::DoUprightCapsulesOverlap(OtherLocation, OtherRadius, OtherHalfHeight, OnPath, Radius, HalfHeight))
		{
			return true;
		}
	}
	for (const TPair<AEnemyBase*, FVector>& Destination : EnemyDestinations)
	{
		const AEnemyBase* Other = Destination.Key;
		float OtherRadius = 0.f;
		float OtherHalfHeight = 0.f;
		// The other enemy's capsule and location are read below, so here the key must be valid,
		// unlike in the distance queries.
		if (!IsValid(Other) || Other == InEnemy || !EnemyManagerQueries::GetCapsuleSize(Other, OtherRadius, OtherHalfHeight))
		{
			continue;
		}
		FVector OnOtherPath;
		FVector OnPath;
		// Finds the closest pair of points between the two paths. The Safe variant copes with a
		// segment of zero length, as when an enemy already stands on its destination.
		FMath::SegmentDistToSegmentSafe(EnemyManagerQueries::GetEnemyLocation(Other), Destination.Value, Start, InDestination, OnOtherPath, OnPath);
		if (UMathUtil::DoUprightCapsulesOverlap(OnOtherPath, OtherRadius, OtherHalfHeight, OnPath, Radius, HalfHeight))
		{
			return true;
		}
	}
	return false;
}

// Needs at least 400 units to every active cover location; exactly 400 is allowed. No enemy can be
// excluded, so a cover location already held by the one asking also blocks spots around it.
bool AEnemyManager::IsCoverLocationAvailable(FVector Location) const
{
	constexpr float MinCoverSpacing = 400.f;
	for (const TPair<AEnemyBase*, FVector>& Cover : ActiveCoverLocations)
	{
		if (FVector::DistSquared(Location, Cover.Value) < MinCoverSpacing * MinCoverSpacing)
		{
			return false;
		}
	}
	return true;
}
