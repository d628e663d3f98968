/*
 * Chooses an enemy's target among the actors it perceives and keeps a record for each in
 * TargetInformation. Tick advances the timers and, at an interval, runs UpdateTargetTracking,
 * which refreshes the records through UpdateCandidate, arranges them by the targeting scheme and
 * passes the first to SetTargetInternal. A forced target joins the perceived list while its timer
 * runs, and the see-all mode adds living players without asking the senses. Target changes are
 * broadcast, and listeners may alter the records, so a pointer into TargetInformation must not be
 * used after SetTargetInternal.
 */
#include "Game/Enemies/CorvainEnemyPerceptionComponent.h"

#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyControllerBase.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Spawning/RoomOverseer.h"
#include "GameFramework/CharacterMovementComponent.h"

namespace
{
bool IsLivePerceived(const AActor* Actor)
{
	return IsValid(Actor) && !Actor->IsActorBeingDestroyed();
}

FVector PerceivedLocationOf(const AActor& Actor)
{
	return Actor.GetRootComponent() != nullptr ? Actor.GetActorLocation() : FVector::ZeroVector;
}

bool IsLivingPerceivedPlayer(const APlayerCharacter& Player)
{
	return Player.GetHealthComponent()->IsAlive();
}
}

UCorvainEnemyPerceptionComponent::UCorvainEnemyPerceptionComponent()
{
	CreatePerceptionDefaults();
}

UCorvainEnemyPerceptionComponent::UCorvainEnemyPerceptionComponent(const FObjectInitializer& ObjectInitializer)
	: UAIPerceptionComponent(ObjectInitializer)
{
	CreatePerceptionDefaults();
}

void UCorvainEnemyPerceptionComponent::CreatePerceptionDefaults()
{
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.bStartWithTickEnabled = true;
	// Ticks at most 30 times a second. DeltaTime then covers the time since the last tick, so the
	// timers still count in seconds.
	PrimaryComponentTick.TickInterval = 1.f / 30.f;
}

float UCorvainEnemyPerceptionComponent::GetWorldSeconds() const
{
	const UWorld* World = GetWorld();
	return World != nullptr ? World->GetTimeSeconds() : 0.f;
}

void UCorvainEnemyPerceptionComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	if (!IsLivePerceived(Owner))
	{
		return;
	}
	// The forced target is cleared on the tick after its time has run out; until then
	// GetForcedAggroTarget hides it by checking the timer itself.
	if (ForcedAggroTargetTimer > 0.f)
	{
		ForcedAggroTargetTimer -= DeltaTime;
	}
	else
	{
		ForcedAggroTarget = nullptr;
	}
	UpdateTargetTimers(DeltaTime);
	if (bIsTargetTrackingEnabled)
	{
		TargetTrackingUpdateTimer -= DeltaTime;
		if (TargetTrackingUpdateTimer <= 0.f)
		{
			// Set before the call, because UpdateTargetTracking puts the timer at -1 when nothing
			// is perceived. The other order would overwrite that and delay the next search by a
			// whole interval.
			TargetTrackingUpdateTimer = PlayerTrackingUpdateInterval;
			UpdateTargetTracking();
		}
	}
	if (bAlwaysSeeAllPlayers)
	{
		UpdateSeeAllPlayers();
	}
}

void UCorvainEnemyPerceptionComponent::UpdateTargetTimers(float DeltaTime)
{
	if (TargetActor == nullptr)
	{
		CurrentTargetVisibilityTime = -1.f;
		CurrentTargetTrueVisibilityTime = -1.f;
		return;
	}
	// -1 stands for no target, so the time is lifted to 0 before adding; otherwise the first
	// second of a new target would be lost.
	CurrentTargetVisibilityTime = FMath::Max(CurrentTargetVisibilityTime, 0.f) + DeltaTime;
	// A target held by force alone does not count as truly seen, so its true visibility time stays
	// at -1 until the senses report it.
	const bool bOnlyForced = TargetActor == ForcedAggroTarget && !bForcedAggroTargetPerceived;
	CurrentTargetTrueVisibilityTime = bOnlyForced ? -1.f : FMath::Max(CurrentTargetTrueVisibilityTime, 0.f) + DeltaTime;
}

void UCorvainEnemyPerceptionComponent::UpdateSeeAllPlayers()
{
	const float Now = GetWorldSeconds();
	for (TActorIterator<APlayerCharacter> It(GetWorld()); It; ++It)
	{
		APlayerCharacter* Player = *It;
		if (!IsLivePerceived(Player))
		{
			continue;
		}
		const bool bAlive = IsLivingPerceivedPlayer(*Player);
		FTargetInfo* Info = GetInfoPtrAboutTarget(Player);
		if (Info == nullptr && !bAlive)
		{
			continue;
		}
		if (Info != nullptr && !bAlive)
		{
			RemoveTargetInformation(Player);
			continue;
		}
		if (Info == nullptr)
		{
			// Kept as written: a see-all entry starts with bAlive false, which this mode never removes.
			FTargetInfo Fresh(Player);
			Fresh.DirectlyVisible = true;
			Fresh.DistSq = 0.f;
			Fresh.InsideActivationRange = true;
			Fresh.PathCheckPassed = true;
			Fresh.TimeFirstSeen = Now;
			const int32 Index = TargetInformation.Add(Fresh);
			if (Player == ForcedAggroTarget)
			{
				// A forced player becomes the target as soon as its record exists, without waiting
				// for a tracking pass.
				SetTargetInternal(&TargetInformation[Index]);
			}
			// The setter's listeners may have changed the list.
			Info = GetInfoPtrAboutTarget(Player);
			if (Info == nullptr)
			{
				continue;
			}
		}
		Info->LastKnownPos = PerceivedLocationOf(*Player);
		Info->TimeLastSeen = Now;
	}
}

void UCorvainEnemyPerceptionComponent::UpdatePerceivedAggroTargets(TArray<AActor*>& Out)
{
	Out.Reset();
	GetCurrentlyPerceivedActors(nullptr, Out);
	if (ForcedAggroTargetTimer > 0.f && IsLivePerceived(ForcedAggroTarget))
	{
		// Asked before the forced target is added below; afterwards the list would always contain
		// it and UpdateTargetTimers could not tell forcing from seeing.
		bForcedAggroTargetPerceived = Out.Contains(ForcedAggroTarget);
		if (!bForcedAggroTargetPerceived)
		{
			Out.Add(ForcedAggroTarget);
		}
	}
}

TArray<AActor*> UCorvainEnemyPerceptionComponent::GetPerceivedAggroTargets()
{
	TArray<AActor*> Result;
	UpdatePerceivedAggroTargets(Result);
	return Result;
}

void UCorvainEnemyPerceptionComponent::UpdateTargetTracking()
{
	const AEnemyBase* Enemy = IsLivePerceived(Owner) ? Owner->GetEnemy() : nullptr;
	UpdatePerceivedAggroTargets(PerceivedScratch);
	// One time for the whole pass, so all actors seen in it carry the same stamp.
	thisUpdateTime = GetWorldSeconds();
	for (FTargetInfo& Info : TargetInformation)
	{
		if (!PerceivedScratch.Contains(Info.Target.Get()))
		{
			// Ends the unbroken sighting but leaves the record and its last known position, so a
			// returning actor starts a new first-seen time.
			Info.TimeFirstSeen = -1.f;
		}
	}
	if (PerceivedScratch.IsEmpty())
	{
		TargetTrackingUpdateTimer = -1.f;
	}
	else
	{
		ActorPathResultsForFrame.Reset();
		const UCharacterMovementComponent* Movement = IsLivePerceived(Enemy) ? Enemy->GetCharacterMovement() : nullptr;
		// In the air, or with path checks disabled, UpdateCandidate queries no path and counts the
		// check as passed.
		const bool bPathChecks = !bDisablePathChecks && Movement != nullptr && Movement->IsMovingOnGround();
		const FVector EnemyLocation = Enemy != nullptr ? PerceivedLocationOf(*Enemy) : FVector::ZeroVector;
		const FTransform EnemyTransform = Enemy != nullptr && Enemy->GetRootComponent() != nullptr ? Enemy->GetRootComponent()->GetComponentTransform() : FTransform::Identity;
		FVector EyeLocation = EnemyLocation;
		FRotator EyeRotation;
		if (Enemy != nullptr)
		{
			Enemy->GetActorEyesViewPoint(EyeLocation, EyeRotation);
		}
		for (AActor* Actor : PerceivedScratch)
		{
			if (!IsLivePerceived(Actor))
			{
				continue;
			}
			FTargetInfo* Info = GetInfoPtrAboutTarget(Actor);
			if (Info == nullptr)
			{
				// Adding can move the array in memory, so the pointer is looked up anew for each
				// actor and used at once.
				Info = &TargetInformation.Emplace_GetRef(Actor);
			}
			UpdateCandidate(*Info, *Actor, EnemyLocation, EnemyTransform, EyeLocation, bPathChecks);
		}
	}
	ArrangeTargetsByScheme(TargetInformation, TargetingScheme, true, false);
	// The arranging above decides the target, since the first record wins. An empty list clears
	// it.
	SetTargetInternal(TargetInformation.IsEmpty() ? nullptr : &TargetInformation[0]);
}

void UCorvainEnemyPerceptionComponent::UpdateCandidate(FTargetInfo& Info, AActor& Actor, const FVector& EnemyLocation, const FTransform& EnemyTransform,
	const FVector& EyeLocation, bool bPathChecks)
{
	const APlayerCharacter* Player = Cast<APlayerCharacter>(&Actor);
	Info.bAlive = Player == nullptr || IsLivingPerceivedPlayer(*Player);
	Info.Invisible = Player != nullptr && !Player->IsVisibleToEnemies();
	const FVector ActorLocation = PerceivedLocationOf(Actor);
	const bool bBlocked = bDoVisibilityLineTrace && GetWorld()->LineTraceTestByChannel(EyeLocation, ActorLocation, ECC_Visibility);
	if (bBlocked)
	{
		// A blocked actor keeps its last known position, distance and last-seen time from the last
		// clear view; only the sighting itself is broken off.
		Info.DirectlyVisible = false;
		Info.TimeFirstSeen = -1.f;
	}
	else
	{
		Info.DirectlyVisible = true;
		Info.LastKnownPos = ActorLocation;
		Info.DistSq = FVector::DistSquared(EnemyLocation, Info.LastKnownPos);
		// Set once per unbroken sighting, so later passes leave the start time alone.
		if (Info.TimeFirstSeen == -1.f)
		{
			Info.TimeFirstSeen = thisUpdateTime;
		}
		Info.TimeLastSeen = thisUpdateTime;
	}
	// Leaves out the enemy's scale, so the relative position stays in world units. For a blocked
	// actor it refers to the last known position.
	Info.RelativePos = EnemyTransform.InverseTransformPositionNoScale(Info.LastKnownPos);
	const bool bActive = IsLivePerceived(Owner) && Owner->GetAggressionState() != EAggressionState::EAS_Inactive;
	// An enemy that is already active ignores the distance, and a negative distance means no
	// limit. Squares are compared to spare a root: 1000 units becomes 1,000,000.
	Info.InsideActivationRange = bActive || ActivationDistance < 0.f || FVector::DistSquared(EnemyLocation, ActorLocation) < FMath::Square(ActivationDistance);
	Info.PathCheckPassed = true;
	if (bPathChecks)
	{
		Info.PathCheckPassed = Owner->HasPathToActor(&Actor);
		ActorPathResultsForFrame.Add(&Actor, Info.PathCheckPassed);
	}
	Info.RoomIndex = ARoomOverseer::GetActorRoomIndex(&Actor, -1);
}

bool UCorvainEnemyPerceptionComponent::SetTargetInternal(const FTargetInfo* Info)
{
	AActor* const Old = TargetActor;
	// Works from either a record or null; an invisible actor counts as no target. Returns true if
	// the target differs from the old one once the listeners have run.
	if (Info == nullptr || Info->Invisible)
	{
		TargetActor = nullptr;
		bHasPathToTargetActor = false;
	}
	else
	{
		TargetActor = Info->Target.Get();
		bHasPathToTargetActor = Info->PathCheckPassed;
	}
	// Stored before the broadcast so that listeners already read the new target's location.
	RememberTargetLocation();
	if (TargetActor != Old)
	{
		OnTargetActorChanged.Broadcast(Old, TargetActor);
		// A listener may have changed the target.
		RememberTargetLocation();
	}
	// If a listener put the old target back, this counts as no change and the time of the last
	// change stays.
	if (TargetActor == Old)
	{
		return false;
	}
	LastTargetChangeTime = GetWorldSeconds();
	return true;
}

void UCorvainEnemyPerceptionComponent::RememberTargetLocation()
{
	// Losing the target leaves the last valid actor and location in place, which is what the
	// getters fall back on.
	if (TargetActor == nullptr)
	{
		return;
	}
	LastValidTargetActor = TargetActor;
	LastKnownTargetLoc = PerceivedLocationOf(*TargetActor);
	bLastKnownTargetLocValid = true;
}

void UCorvainEnemyPerceptionComponent::ForgetAll()
{
	Super::ForgetAll();
	TargetInformation.Empty();
	TargetActor = nullptr;
	LastValidTargetActor = nullptr;
}

void UCorvainEnemyPerceptionComponent::ForceAggroForTarget(AActor* Target, float AggroTime)
{
	ForcedAggroTarget = Target;
	ForcedAggroTargetTimer = AggroTime;
	// Makes the next tick with tracking enabled choose again at once instead of waiting out the
	// interval.
	TargetTrackingUpdateTimer = -1.f;
	if (bAlwaysSeeAllPlayers)
	{
		if (const FTargetInfo* Info = GetInfoPtrAboutTarget(Target))
		{
			// A copy, because listeners called from SetTargetInternal may change the list that
			// Info points into.
			const FTargetInfo Copy = *Info;
			SetTargetInternal(&Copy);
		}
	}
}

AActor* UCorvainEnemyPerceptionComponent::GetForcedAggroTarget() const
{
	return ForcedAggroTargetTimer > 0.f ? ForcedAggroTarget : nullptr;
}

AActor* UCorvainEnemyPerceptionComponent::GetTargetActor(bool bReturnLastValidIfNull) const
{
	// Falls back when the current target is null or being destroyed, not just when it is null. The
	// last valid target is returned without a check of its own.
	if ((bReturnLastValidIfNull || bNeverLoseTarget) && !IsLivePerceived(TargetActor))
	{
		return LastValidTargetActor;
	}
	return TargetActor;
}

void UCorvainEnemyPerceptionComponent::GetLastKnownTargetLocation(bool& OutValid, FVector& OutLocation) const
{
	OutValid = bLastKnownTargetLocValid;
	OutLocation = LastKnownTargetLoc;
}

float UCorvainEnemyPerceptionComponent::GetSecondsSinceTargetChange() const
{
	return GetWorldSeconds() - LastTargetChangeTime;
}

bool UCorvainEnemyPerceptionComponent::IsAcceptableTarget(AActor* Target) const
{
	if (!IsLivePerceived(Target))
	{
		return false;
	}
	const APlayerCharacter* Player = Cast<APlayerCharacter>(Target);
	// Being alive and visible is asked of players; other actors pass once they are valid.
	return Player == nullptr || (IsLivingPerceivedPlayer(*Player) && Player->IsVisibleToEnemies());
}

bool UCorvainEnemyPerceptionComponent::HasPathToPerceivedActor(AActor* Actor)
{
	// Reuses answers from UpdateCandidate and earlier calls, sparing another path query. An answer
	// holds until the next tracking pass that perceives something empties the map.
	if (const bool* Cached = ActorPathResultsForFrame.Find(Actor))
	{
		return *Cached;
	}
	const bool bHasPath = IsLivePerceived(Owner) && Owner->HasPathToActor(Actor);
	ActorPathResultsForFrame.Add(Actor, bHasPath);
	return bHasPath;
}

bool UCorvainEnemyPerceptionComponent::HasPathToTargetActor()
{
	return HasPathToPerceivedActor(IsLivePerceived(TargetActor) ? TargetActor : LastValidTargetActor);
}

FTargetInfo UCorvainEnemyPerceptionComponent::GetInfoAboutTarget(const AActor* Actor) const
{
	// A record whose actor is gone yields null from its weak pointer, so a search for null would
	// match it. Hence the early return.
	if (Actor == nullptr)
	{
		return FTargetInfo();
	}
	const FTargetInfo* Found = TargetInformation.FindByPredicate([Actor](const FTargetInfo& Info) { return Info.Target.Get() == Actor; });
	return Found != nullptr ? *Found : FTargetInfo();
}

FTargetInfo* UCorvainEnemyPerceptionComponent::GetInfoPtrAboutTarget(const AActor* Actor)
{
	if (Actor == nullptr)
	{
		return nullptr;
	}
	// The result points into the array and is valid until records are added, removed or
	// rearranged.
	return TargetInformation.FindByPredicate([Actor](const FTargetInfo& Info) { return Info.Target.Get() == Actor; });
}

void UCorvainEnemyPerceptionComponent::RemoveTargetInformation(const AActor* Actor)
{
	const int32 Index = TargetInformation.IndexOfByPredicate([Actor](const FTargetInfo& Info) { return Info.Target.Get() == Actor; });
	if (Index != INDEX_NONE)
	{
		// The last record moves into the gap, so removal changes the order and what earlier
		// indices and pointers refer to.
		TargetInformation.RemoveAtSwap(Index);
	}
}
