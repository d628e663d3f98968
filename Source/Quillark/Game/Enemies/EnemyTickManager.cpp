/*
 * Spreads the updates of registered enemies over frames within a time budget. Registration
 * switches the engine's ticks off and marks components active; Tick then adds the frame's time to
 * each entry, rates it, sorts the list and walks it once. The time an entry has gathered serves
 * twice, as the waiting part of its priority and as the delta its full update receives, and it is
 * cleared only after that update or while the enemy is not ticked at all. The measured cost of
 * each class feeds back into the choice of what still fits before the deadline.
 */
#include "Game/Enemies/EnemyTickManager.h"

#include "Algo/IntroSort.h"
#include "Components/SkeletalMeshComponent.h"
#include "CorvainMultiplayerStatics.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyComponentTickList.h"
#include "Game/Enemies/EnemyConsoleVariables.h"
#include "Game/Enemies/EnemyControllerBase.h"
#include "Game/Enemies/EnemyManager.h"
#include "Game/Enemies/EnemyTweakables.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "HAL/PlatformTime.h"
#include "MathUtil.h"
#include "ZRNActorActivatorComponent.h"

namespace EnemyTickManagerRules
{
	// Priority bonus of an enemy in an active cinematic: ahead of every ordinary enemy.
	constexpr float CinematicPriorityBonus = 10000.f;
	// Where an enemy without an activator counts as standing.
	constexpr float DefaultDistance = 1500.f;

	// The tuning every entry's priority reads, taken once a frame.
	struct FPriorityTuning
	{
		// The distance at which the range factor is 1; at MinPriorityDistance the factor is
		// MinDistanceMultiplier.
		float MaxPriorityDistance = 0.f;
		float MinPriorityDistance = 0.f;
		float MinDistanceMultiplier = 0.f;
		float OutOfViewMultiplier = 0.f;
		float StopTickingDistance = 0.f;
		// The local player's share of the priority while hosting (0 otherwise).
		float LocalWeight = 0.f;
		bool bForceInRange = false;
	};

	FPriorityTuning ReadPriorityTuning(bool bHosting, bool bMultiplayer)
	{
		FPriorityTuning Tuning;
		Tuning.MaxPriorityDistance = EnemyTweakables::GetClamped(EnemyTweakables::TickManagerMaxPriorityDistanceThreshold);
		Tuning.MinPriorityDistance = EnemyTweakables::GetClamped(EnemyTweakables::TickManagerMinPriorityDistanceThreshold);
		Tuning.MinDistanceMultiplier = EnemyTweakables::GetClamped(EnemyTweakables::TickManagerMinDistancePriorityMultiplier);
		Tuning.OutOfViewMultiplier = EnemyTweakables::GetClamped(EnemyTweakables::TickManagerOutOfViewconePriorityMultiplier);
		Tuning.StopTickingDistance = EnemyTweakables::GetClamped(EnemyTweakables::TickManagerStopTickingDistanceThreshold);
		Tuning.LocalWeight = bHosting ? EnemyConsoleVariables::CVarTickManagerLocalPriority.GetValueOnGameThread() : 0.f;
		// The switch has no effect in single player, where the stop-ticking distance still
		// applies.
		Tuning.bForceInRange = EnemyConsoleVariables::CVarTickManagerForceInTickingRangeInMultiplayer.GetValueOnGameThread() && bMultiplayer;
		return Tuning;
	}

	float RangeFactor(float Distance, const FPriorityTuning& Tuning)
	{
		return UMathUtil::MapFloatRange(Distance, Tuning.MaxPriorityDistance, Tuning.MinPriorityDistance, 1.f, Tuning.MinDistanceMultiplier);
	}

	float ViewFactor(bool bInView, const FPriorityTuning& Tuning)
	{
		return bInView ? 1.f : Tuning.OutOfViewMultiplier;
	}

	// The pass asks the processor for an enemy's memory a few entries before its update: many
	// enemies' objects spread over more pages than the processor's address cache holds, and an
	// update would otherwise wait on one miss after another.
	void PrefetchAhead(const TArray<FEnemyTickTrackerEntry>& Entries, int32 Index)
	{
		constexpr int32 Steps = 3;
		for (int32 Step = 0; Step < Steps; ++Step)
		{
			// At index 10 this asks for step 0 of entry 13, step 1 of entry 12 and step 2 of entry
			// 11, so an entry further down the list gets its three steps in order over the three
			// visits before its own.
			const int32 Ahead = Index + Steps - Step;
			if (Entries.IsValidIndex(Ahead) && Entries[Ahead].Enemy != nullptr)
			{
				Entries[Ahead].Enemy->PrefetchForManagerUpdate(Step);
			}
		}
	}

	bool IsTickedByManager(const UActorComponent* Component)
	{
		return Component && !Component->ComponentHasTag(EnemyConsoleVariables::IgnoredByEnemyTickManagerTag());
	}
}

// Folds one sample into the mean and deviation without keeping the earlier ones. The first sample
// becomes the mean with variance 0. Adding 4 to a single sample of 2 gives a mean of 3; High and
// Low are both -1, so the variance is (1 + 1) / 2 = 1, the same as computing it from both samples.
void FEnemyClassTickStats::AddSample(double Seconds)
{
	const double N = static_cast<double>(SampleCount);
	const double NewMean = (N * Mean + Seconds) / (N + 1.0);
	const double High = Mean + StdDev - NewMean;
	const double Low = Mean - StdDev - NewMean;
	const double NewVariance = (N * 0.5 * (High * High + Low * Low) + (Seconds - NewMean) * (Seconds - NewMean)) / (N + 1.0);
	Mean = NewMean;
	Variance = NewVariance;
	StdDev = FMath::Sqrt(static_cast<float>(NewVariance));
	++SampleCount;
}

bool FEnemyTickManager::IsEnabled()
{
	return EnemyTweakables::TickManagerUseTickManager.Get() && EnemyConsoleVariables::CVarEnableEnemyTickManager.GetValueOnGameThread();
}

bool FEnemyTickManager::ShouldRegister(const AEnemyBase* Enemy)
{
	return IsEnabled() && IsValid(Enemy) && Enemy->CanUseEnemyTickManager();
}

void FEnemyTickManager::RegisterEnemy(AEnemyBase* Enemy)
{
	// A new entry starts outside ticking range with no time gathered. If it is appended during a
	// pass, the walk therefore only resets it, and its first rating comes with the next Tick.
	FEnemyTickTrackerEntry& Entry = EnemyTickTrackerList.AddDefaulted_GetRef();
	Entry.Enemy = Enemy;
	TakeOverTicks(Enemy);
	if (AEnemyControllerBase* Controller = Enemy ? Enemy->GetEnemyController() : nullptr)
	{
		TakeOverTicks(Controller);
	}
}

void FEnemyTickManager::TakeOverTicks(AActor* Actor)
{
	if (!Actor)
	{
		return;
	}
	Actor->SetActorTickEnabled(false);
	// Walks a copy of the component set, so whatever activation sets off cannot disturb the
	// iteration.
	for (UActorComponent* Component : TArray<UActorComponent*>(Actor->GetComponents()))
	{
		if (!EnemyTickManagerRules::IsTickedByManager(Component) || Component->IsA<UZRNActorActivatorComponent>())
		{
			continue;
		}
		// The active flag marks the components the full updates tick from now on.
		Component->SetActive(Component->IsComponentTickEnabled() || Component->IsActive());
		// Has to follow the activation above, which still reads the engine's tick flag. The other
		// way round, a component known only by its enabled tick would stay inactive and be skipped
		// by every full update.
		Component->SetComponentTickEnabled(false);
	}
}

void FEnemyTickManager::RemoveEnemy(AEnemyBase* Enemy)
{
	// The pass works by index on a sorted list; a swap removal in the middle would move the last
	// entry into an earlier slot and could make the walk miss it.
	if (bIsTicking)
	{
		PendingEnemyRemovals.Add(Enemy);
		return;
	}
	RemoveNow(Enemy);
}

void FEnemyTickManager::RemoveNow(AEnemyBase* Enemy)
{
	const int32 Index = EnemyTickTrackerList.IndexOfByPredicate([Enemy](const FEnemyTickTrackerEntry& Entry) { return Entry.Enemy == Enemy; });
	if (Index != INDEX_NONE)
	{
		// Losing the order here does no harm, because the list is sorted again before each pass.
		EnemyTickTrackerList.RemoveAtSwap(Index);
	}
}

double FEnemyTickManager::Now() const
{
	return Clock ? Clock() : FPlatformTime::Seconds();
}

// Rates one entry for this frame. With TickPriority 1, a range factor of 0.5 and a view factor of
// 0.5 the base is 0.25; on a host with local weight 0.4 and a local rating of 1 it becomes 0.4 * 1
// + 0.6 * 0.25 = 0.55. After 0.1 seconds of waiting the sort key is 0.055.
void FEnemyTickManager::UpdatePriority(FEnemyTickTrackerEntry& Entry, const EnemyTickManagerRules::FPriorityTuning& Tuning) const
{
	using namespace EnemyTickManagerRules;
	AEnemyBase* Enemy = Entry.Enemy;
	if (!IsValid(Enemy))
	{
		// A dead entry still needs finite keys for the sort; the pass drops it when it gets there.
		Entry.bInTickingRange = true;
		Entry.bGuaranteedTick = false;
		Entry.BasePriority = Entry.Priority = 0.f;
		return;
	}
	// Looked up once and then held weakly; an enemy that has none is searched again each frame.
	if (!Entry.ActivatorComponent.IsValid())
	{
		Entry.ActivatorComponent = Enemy->FindComponentByClass<UZRNActorActivatorComponent>();
	}
	const UZRNActorActivatorComponent* Activator = Entry.ActivatorComponent.Get();
	const float Distance = Activator ? FMath::Sqrt(Activator->GetDistanceSqToNearestPlayer()) : DefaultDistance;
	const float LocalDistanceSq = Activator ? Activator->GetDistanceSqToLocalPlayer() : DefaultDistance * DefaultDistance;
	const bool bInView = Activator ? Activator->IsInAnyPlayersView() : true;
	const bool bLocalInView = Activator ? Activator->IsInLocalPlayersView() : true;

	const float TickPriority = Enemy->GetTickPriority();
	float Base = TickPriority * RangeFactor(Distance, Tuning) * ViewFactor(bInView, Tuning);
	if (Tuning.LocalWeight > 0.f)
	{
		const float Local = RangeFactor(FMath::Sqrt(LocalDistanceSq), Tuning) * TickPriority * ViewFactor(bLocalInView, Tuning);
		Base = Tuning.LocalWeight * Local + (1.f - Tuning.LocalWeight) * Base;
	}
	// A NaN key would compare false with everything and break the ordering the sort depends on.
	Entry.BasePriority = FMath::IsFinite(Base) ? Base : 0.f;
	Entry.bInTickingRange = Tuning.bForceInRange || Distance < Tuning.StopTickingDistance;
	if (!Entry.bInTickingRange)
	{
		// Repeated every frame the enemy is out of range: it gets no updates there, so it must not
		// keep attack tickets from others.
		if (AEnemyManager* Manager = AEnemyManager::Get(Enemy))
		{
			Manager->ReleaseAllAttackTicketsForEnemy(Enemy);
		}
	}
	// Waiting lifts weak entries past strong ones. At 0.02 seconds a frame, a base of 1 updated
	// last frame has 0.02, while a base of 0.25 that has waited five frames has 0.025 and goes
	// first.
	float Priority = Entry.BasePriority * Entry.AccumulatedDeltaTime;
	Priority = FMath::IsFinite(Priority) ? Priority : 0.f;
	Entry.Priority = Priority + (Enemy->IsPartOfActiveCinematic() ? CinematicPriorityBonus : 0.f);
	Entry.bGuaranteedTick = Enemy->IsGuaranteedTickRequested();
}

void FEnemyTickManager::SortEntries()
{
	Algo::IntroSort(EnemyTickTrackerList, [](const FEnemyTickTrackerEntry& A, const FEnemyTickTrackerEntry& B) {
		if (A.Priority != B.Priority)
		{
			return A.Priority > B.Priority;
		}
		// Only a tie-break: the pass fully updates a requesting enemy in range wherever it stands
		// in the list.
		return A.bGuaranteedTick && !B.bGuaranteedTick;
	});
}

void FEnemyTickManager::Tick(float DeltaTime, const FGraphEventRef& CompletionHandle)
{
	if (!IsEnabled())
	{
		return;
	}
	// Every entry is in one world: its first live enemy answers the network questions for all.
	const FEnemyTickTrackerEntry* Sample = EnemyTickTrackerList.FindByPredicate([](const FEnemyTickTrackerEntry& Entry) { return IsValid(Entry.Enemy); });
	// With no live enemy in the list both answers are false, and the tuning is read as for single
	// player.
	const bool bHosting = Sample && UCorvainMultiplayerStatics::IsHostingMultiplayer(Sample->Enemy);
	const bool bMultiplayer = Sample && UCorvainMultiplayerStatics::IsMultiplayer(Sample->Enemy);
	const EnemyTickManagerRules::FPriorityTuning Tuning = EnemyTickManagerRules::ReadPriorityTuning(bHosting, bMultiplayer);
	for (FEnemyTickTrackerEntry& Entry : EnemyTickTrackerList)
	{
		Entry.AccumulatedDeltaTime += DeltaTime;
		UpdatePriority(Entry, Tuning);
	}
	// The budget counts from before the sort.
	const double Deadline = Now() + EnemyTweakables::GetClamped(EnemyTweakables::TickManagerTickTimeCap) * 0.001;
	SortEntries();
	bIsTicking = true;
	RunPass(DeltaTime, Deadline, CompletionHandle);
	bIsTicking = false;
	// The flag is already down, and the pending list is moved into a local array, so the loop does
	// not depend on the member while entries are taken out.
	for (AEnemyBase* Enemy : TArray<AEnemyBase*>(MoveTemp(PendingEnemyRemovals)))
	{
		RemoveNow(Enemy);
	}
	PendingEnemyRemovals.Reset();
}

// Entries are fetched by index again after each call into an enemy, since a registration made
// there can reallocate the list and leave a held reference dangling.
void FEnemyTickManager::RunPass(float DeltaTime, double Deadline, const FGraphEventRef& CompletionHandle)
{
	const bool bParallelAnimation = EnemyConsoleVariables::CVarTickManagerEnableParallelAnimationUpdate.GetValueOnGameThread();
	const bool bEnableTick = EnemyTweakables::TickManagerEnableTick.Get();
	const bool bPredictive = EnemyConsoleVariables::CVarTickManagerEnablePredictiveTickTimes.GetValueOnGameThread();
	const float Sigma = EnemyConsoleVariables::CVarTickManagerPredictiveTickTimeSigma.GetValueOnGameThread();
	const float Threshold = EnemyTweakables::GetClamped(EnemyTweakables::TickManagerTickPriorityThreshold);
	bool bBudgetOpen = true;
	// By index: an enemy registered by another's update is appended and reached in this pass.
	for (int32 Index = 0; Index < EnemyTickTrackerList.Num();)
	{
		EnemyTickManagerRules::PrefetchAhead(EnemyTickTrackerList, Index);
		AEnemyBase* Enemy = EnemyTickTrackerList[Index].Enemy;
		if (!IsValid(Enemy))
		{
			// Keeps the sorted order, unlike a swap removal. The index stays, as the next entry
			// has moved into this slot.
			EnemyTickTrackerList.RemoveAt(Index);
			continue;
		}
		// Only this pass adds classes, so the entry stays put while the enemy updates.
		FEnemyClassTickStats& Stats = ClassTickStats.FindOrAdd(Enemy->GetClass());
		if (!bEnableTick || !EnemyTickTrackerList[Index].bInTickingRange)
		{
			// Time spent untouched is dropped, so an enemy coming back into range does not get one
			// huge delta.
			EnemyTickTrackerList[Index].AccumulatedDeltaTime = 0.f;
			++Index;
			continue;
		}
		const double Start = Now();
		// Receives this frame's delta alone, while the full update below receives all the time
		// gathered. It lies inside the measured span, so its cost is part of the class's
		// statistics.
		Enemy->EssentialTick(DeltaTime);
		const double Remaining = Deadline - Start;
		// A class without samples predicts a cost of 0. With 1 ms left and a sigma of 2, a class
		// at 0.8 ms mean and 0.2 ms deviation needs 1.2 ms and waits, while one at 0.5 and 0.1
		// needs 0.7 ms and fits.
		const bool bFits = bPredictive ? Stats.Mean + Sigma * Stats.StdDev <= Remaining : Remaining > 0.0;
		// Requests, cinematics and the first slot ignore both budget and threshold; the first slot
		// lets the top entry advance even when the time is already gone.
		const bool bFullUpdate = Enemy->IsGuaranteedTickRequested() || Enemy->IsPartOfActiveCinematic() || Index == 0
			|| (bBudgetOpen && bFits && EnemyTickTrackerList[Index].Priority >= Threshold);
		if (!bFullUpdate)
		{
			// Entries below the threshold are not counted, as time is not what held them back.
			DeadlineDeferrals += EnemyTickTrackerList[Index].Priority >= Threshold ? 1 : 0;
			// Closes only when the time is really used up. A prediction that did not fit leaves it
			// open, so a cheaper enemy further down can still run.
			bBudgetOpen = bBudgetOpen && Remaining > 0.0;
			++Index;
			continue;
		}
		RunFullUpdate(Enemy, EnemyTickTrackerList[Index].AccumulatedDeltaTime, CompletionHandle, bParallelAnimation);
		Stats.AddSample(Now() - Start);
		EnemyTickTrackerList[Index].AccumulatedDeltaTime = 0.f;
		++Index;
	}
}

namespace EnemyTickManagerRules
{
	void RunComponentTicks(AActor* Actor, FEnemyComponentTickList& TickList, float DeltaTime, const FGraphEventRef& CompletionHandle, bool bParallelAnimation,
		bool bEnemy)
	{
		const bool bOverrideMover = bEnemy && EnemyConsoleVariables::CVarTickManagerOverrideEnemyCharMoverSim.GetValueOnGameThread();
		const FName& IgnoredTag = EnemyConsoleVariables::IgnoredByEnemyTickManagerTag();
		// Taken as the actor's components stand now: a tick that adds or removes components
		// changes the list only when it is taken again, at the actor's next full update.
		for (const FEnemyComponentTickList::FEntry& Entry : TickList.Get(*Actor))
		{
			UActorComponent* Component = Entry.Component;
			// The flags first: they need no object look-up.
			if (!Component->PrimaryComponentTick.bCanEverTick || !Component->IsActive() || !IsValid(Component) || Component->ComponentHasTag(IgnoredTag))
			{
				continue;
			}
			if (bOverrideMover && Entry.Movement != nullptr)
			{
				// The delta can span several frames, and these two limits decide how the movement
				// component splits it into steps. They are written before each tick, so a changed
				// tweakable takes effect at the next full update.
				Entry.Movement->MaxSimulationTimeStep = EnemyTweakables::GetClamped(EnemyTweakables::TickManagerCharMoverSimStep);
				Entry.Movement->MaxSimulationIterations = EnemyTweakables::GetClamped(EnemyTweakables::TickManagerCharMoverSimIter);
			}
			// Repeated here because something may have enabled the tick since registration, and
			// the engine would then run it a second time.
			Component->SetComponentTickEnabled(false);
			if (bEnemy && Entry.bSkeletalMesh)
			{
				// With parallel animation off an empty handle is set, so one from an earlier frame
				// does not linger.
				Component->PrimaryComponentTick.SetCompletionHandleOverride(bParallelAnimation ? CompletionHandle : FGraphEventRef());
			}
			Component->PrimaryComponentTick.ExecuteTick(DeltaTime, LEVELTICK_All);
		}
	}
}

// Runs the enemy, its components, the controller and the controller's components in that order,
// all with the same delta. Validity is tested again after each actor tick, because that tick may
// destroy its actor.
void FEnemyTickManager::RunFullUpdate(AEnemyBase* Enemy, float DeltaTime, const FGraphEventRef& CompletionHandle, bool bParallelAnimation)
{
	Enemy->SetActorTickEnabled(false);
	Enemy->PrimaryActorTick.ExecuteTick(DeltaTime, LEVELTICK_All);
	if (!IsValid(Enemy))
	{
		return;
	}
	EnemyTickManagerRules::RunComponentTicks(Enemy, Enemy->GetManagerTickedComponents(), DeltaTime, CompletionHandle, bParallelAnimation, true);
	AEnemyControllerBase* Controller = Enemy->GetEnemyController();
	if (IsValid(Controller))
	{
		// Also covers a controller the enemy gained after registration, whose engine tick was not
		// taken over then.
		Controller->SetActorTickEnabled(false);
		Controller->PrimaryActorTick.ExecuteTick(DeltaTime, LEVELTICK_All);
		if (IsValid(Controller))
		{
			EnemyTickManagerRules::RunComponentTicks(Controller, Controller->GetManagerTickedComponents(), DeltaTime, CompletionHandle, bParallelAnimation, false);
		}
	}
}
