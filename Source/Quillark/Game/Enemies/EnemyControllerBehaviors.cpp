// The enemy controller's behaviour scheduling: discovery, requests, the per-tick cycle and stops.
#include "Game/Enemies/EnemyControllerBase.h"
#include "Game/Enemies/EnemyPathFollowingComponent.h"

#include "Game/Enemies/CorvainEnemyPerceptionComponent.h"

#include "Engine/World.h"
#include "Game/Enemies/Behaviors/EnemyBehaviorBase.h"
#include "Game/Enemies/EnemyBase.h"

namespace
{
// Schedules the enemy's behaviours. CacheBehaviours collects and registers them once attached
// below the root; after that, requests made through UseBehaviour gather in
// BehaviorsToUseOnNextUpdate. UpdateBehaviorComponents turns those requests into stops, starts and
// updates on each tick, and then empties the set. RunningBehaviors holds what is active, while an
// exclusivity slot per behaviour type and a single committed behaviour restrict what may be
// requested or reselected. Behaviour code can call back into the controller, so loops that call it
// generally walk copies and recheck their entries.
bool IsLiveBehaviour(const UEnemyBehaviorBase* Behaviour)
{
	return IsValid(Behaviour);
}
}

void AEnemyControllerBase::CacheBehaviours()
{
	USceneComponent* Root = GetRootComponent();
	if (!IsValid(Root))
	{
		return;
	}
	// Behaviours a content class adds to the controller come without a parent: they join the root.
	TArray<UEnemyBehaviorBase*> Owned;
	GetComponents<UEnemyBehaviorBase>(Owned);
	for (UEnemyBehaviorBase* Behaviour : Owned)
	{
		if (IsLiveBehaviour(Behaviour) && Behaviour != Root && Behaviour->GetAttachParent() == nullptr)
		{
			// Discovery below walks the attachment tree, so a behaviour left without a parent
			// would never be registered or updated.
			Behaviour->SetupAttachment(Root);
		}
	}
	TArray<USceneComponent*> Descendants;
	// True asks for all descendants, so a behaviour nested under another component is found as
	// well as the root's direct children.
	Root->GetChildrenComponents(true, Descendants);
	for (USceneComponent* Child : Descendants)
	{
		UEnemyBehaviorBase* Behaviour = Cast<UEnemyBehaviorBase>(Child);
		if (!IsLiveBehaviour(Behaviour))
		{
			continue;
		}
		AllBehaviors.Add(Behaviour);
		Behaviour->RegisterEnemy(this, GetEnemy());
		BehaviorLookup.Add(Behaviour->GetName(), Behaviour);
	}
}

// Queues a behaviour for the next update and does not start it. True means the request was
// accepted; the start pass asks IsRunnableMaster again, so a behaviour whose conditions lapse in
// between still does not start.
bool AEnemyControllerBase::UseBehaviour(UEnemyBehaviorBase* Behavior, EBehaviorRunAttemptResult& OutResult, EAttackTicketType AttackTicketType)
{
	if (!IsLiveBehaviour(Behavior))
	{
		OutResult = EBehaviorRunAttemptResult::ConditionFailure;
		return false;
	}
	// Only another holder of the same type's slot blocks the request; the holder itself may go on
	// asking.
	const UEnemyBehaviorBase* Exclusive = GetExclusiveBehaviorForType(Behavior->BehaviorType);
	if (Exclusive != nullptr && Exclusive != Behavior)
	{
		OutResult = EBehaviorRunAttemptResult::ExclusivityFailure;
		return false;
	}
	if (!Behavior->IsRunnableMaster())
	{
		OutResult = EBehaviorRunAttemptResult::ConditionFailure;
		return false;
	}
	AEnemyBase* Enemy = GetEnemy();
	// The ticket is requested last, so a request that fails on exclusivity or conditions never
	// asks for one. A behaviour already running passes without asking again, and without an enemy
	// a request that needs a ticket ends in AttackTicketFailure.
	if (Behavior->bIsRunning || AttackTicketType == EAttackTicketType::None || (Enemy != nullptr && Enemy->RequestAttackTicket(AttackTicketType)))
	{
		OutResult = EBehaviorRunAttemptResult::Success;
		BehaviorsToUseOnNextUpdate.Add(Behavior);
		return true;
	}
	OutResult = EBehaviorRunAttemptResult::AttackTicketFailure;
	return false;
}

// Uses the behaviour and, if that succeeds, holds off reselection until it exits. A failed request
// leaves any present commitment as it was.
bool AEnemyControllerBase::UseAndCommitToBehavior(UEnemyBehaviorBase* Behavior, EBehaviorRunAttemptResult& OutResult, EAttackTicketType AttackTicketType)
{
	if (!IsLiveBehaviour(Behavior))
	{
		OutResult = EBehaviorRunAttemptResult::ConditionFailure;
		return false;
	}
	// One commitment at a time: a second would leave the first's exit handler bound to nobody.
	if (IsLiveBehaviour(CommittedBehavior) && CommittedBehavior != Behavior)
	{
		OutResult = EBehaviorRunAttemptResult::ExclusivityFailure;
		return false;
	}
	const bool bUsed = UseBehaviour(Behavior, OutResult, AttackTicketType);
	if (bUsed)
	{
		CommittedBehavior = Behavior;
		// AddUnique keeps a repeated commitment to the same behaviour from binding the handler
		// twice.
		Behavior->OnBehaviorExited.AddUniqueDynamic(this, &AEnemyControllerBase::OnCommittedBehaviorExited);
	}
	return bUsed;
}

// Runs one scheduling cycle: awareness, sorting the running behaviours, reselection or carrying
// on, then stops, starts and updates. Stops come before starts, so a behaviour that is leaving has
// released its exclusivity before the next one enters.
void AEnemyControllerBase::UpdateBehaviorComponents(float DeltaTime)
{
	const float Now = GetWorldSeconds();
	for (UEnemyBehaviorBase* Behaviour : TArray<UEnemyBehaviorBase*>(AllBehaviors))
	{
		if (IsLiveBehaviour(Behaviour))
		{
			Behaviour->UpdateAwareness(DeltaTime);
		}
	}

	TSet<UEnemyBehaviorBase*> Keep;
	TSet<UEnemyBehaviorBase*> Exit;
	for (UEnemyBehaviorBase* Behaviour : RunningBehaviors)
	{
		if (!IsLiveBehaviour(Behaviour))
		{
			continue;
		}
		// KeepRunning is tested first, so such a behaviour is not ended by its maximum active
		// time. For the others the limit is strict: entered at 10 s with a maximum of 3 s, it is
		// stopped once Now is past 13 s.
		if (Behaviour->RunState == EBehaviorRunState::KeepRunning)
		{
			Keep.Add(Behaviour);
		}
		else if (Behaviour->RunState == EBehaviorRunState::Finished
			|| (Behaviour->bIsRunning && Behaviour->RunSettings.bUseMaxActiveTime && Behaviour->LastEntryTime + Behaviour->RunSettings.MaxActiveTime < Now))
		{
			Exit.Add(Behaviour);
		}
	}

	// With nothing running, selection happens at once instead of waiting for the timer. Either
	// lock, or a live committed behaviour, prevents it altogether.
	const bool bReselect = !bLockActiveBehaviours && !bTempLockActiveBehaviors && !IsLiveBehaviour(CommittedBehavior)
		&& (RunningBehaviors.IsEmpty() || ActiveBehaviorUpdateTimer < 0.f);
	if (bReselect)
	{
		SelectBehaviours(Keep, Exit);
	}
	else
	{
		// The timer only counts down on ticks that do not reselect. From 0.1 with ticks of 0.03 s
		// it goes 0.07, 0.04, 0.01, -0.02, and the fifth tick selects again.
		ActiveBehaviorUpdateTimer -= DeltaTime;
		BehaviorsToUseOnNextUpdate.Append(Keep);
		for (UEnemyBehaviorBase* Behaviour : TArray<UEnemyBehaviorBase*>(RunningBehaviors.Array()))
		{
			if (IsLiveBehaviour(Behaviour) && !Behaviour->IsRunnableMaster())
			{
				// Between selections a running behaviour needs no new request, but it is stopped
				// as soon as its own conditions fail.
				Exit.Add(Behaviour);
			}
		}
	}

	for (UEnemyBehaviorBase* Behaviour : Exit)
	{
		if (IsLiveBehaviour(Behaviour) && Behaviour->bIsRunning)
		{
			ForceStopBehaviour(Behaviour);
		}
	}

	// The copy keeps the loop valid if entering a behaviour queues another one. The membership
	// test stops a behaviour that is already running from being entered a second time.
	for (UEnemyBehaviorBase* Behaviour : TArray<UEnemyBehaviorBase*>(BehaviorsToUseOnNextUpdate.Array()))
	{
		if (IsLiveBehaviour(Behaviour) && !RunningBehaviors.Contains(Behaviour) && Behaviour->IsRunnableMaster())
		{
			StartBehaviour(Behaviour, Now);
		}
	}

	// An Update may stop other behaviours (or all): walk a snapshot and skip the ones stopped since.
	for (UEnemyBehaviorBase* Behaviour : RunningBehaviors.Array())
	{
		if (RunningBehaviors.IsEmpty())
		{
			break;
		}
		if (IsLiveBehaviour(Behaviour) && RunningBehaviors.Contains(Behaviour))
		{
			Behaviour->Update(DeltaTime);
		}
	}

	Debug_ShowActiveBehaviors(BehaviorsToUseOnNextUpdate);
	// Requests do not carry over: one that has not led to a start by now must be made again.
	BehaviorsToUseOnNextUpdate.Reset();
}

// Decides afresh what should run. Whatever is running and is neither requested nor in Keep lands
// in Exit, and the caller does the actual stopping.
void AEnemyControllerBase::SelectBehaviours(TSet<UEnemyBehaviorBase*>& Keep, TSet<UEnemyBehaviorBase*>& Exit)
{
	ActiveBehaviorUpdateTimer = 0.1f;
	ConfigureActiveBehaviors();
	for (UEnemyBehaviorBase* Behaviour : Keep)
	{
		// Checked after ConfigureActiveBehaviors, so a kept behaviour that stopped meanwhile is
		// not queued for a restart.
		if (Behaviour->bIsRunning)
		{
			BehaviorsToUseOnNextUpdate.Add(Behaviour);
		}
	}
	for (UEnemyBehaviorBase* Behaviour : RunningBehaviors)
	{
		if (!BehaviorsToUseOnNextUpdate.Contains(Behaviour))
		{
			Exit.Add(Behaviour);
		}
	}
}

void AEnemyControllerBase::StartBehaviour(UEnemyBehaviorBase* Behaviour, float Now)
{
	Behaviour->EnterRunning();
	RunningBehaviors.Add(Behaviour);
}

void AEnemyControllerBase::ForceStopBehaviour(UEnemyBehaviorBase* Behaviour)
{
	if (IsLiveBehaviour(Behaviour))
	{
		StopBehaviourNow(Behaviour, true);
	}
}

// Differs from ForceStopBehaviour in leaving an idle behaviour alone, so ExitRunning is not called
// on it.
void AEnemyControllerBase::ForceStopBehaviourIfRunning(UEnemyBehaviorBase* Behaviour)
{
	if (IsLiveBehaviour(Behaviour) && Behaviour->bIsRunning)
	{
		StopBehaviourNow(Behaviour, true);
	}
}

void AEnemyControllerBase::StopBehaviourNow(UEnemyBehaviorBase* Behaviour, bool bReleaseExclusivity)
{
	if (bReleaseExclusivity)
	{
		RemoveBehaviorExclusivity(Behaviour);
	}
	// Removed before ExitRunning, so whatever reacts to the exit already finds the behaviour gone
	// from RunningBehaviors, and the update pass will skip it.
	RunningBehaviors.Remove(Behaviour);
	Behaviour->ExitRunning();
}

void AEnemyControllerBase::ExitAllBehaviors()
{
	// Listeners of an exit may stop others: walk a snapshot, skip what stopped meanwhile, clear after.
	for (UEnemyBehaviorBase* Behaviour : RunningBehaviors.Array())
	{
		if (IsLiveBehaviour(Behaviour) && Behaviour->bIsRunning)
		{
			Behaviour->ExitRunning();
		}
	}
	BehaviorExclusivityLookup.Reset();
	RunningBehaviors.Reset();
}

// Claims the slot of the behaviour's type. Only a running behaviour may claim, and a holder that
// is dead or no longer running gives way even without bOverrideExisting.
bool AEnemyControllerBase::RequestBehaviorExclusivity(UEnemyBehaviorBase* Behavior, bool bOverrideExisting)
{
	if (!IsLiveBehaviour(Behavior) || !Behavior->bIsRunning)
	{
		return false;
	}
	UEnemyBehaviorBase* const* Holder = BehaviorExclusivityLookup.Find(Behavior->BehaviorType);
	if (!bOverrideExisting && Holder != nullptr && *Holder != Behavior && IsLiveBehaviour(*Holder) && (*Holder)->bIsRunning)
	{
		return false;
	}
	// Add replaces the entry under this key, so each type has at most one holder.
	BehaviorExclusivityLookup.Add(Behavior->BehaviorType, Behavior);
	return true;
}

// The result says whether the behaviour was live, not whether it held the slot. A slot held by
// another behaviour is left untouched.
bool AEnemyControllerBase::RemoveBehaviorExclusivity(UEnemyBehaviorBase* Behavior)
{
	if (!IsLiveBehaviour(Behavior))
	{
		return false;
	}
	if (UEnemyBehaviorBase* const* Holder = BehaviorExclusivityLookup.Find(Behavior->BehaviorType); Holder != nullptr && *Holder == Behavior)
	{
		BehaviorExclusivityLookup.Remove(Behavior->BehaviorType);
	}
	return true;
}

UEnemyBehaviorBase* AEnemyControllerBase::GetExclusiveBehaviorForType(EEnemyBehaviorType Type) const
{
	UEnemyBehaviorBase* const* Holder = BehaviorExclusivityLookup.Find(Type);
	return Holder != nullptr ? *Holder : nullptr;
}

UEnemyBehaviorBase* AEnemyControllerBase::GetBehaviorByName(const FString& Name) const
{
	UEnemyBehaviorBase* const* Found = BehaviorLookup.Find(Name);
	return Found != nullptr ? *Found : nullptr;
}

UEnemyBehaviorBase* AEnemyControllerBase::GetBehaviorByClass(TSubclassOf<UEnemyBehaviorBase> Class) const
{
	if (Class == nullptr)
	{
		return nullptr;
	}
	for (const TPair<FString, UEnemyBehaviorBase*>& Entry : BehaviorLookup)
	{
		// IsA also accepts subclasses; if several behaviours match, the first one the map yields
		// is returned.
		if (IsValid(Entry.Value) && Entry.Value->IsA(Class))
		{
			return Entry.Value;
		}
	}
	return nullptr;
}

void AEnemyControllerBase::OnCommittedBehaviorExited_Implementation(UEnemyBehaviorBase* Behavior)
{
	// Acts on the committed behaviour, whichever behaviour's exit reached here.
	if (IsValid(CommittedBehavior))
	{
		CommittedBehavior->OnBehaviorExited.RemoveDynamic(this, &AEnemyControllerBase::OnCommittedBehaviorExited);
	}
	CommittedBehavior = nullptr;
}

void AEnemyControllerBase::HandleEnemyHitActor(AActor* HitActor, const FHitResult& Hit)
{
	for (UEnemyBehaviorBase* Behaviour : RunningBehaviors.Array())
	{
		// A hit reaction may stop other behaviours, so each one is checked against the current set
		// before it is told.
		if (IsLiveBehaviour(Behaviour) && RunningBehaviors.Contains(Behaviour))
		{
			Behaviour->OnEnemyHitActor(HitActor, Hit);
		}
	}
}

void AEnemyControllerBase::Debug_ShowActiveBehaviors(const TSet<UEnemyBehaviorBase*>& Behaviors) const
{
	// The on-screen list is drawn by the debug display, which this host does not have.
}

float AEnemyControllerBase::GetTargetVisibilityTime(bool bTrueVisibility) const
{
	return bTrueVisibility ? EnemyPerceptionComponent->GetTargetTrueVisibilityTime() : EnemyPerceptionComponent->GetTargetVisibilityTime();
}

bool AEnemyControllerBase::IsTraversingNavLink() const
{
	return EnemyPathFollowing->IsTraversingNavLink();
}
