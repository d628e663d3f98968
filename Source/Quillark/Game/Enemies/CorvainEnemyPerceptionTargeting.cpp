// The enemy perception's target selection: the shared ladder of tests, the schemes' criteria,
// the switch decision and the arrangement of the candidate list.
#include "Game/Enemies/CorvainEnemyPerceptionComponent.h"

#include "Algo/IntroSort.h"
#include "Engine/World.h"
#include "Game/Components/DespawnableActorComponent.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyControllerBase.h"
#include "Game/Enemies/EnemyManager.h"
#include "Game/Player/PlayerCharacter.h"

namespace
{
bool IsLiveCandidate(const AActor* Actor)
{
	// IsValid alone can still pass an actor whose destruction has begun, so both tests are needed.
	return IsValid(Actor) && !Actor->IsActorBeingDestroyed();
}

// The engine's fair coin over the C library's generator.
bool FairRandomChoice()
{
	return FMath::Rand() >= 16384;
}
}

// The enemy manager's aggro counts, read once for each target of one arrangement: the
// comparisons of a sort then cost no lookups and see one consistent picture.
struct UCorvainEnemyPerceptionComponent::FAggroCounts
{
	// Holds up to eight entries inline before it allocates from the heap, so a usual sort needs no
	// allocation here.
	TArray<TPair<const AActor*, int32>, TInlineAllocator<8>> Counts;
	const AEnemyManager* Manager = nullptr;

	// Scans the pre-read counts first and asks the manager only for a target that is not among
	// them. With neither an entry nor a manager the count is 0.
	int32 Of(const AActor* Target) const
	{
		for (const TPair<const AActor*, int32>& Entry : Counts)
		{
			if (Entry.Key == Target)
			{
				return Entry.Value;
			}
		}
		return Manager != nullptr ? Manager->GetNumAggroedEnemies(const_cast<AActor*>(Target)) : 0;
	}
};

const AEnemyManager* UCorvainEnemyPerceptionComponent::FindEnemyManager() const
{
	// An enemy's stored manager is preferred; the world lookup serves a component without a live
	// owner or a valid enemy. The result may be null or dying, so the callers pass it through
	// IsLiveCandidate.
	const AEnemyBase* Enemy = IsLiveCandidate(Owner) ? Owner->GetEnemy() : nullptr;
	return IsValid(Enemy) ? Enemy->GetEnemyManager() : AEnemyManager::Get(this);
}

// Sorts Targets in place, best first, so that callers can take the head as the target. Pruning
// happens before the sort and is skipped in see-all mode, where the senses' facts don't disqualify
// a candidate. The return value is true whether or not the order changed.
bool UCorvainEnemyPerceptionComponent::ArrangeTargetsByScheme(TArray<FTargetInfo>& Targets, ETargetScheme Scheme, bool bRemoveInvalid, bool bIgnoreForced) const
{
	if (bRemoveInvalid && !bAlwaysSeeAllPlayers)
	{
		RemoveInvalidTargets(Targets, bIgnoreForced);
	}
	FAggroCounts Counts;
	const AEnemyManager* Manager = FindEnemyManager();
	Counts.Manager = IsLiveCandidate(Manager) ? Manager : nullptr;
	// Advanced is the one scheme whose comparison reads aggro counts, so the others skip the
	// registry walk.
	if (Counts.Manager != nullptr && Scheme == ETargetScheme::Advanced)
	{
		// One walk over the registry for every target: one per target made a sort cost a walk
		// per candidate.
		TArray<const AActor*, TInlineAllocator<8>> Asked;
		for (const FTargetInfo& Info : Targets)
		{
			Asked.Add(Info.Target.Get());
		}
		// The current target may be absent from the list, yet AdvancedComesFirst weighs candidates
		// against it. If it is in the list too, Of stops at the first of the two entries.
		Asked.Add(TargetActor);
		TArray<int32, TInlineAllocator<8>> Found;
		Found.SetNumZeroed(Asked.Num());
		Counts.Manager->CountAggroedEnemies(Asked, Found);
		for (int32 Index = 0; Index < Asked.Num(); ++Index)
		{
			Counts.Counts.Emplace(Asked[Index], Found[Index]);
		}
	}
	// IntroSort is not stable: candidates that tie in every test end up in no promised order.
	Algo::IntroSort(Targets, [this, Scheme, bIgnoreForced, &Counts](const FTargetInfo& A, const FTargetInfo& B) {
		return ComesFirst(A, B, Scheme, bIgnoreForced, Counts);
	});
	return true;
}

bool UCorvainEnemyPerceptionComponent::RemoveInvalidTargets(TArray<FTargetInfo>& Targets, bool bIgnoreForced) const
{
	const AEnemyBase* Enemy = IsLiveCandidate(Owner) ? Owner->GetEnemy() : nullptr;
	// -1 stands for no enemy. The room matters only with bStayInRoom set.
	const int32 OwnRoom = Enemy != nullptr ? Enemy->GetDespawnableActorComponent()->OriginalRoomIndex : -1;
	const AActor* Forced = GetForcedAggroTarget();
	const int32 Removed = Targets.RemoveAll([&](const FTargetInfo& Info) {
		const AActor* Target = Info.Target.Get();
		// Comes before the forced-target exemption, so forced aggro can't keep a dead or destroyed
		// actor in the list.
		if (!IsLiveCandidate(Target) || !Info.bAlive)
		{
			return true;
		}
		if (!bIgnoreForced && Forced != nullptr && Target == Forced)
		{
			return false;
		}
		// Age is taken against thisUpdateTime, not the clock. With KeepTargetTime 0.25, a
		// candidate last seen at 10.0 stays in an update stamped 10.2 and drops out in one stamped
		// 10.3.
		return Info.Invisible || !Info.InsideActivationRange || (bStayInRoom && Info.RoomIndex != OwnRoom) || thisUpdateTime - Info.TimeLastSeen > KeepTargetTime;
	});
	return Removed > 0;
}

// Returns true once a test separates the two, with the winner in OutAFirst. False means a tie that
// the scheme must break, and OutAFirst is then untouched. The order of the tests is their
// priority: a reachable candidate still loses to an unreachable one if only the latter is inside
// the activation range.
bool UCorvainEnemyPerceptionComponent::StandardChecks(const FTargetInfo& A, const FTargetInfo& B, bool& OutAFirst, bool bIgnoreForced) const
{
	const AActor* TargetA = LiveTargetOf(A);
	const AActor* TargetB = LiveTargetOf(B);
	const auto Decide = [&OutAFirst](bool bAFirst) {
		OutAFirst = bAFirst;
		return true;
	};
	if (const AActor* Forced = bIgnoreForced ? nullptr : GetForcedAggroTarget())
	{
		if (TargetA != nullptr && TargetA == Forced)
		{
			return Decide(true);
		}
		if (TargetB != nullptr && TargetB == Forced)
		{
			return Decide(false);
		}
	}
	if ((TargetA != nullptr) != (TargetB != nullptr))
	{
		return Decide(TargetA != nullptr);
	}
	// See-all mode stops here, so that sight, range, reachability and sighting times don't rank
	// the players and the scheme decides directly.
	if (bAlwaysSeeAllPlayers)
	{
		return false;
	}
	if (A.Invisible != B.Invisible)
	{
		return Decide(B.Invisible);
	}
	if (A.InsideActivationRange != B.InsideActivationRange)
	{
		return Decide(A.InsideActivationRange);
	}
	if (bPrioritizeReachableTargets && A.PathCheckPassed != B.PathCheckPassed)
	{
		return Decide(A.PathCheckPassed);
	}
	// The comparison is exact: outside see-all mode, the scheme gets to choose only between
	// candidates with the same last-seen time.
	if (A.TimeLastSeen != B.TimeLastSeen)
	{
		return Decide(A.TimeLastSeen > B.TimeLastSeen);
	}
	return false;
}

const AActor* UCorvainEnemyPerceptionComponent::LiveTargetOf(const FTargetInfo& Info)
{
	const AActor* Target = Info.Target.Get();
	return IsLiveCandidate(Target) ? Target : nullptr;
}

bool UCorvainEnemyPerceptionComponent::ComesFirst(const FTargetInfo& A, const FTargetInfo& B, ETargetScheme Scheme, bool bIgnoreForced, const FAggroCounts& Counts) const
{
	bool bAFirst = false;
	if (StandardChecks(A, B, bAFirst, bIgnoreForced))
	{
		return bAFirst;
	}
	switch (Scheme)
	{
	case ETargetScheme::Closest:
		return A.DistSq < B.DistSq;
	case ETargetScheme::Furthest:
		return A.DistSq > B.DistSq;
	case ETargetScheme::Right:
		return A.RelativePos.Y > B.RelativePos.Y;
	case ETargetScheme::Left:
		return A.RelativePos.Y < B.RelativePos.Y;
	case ETargetScheme::Upper:
		return A.LastKnownPos.Y > B.LastKnownPos.Y;
	case ETargetScheme::Lower:
		return A.LastKnownPos.Y < B.LastKnownPos.Y;
	case ETargetScheme::First:
		return A.TimeFirstSeen < B.TimeFirstSeen;
	case ETargetScheme::Last:
		return A.TimeFirstSeen > B.TimeFirstSeen;
	case ETargetScheme::Player1:
		return LiveTargetOf(A) != nullptr && LiveTargetOf(A)->GetNetMode() == NM_ListenServer;
	case ETargetScheme::Player2:
		return LiveTargetOf(A) != nullptr && LiveTargetOf(A)->GetNetMode() == NM_Client;
	case ETargetScheme::Advanced:
		return AdvancedComesFirst(A, B, Counts);
	case ETargetScheme::Different:
		// The current target sorts behind the others but is not removed: with candidates P and Q
		// and target P the head is Q, while P alone remains the head.
		if (IsLiveCandidate(TargetActor))
		{
			if (LiveTargetOf(A) == TargetActor)
			{
				return false;
			}
			if (LiveTargetOf(B) == TargetActor)
			{
				return true;
			}
		}
		return FairRandomChoice();
	case ETargetScheme::Random:
	default:
		return FairRandomChoice();
	}
}

// Orders by the switch decision, so the current target stays at the head unless another candidate
// justifies leaving it. Without a live target there is nothing to hold on to and the nearest comes
// first.
bool UCorvainEnemyPerceptionComponent::AdvancedComesFirst(const FTargetInfo& A, const FTargetInfo& B, const FAggroCounts& Counts) const
{
	if (!IsLiveCandidate(TargetActor))
	{
		return A.DistSq < B.DistSq;
	}
	if (A.Target.Get() == TargetActor)
	{
		return !ShouldSwitchTargetByInfo(A, B, Counts);
	}
	if (B.Target.Get() == TargetActor)
	{
		// The arguments are swapped because the current target must be passed as the old one.
		return ShouldSwitchTargetByInfo(B, A, Counts);
	}
	// Neither is the current target, so both are measured against it: one worth switching to beats
	// one that is not, and distance settles the rest.
	const FTargetInfo Current(TargetActor);
	const bool bToA = ShouldSwitchTargetByInfo(Current, A, Counts);
	const bool bToB = ShouldSwitchTargetByInfo(Current, B, Counts);
	if (bToA != bToB)
	{
		return bToA;
	}
	return A.DistSq < B.DistSq;
}

bool UCorvainEnemyPerceptionComponent::ShouldSwitchTargetByInfo(const FTargetInfo& Old, const FTargetInfo& New, const FAggroCounts& Counts) const
{
	return ShouldSwitchTarget_Internal(Old, New, -1.f, -1.f, Counts);
}

bool UCorvainEnemyPerceptionComponent::ShouldSwitchTarget(AActor* OldTarget, AActor* NewTarget, float OldTargetDistance, float NewTargetDistance) const
{
	// No counts are read ahead here, so Of asks the manager directly for this single decision.
	FAggroCounts Counts;
	const AEnemyManager* Manager = FindEnemyManager();
	Counts.Manager = IsLiveCandidate(Manager) ? Manager : nullptr;
	return ShouldSwitchTarget_Internal(GetInfoAboutTarget(OldTarget), GetInfoAboutTarget(NewTarget), OldTargetDistance, NewTargetDistance, Counts);
}

// The tests run from strongest to weakest and the first that applies decides. A distance of -1
// means that the record's own DistSq is used.
bool UCorvainEnemyPerceptionComponent::ShouldSwitchTarget_Internal(const FTargetInfo& Old, const FTargetInfo& New, float OldDistance, float NewDistance,
	const FAggroCounts& Counts) const
{
	AActor* const NewTarget = New.Target.Get();
	if (!IsLiveCandidate(NewTarget))
	{
		return false;
	}
	if (const APlayerCharacter* Player = Cast<APlayerCharacter>(NewTarget))
	{
		if (!Player->GetHealthComponent()->IsAlive() || !Player->IsVisibleToEnemies())
		{
			return false;
		}
	}
	AActor* const OldTarget = Old.Target.Get();
	if (!IsAcceptableTarget(OldTarget))
	{
		return true;
	}
	// Tested before the minimum targeting time, so a target that is out of sight is given up at
	// once for a visible one.
	if (Old.DirectlyVisible != New.DirectlyVisible)
	{
		return New.DirectlyVisible;
	}
	if (GetSecondsSinceTargetChange() < PreferredMinimumTargetingTime)
	{
		return false;
	}
	if (Counts.Manager != nullptr)
	{
		const int32 OnOld = Counts.Of(OldTarget);
		const int32 OnNew = Counts.Of(NewTarget);
		const int32 Total = OnOld + OnNew;
		// Spreads enemies between two targets once enough are involved. With a maximum ratio of
		// 0.6, counts of 4 on the old and 1 on the new give 0.8, so the enemy switches.
		if (Total >= Counts.Manager->GetTargetSharingCountThreshold())
		{
			const float MaxRatio = Counts.Manager->GetTargetSharingMaxRatio();
			if (static_cast<float>(OnOld) / Total > MaxRatio)
			{
				return true;
			}
			// The +1 is this enemy moving over; Total stays because it counts as already on the
			// old target. With ratio 0.6 and counts 2 and 3, the new share would be 4/5, so it
			// stays.
			if (static_cast<float>(OnNew + 1) / Total > MaxRatio)
			{
				return false;
			}
		}
	}
	// A record never seen (DistSq -1) gives no distance, and then never a switch.
	if (OldDistance == -1.f)
	{
		if (Old.DistSq < 0.f)
		{
			return false;
		}
		OldDistance = FMath::Sqrt(Old.DistSq);
	}
	if (NewDistance == -1.f)
	{
		if (New.DistSq < 0.f)
		{
			return false;
		}
		NewDistance = FMath::Sqrt(New.DistSq);
	}
	// The new target must be nearer by more than the larger margin, which stops flipping between
	// similar distances. With the defaults, an old distance of 3000 needs a new one below 2400
	// (20% is 600), and 1000 needs one below 600 (the minimum of 400).
	return OldDistance - NewDistance > FMath::Max(OldDistance * DistanceHysteresisPercent, DistanceHysteresisMin);
}

AActor* UCorvainEnemyPerceptionComponent::GetTargetActorByScheme(ETargetScheme Scheme, bool bIgnoreForcedTarget) const
{
	// Arranging prunes and reorders, so it works on a copy.
	TArray<FTargetInfo> Copy = TargetInformation;
	ArrangeTargetsByScheme(Copy, Scheme, true, bIgnoreForcedTarget);
	return Copy.IsEmpty() ? nullptr : Copy[0].Target.Get();
}

TArray<AActor*> UCorvainEnemyPerceptionComponent::GetTargetsByScheme(ETargetScheme Scheme, bool bIgnoreForcedTarget) const
{
	TArray<FTargetInfo> Copy = TargetInformation;
	ArrangeTargetsByScheme(Copy, Scheme, true, bIgnoreForcedTarget);
	TArray<AActor*> Result;
	Result.Reserve(Copy.Num());
	for (const FTargetInfo& Info : Copy)
	{
		Result.Add(Info.Target.Get());
	}
	return Result;
}

AActor* UCorvainEnemyPerceptionComponent::SetScheme(ETargetScheme Scheme, bool bUpdateTarget, bool bFullTargetUpdate)
{
	if (Scheme != TargetingScheme && bUpdateTarget)
	{
		TargetingScheme = Scheme;
		// A full update runs the whole sensing pass; otherwise the known candidates are just
		// ranked again.
		if (bFullTargetUpdate)
		{
			UpdateTargetTracking();
		}
		else
		{
			// Unlike the queries above, this prunes and reorders the stored list itself.
			ArrangeTargetsByScheme(TargetInformation, TargetingScheme, true, false);
			SetTargetInternal(TargetInformation.IsEmpty() ? nullptr : &TargetInformation[0]);
		}
	}
	else
	{
		TargetingScheme = Scheme;
		// Reached with an unchanged scheme or without bUpdateTarget; a full update is still
		// carried out when asked for.
		if (bFullTargetUpdate)
		{
			UpdateTargetTracking();
		}
	}
	return GetTargetActor(false);
}
