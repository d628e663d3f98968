#pragma once

#include "CoreMinimal.h"
#include "Async/TaskGraphInterfaces.h"
#include "Templates/Function.h"
#include "UObject/WeakObjectPtr.h"
#include "EnemyTickManager.generated.h"

class AActor;
class AEnemyBase;
class UZRNActorActivatorComponent;

namespace EnemyTickManagerRules
{
	struct FPriorityTuning;
}

// One registered enemy of the tick manager.
USTRUCT()
struct QUILLARK_API FEnemyTickTrackerEntry
{
	GENERATED_BODY()

	UPROPERTY(Transient)
	AEnemyBase* Enemy = nullptr;

	// Frame time added up since the enemy's last full update.
	float AccumulatedDeltaTime = 0.f;
	float BasePriority = 0.f;
	// This frame's sort key.
	float Priority = 0.f;
	bool bInTickingRange = false;
	// The enemy's guaranteed-tick request as its priority was taken: the sort's tie-break reads it
	// here rather than from the enemy, so sorting touches the entries alone.
	bool bGuaranteedTick = false;
	TWeakObjectPtr<UZRNActorActivatorComponent> ActivatorComponent;
};

// Running cost of a full update of one enemy class, in seconds.
struct QUILLARK_API FEnemyClassTickStats
{
	double Mean = 0.0;
	double Variance = 0.0;
	double StdDev = 0.0;
	uint64 SampleCount = 0;

	// The earlier samples count as two equal halves at Mean + StdDev and Mean - StdDev.
	void AddSample(double Seconds);
};

/**
 * Takes the engine's per-frame ticking away from registered enemies, their controllers and their
 * components, and runs them itself inside the enemy manager's tick. Every enemy in ticking range
 * gets its essential update every frame; full updates (actor, components, controller) go first to
 * enemies with a guaranteed-tick request or in a cinematic, then by a priority of distance, view,
 * the enemy's TickPriority and its waiting time, within a wall-clock budget per frame.
 *
 * Contract: Tick runs on the game thread only. Removals asked for while the pass runs (an enemy's
 * own update may end its play) wait until the pass ends; an enemy registered during the pass is
 * visited but not updated before the next pass. The sort is a strict weak order (priority, then a
 * guaranteed-tick request first), a priority that is not finite counts as 0, and the tuning is read
 * inside its registered bounds whatever the tweakables file set.
 */
USTRUCT()
struct QUILLARK_API FEnemyTickManager
{
	GENERATED_BODY()

	// Whether AddEnemy hands this enemy over: both switches on and the enemy allows it.
	static bool ShouldRegister(const AEnemyBase* Enemy);
	static bool IsEnabled();

	// Appends an entry and switches the engine ticks of the enemy, its controller and their
	// components off (activator components and those tagged "IgnoredByEnemyTickManager" keep theirs).
	void RegisterEnemy(AEnemyBase* Enemy);
	// The first entry of the enemy goes (the last entry takes its place); deferred during the pass.
	void RemoveEnemy(AEnemyBase* Enemy);

	// The per-frame pass. CompletionHandle is the enemy manager's own tick completion, handed to the
	// skeletal meshes it ticks while parallel animation updates are on.
	void Tick(float DeltaTime, const FGraphEventRef& CompletionHandle);

	const TArray<FEnemyTickTrackerEntry>& GetEntries() const { return EnemyTickTrackerList; }
	const FEnemyClassTickStats* FindClassStats(const UClass* Class) const { return ClassTickStats.Find(Class); }
	bool IsTicking() const { return bIsTicking; }
	// Full updates due by priority that the frame's time cap put off, since play began: a run that
	// must replay alike needs none.
	uint64 GetDeadlineDeferrals() const { return DeadlineDeferrals; }

	// The high-resolution clock in seconds; tests replace it.
	void SetClock(TFunction<double()> InClock) { Clock = MoveTemp(InClock); }

private:
	void UpdatePriority(FEnemyTickTrackerEntry& Entry, const EnemyTickManagerRules::FPriorityTuning& Tuning) const;
	void SortEntries();
	void RunPass(float DeltaTime, double Deadline, const FGraphEventRef& CompletionHandle);
	static void TakeOverTicks(AActor* Actor);
	static void RunFullUpdate(AEnemyBase* Enemy, float DeltaTime, const FGraphEventRef& CompletionHandle, bool bParallelAnimation);
	void RemoveNow(AEnemyBase* Enemy);
	double Now() const;

	UPROPERTY(Transient)
	TArray<FEnemyTickTrackerEntry> EnemyTickTrackerList;

	bool bIsTicking = false;
	uint64 DeadlineDeferrals = 0;

	UPROPERTY(Transient)
	TArray<AEnemyBase*> PendingEnemyRemovals;

	// Classes stay loaded for the world's life, so their pointers are safe keys.
	TMap<const UClass*, FEnemyClassTickStats> ClassTickStats;

	TFunction<double()> Clock;
};
