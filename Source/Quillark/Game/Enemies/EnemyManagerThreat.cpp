// The enemy manager's threat figures: the biggest threat against the local player, the audio
// threat value and level, aggro counts per target and whether a boss fight runs.
#include "Game/Enemies/EnemyManager.h"

#include "Algo/IntroSort.h"
#include "CorvainGameplayStatics.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/Audio/AudioManager.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Enemies/CorvainEnemyPerceptionComponent.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyControllerBase.h"
#include "Game/Enemies/EnemyTweakables.h"
#include "Game/Player/PlayerCharacter.h"

namespace
{
// Every loop in this file that reads an enemy's state passes through this check first, because the
// helpers below dereference it unchecked.
bool IsLiveThreatEnemy(const AEnemyBase* Enemy)
{
	return IsValid(Enemy) && !Enemy->IsActorBeingDestroyed();
}

// Elapsed share of the phase, from 0 to 1: 0.3 s into 1.2 s is 0.25. A zero or negative duration
// gives 0, which avoids the division.
float ThreatPhaseProgress(const FEnemyAttackPhaseData& Data)
{
	return Data.Duration < 1e-8f ? 0.f : FMath::Clamp(Data.CurrentTime / Data.Duration, 0.f, 1.f);
}

// A player controlled on another machine is that machine's threat to show.
bool IsTargetOfThisMachine(const AActor* Target)
{
	const APlayerCharacter* Player = Cast<APlayerCharacter>(Target);
	// The cast also yields null for a missing or non-player target, and such enemies pass as
	// threats on this machine.
	return Player == nullptr || Player->IsLocallyControlled();
}

bool IsAggressiveThreat(const AEnemyBase* Enemy)
{
	// Relies on the declared order of EAggressionState: only states that come after EAS_Alert
	// count.
	return Enemy->GetAggressionState() > EAggressionState::EAS_Alert;
}

constexpr int32 InlineThreatClasses = 64;
}

// Collects the enemies preparing or carrying out an attack and picks the one whose phase ranks
// highest, then the one furthest through it. The phase data is copied, so the getters below report
// this moment until the next update.
void AEnemyManager::UpdateBiggestThreat()
{
	// Kept only for a pointer comparison in the loop, and never dereferenced, as the enemy may be
	// gone by now.
	const AEnemyBase* Previous = BiggestThreatEnemy;
	BiggestThreatEnemy = nullptr;
	BiggestThreatPhaseData.Phase = EAttackPhase::EAP_NotAttacking;
	BiggestThreatPhaseData.Duration = 0.f;
	BiggestThreatPhaseData.CurrentTime = 0.f;
	BiggestThreats.Reset();
	for (AEnemyBase* Enemy : Enemies)
	{
		if (!IsLiveThreatEnemy(Enemy) || !Enemy->IsVisibleAsThreat() || !IsTargetOfThisMachine(Enemy->GetCurrentTarget()))
		{
			continue;
		}
		const FEnemyAttackPhaseData& Data = Enemy->GetAttackPhaseData();
		const bool bPreparing = Data.Phase == EAttackPhase::EAP_Preparing && Data.Duration >= 0.f;
		// A negative duration rules out a new attacker, but the enemy that was already the biggest
		// threat keeps its place while it attacks.
		const bool bAttacking = Data.Phase == EAttackPhase::EAP_Attacking && (Data.Duration >= 0.f || Enemy == Previous);
		if (bPreparing || bAttacking)
		{
			BiggestThreats.Add(Enemy);
		}
	}
	if (BiggestThreats.IsEmpty())
	{
		return;
	}
	// Sorts a copy, so BiggestThreats keeps the order in which the enemies were found. Up to 16
	// entries need no heap allocation.
	TArray<AEnemyBase*, TInlineAllocator<16>> Sorted;
	for (AEnemyBase* Enemy : BiggestThreats)
	{
		Sorted.Add(Enemy);
	}
	Algo::IntroSort(Sorted, [](const AEnemyBase* A, const AEnemyBase* B) {
		const FEnemyAttackPhaseData& DataA = A->GetAttackPhaseData();
		const FEnemyAttackPhaseData& DataB = B->GetAttackPhaseData();
		if (DataA.Phase != DataB.Phase)
		{
			// The phase with the larger enum value comes first; progress decides only within the
			// same phase.
			return DataA.Phase > DataB.Phase;
		}
		return ThreatPhaseProgress(DataA) > ThreatPhaseProgress(DataB);
	});
	BiggestThreatEnemy = Sorted[0];
	BiggestThreatPhaseData = Sorted[0]->GetAttackPhaseData();
}

float AEnemyManager::GetBiggestThreatAttackPhasePercentage() const
{
	return ThreatPhaseProgress(BiggestThreatPhaseData);
}

// Never negative: a phase that has run past its duration reports 0, as does one without a
// duration.
float AEnemyManager::GetBiggestThreatAttackPhaseTimeLeft() const
{
	return BiggestThreatPhaseData.Duration > 1e-8f ? FMath::Max(BiggestThreatPhaseData.Duration - BiggestThreatPhaseData.CurrentTime, 0.f) : 0.f;
}

float AEnemyManager::GetBiggestThreatDodgeWindowLength() const
{
	// -1 means no override. Any other value, 0 included, replaces the tweakable lengths.
	if (BiggestThreatPhaseData.DodgeWindowLengthOverride != -1.f)
	{
		return BiggestThreatPhaseData.DodgeWindowLengthOverride;
	}
	return BiggestThreatPhaseData.Phase == EAttackPhase::EAP_Attacking ? EnemyTweakables::DodgeWindowCritical.Get() : EnemyTweakables::DodgeWindow.Get();
}

// Finds the settings whose listed class is the closest ancestor of the enemy's class, or that
// class itself. Returns null when no group matches. The pointer leads into
// EnemyAudioThreatSettings, so changing its groups requires clearing the cache.
const FEnemyAudioThreatSettingsEntry* AEnemyManager::GetEnemyAudioThreatSettingsForEnemy(const AEnemyBase* Enemy)
{
	UClass* EnemyClass = Enemy->GetClass();
	if (const FEnemyAudioThreatSettingsEntry* const* Cached = AudioThreatSettingsCache.Find(EnemyClass))
	{
		return *Cached;
	}
	const FEnemyAudioThreatSettingsEntry* Best = nullptr;
	int32 BestDepth = -1;
	for (const FEnemyAudioThreatSettingsGroup& Group : EnemyAudioThreatSettings.GroupThreatSettings)
	{
		for (const TSoftClassPtr<AEnemyBase>& Soft : Group.Enemies)
		{
			const UClass* Listed = Soft.Get();
			// Get does not load anything, and need not: an existing enemy has its class and all
			// parent classes loaded, so an unloaded entry cannot match.
			if (Listed == nullptr || !Listed->IsChildOf(AEnemyBase::StaticClass()) || !EnemyClass->IsChildOf(Listed))
			{
				continue;
			}
			// Depth of the listed class: the enemy's own class is the deepest match there is.
			int32 Depth = 0;
			for (const UClass* Walk = Listed; Walk != nullptr; Walk = Walk->GetSuperClass())
			{
				++Depth;
			}
			// Matches lie on one inheritance chain, so equal depth means the same class listed
			// twice, and the later listing wins.
			if (Depth >= BestDepth)
			{
				BestDepth = Depth;
				Best = &Group.Settings;
			}
		}
	}
	// A null result is cached too, which spares classes without settings the full search every
	// time.
	AudioThreatSettingsCache.Add(EnemyClass, Best);
	return Best;
}

// The figure for one enemy, without the per-class cap that GetCurrentAudioThreatValue applies.
float AEnemyManager::GetAudioThreatForEnemy(AEnemyBase* Enemy)
{
	if (!IsLiveThreatEnemy(Enemy) || !Enemy->GetHealthComponent()->IsAlive() || !IsAggressiveThreat(Enemy))
	{
		return 0.f;
	}
	const APlayerCharacter* Player = UCorvainGameplayStatics::GetLocalPlayerCharacter(this, 0);
	const FEnemyAudioThreatSettingsEntry* Settings = IsValid(Player) ? GetEnemyAudioThreatSettingsForEnemy(Enemy) : nullptr;
	return Settings != nullptr ? ComputeAudioThreat(Enemy, Player, *Settings) : 0.f;
}

float AEnemyManager::ComputeAudioThreat(const AEnemyBase* Enemy, const APlayerCharacter* Player, const FEnemyAudioThreatSettingsEntry& Settings) const
{
	if (!Enemy->IsVisibleAsThreat())
	{
		return 0.f;
	}
	float DistanceFactor = 1.f;
	// Distance matters only when both limits are positive and in order; otherwise the factor stays
	// 1, which also keeps the divisor above zero.
	if (Settings.MaxThreatDistance > 0.f && Settings.ZeroThreatDistance > 0.f && Settings.MaxThreatDistance < Settings.ZeroThreatDistance)
	{
		const float Distance = FVector::Dist(Enemy->GetActorLocation(), Player->GetActorLocation());
		// Falls linearly from 1 to 0 between the limits: with 1000 and 3000, an enemy 2000 away
		// gets 0.5.
		DistanceFactor = 1.f - FMath::Clamp((Distance - Settings.MaxThreatDistance) / (Settings.ZeroThreatDistance - Settings.MaxThreatDistance), 0.f, 1.f);
	}
	return AudioThreatSightFactor(Enemy, Player, Settings) * DistanceFactor * Settings.BaseThreatValuePerEnemy;
}

// Full threat unless perception knows the player and its TimeFirstSeen is -1; only then does the
// time since TimeLastSeen wear the factor down. A running forced aggro on the player also keeps it
// at 1.
float AEnemyManager::AudioThreatSightFactor(const AEnemyBase* Enemy, const APlayerCharacter* Player, const FEnemyAudioThreatSettingsEntry& Settings) const
{
	const AEnemyControllerBase* Controller = Enemy->GetEnemyController();
	const UCorvainEnemyPerceptionComponent* Perception = Controller != nullptr ? Controller->GetEnemyPerceptionComponent() : nullptr;
	if (Perception == nullptr || (Perception->GetForcedAggroTarget() == Player && Perception->GetForcedAggroTargetTimer() > 0.f))
	{
		return 1.f;
	}
	const FTargetInfo Info = Perception->GetInfoAboutTarget(Player);
	const UWorld* World = GetWorld();
	if (Info.Target.Get() != Player || Info.TimeFirstSeen != -1.f || World == nullptr)
	{
		return 1.f;
	}
	return LineOfSightDecayFactor(static_cast<float>(World->GetTimeSeconds()) - Info.TimeLastSeen, Settings.LineOfSightDecayStartTime, Settings.LineOfSightDecayEndTime);
}

// With a start of 2 s and an end of 6 s, 5 s out of sight gives 1 - 3/4 = 0.25.
float AEnemyManager::LineOfSightDecayFactor(float SecondsOutOfSight, float DecayStartTime, float DecayEndTime)
{
	// Written as a negated comparison so that a NaN time also yields 1.
	if (!(SecondsOutOfSight > DecayStartTime))
	{
		return 1.f;
	}
	const float Span = FMath::Max(DecayEndTime - DecayStartTime, 0.f);
	// When the end is not after the start, the factor drops straight to 0 and nothing is divided
	// by zero.
	return Span == 0.f ? 0.f : 1.f - FMath::Clamp((SecondsOutOfSight - DecayStartTime) / Span, 0.f, 1.f);
}

float AEnemyManager::GetCurrentAudioThreatValue()
{
	const APlayerCharacter* Player = UCorvainGameplayStatics::GetLocalPlayerCharacter(this, 0);
	if (!IsValid(Player) || Player->IsActorBeingDestroyed())
	{
		return 0.f;
	}
	// While the player falls faster than the threshold, the stored value is returned unchanged, so
	// the threat level holds during the fall.
	if (const AAudioManager* Audio = AAudioManager::Get(this); Audio != nullptr && Audio->PlayerFallVelocityThreshold > Player->GetVelocity().Z)
	{
		return CurrentAudioThreatValue;
	}
	// Running totals per enemy class (classes that share a settings group each have their own
	// cap); a class past the inline room still counts, in the heap.
	TArray<TPair<const UClass*, float>, TInlineAllocator<InlineThreatClasses>> Totals;
	float Sum = 0.f;
	for (AEnemyBase* Enemy : Enemies)
	{
		if (!IsLiveThreatEnemy(Enemy) || !IsAggressiveThreat(Enemy))
		{
			continue;
		}
		const FEnemyAudioThreatSettingsEntry* Settings = GetEnemyAudioThreatSettingsForEnemy(Enemy);
		if (Settings == nullptr)
		{
			continue;
		}
		const UClass* EnemyClass = Enemy->GetClass();
		TPair<const UClass*, float>* Total = Totals.FindByPredicate([EnemyClass](const auto& Entry) { return Entry.Key == EnemyClass; });
		if (Total == nullptr)
		{
			Total = &Totals.Emplace_GetRef(EnemyClass, 0.f);
		}
		// Adds only what still fits under the class's cap: with a cap of 10 and 8 already counted,
		// a threat of 5 adds 2.
		const float Added = FMath::Min(ComputeAudioThreat(Enemy, Player, *Settings), Settings->MaxTotalThreatFromEnemyType - Total->Value);
		Total->Value += Added;
		Sum += Added;
	}
	return Sum;
}

// Steps through the levels until neither threshold asks for a move, so one call can cross several.
// Listeners hear one broadcast with the first and last level. With an exit threshold below the
// enter threshold, values between the two keep the current level.
void AEnemyManager::UpdateAudioThreatLevel()
{
	const TArray<FEnemyAudioThreatLevel>& Levels = EnemyAudioThreatSettings.LevelSettings;
	const int32 NumLevels = Levels.Num();
	if (NumLevels == 0)
	{
		return;
	}
	const float Value = GetCurrentAudioThreatValue();
	CurrentAudioThreatValue = Value;
	const int32 OldLevel = CurrentAudioThreatLevel;
	// The stored level may lie outside the configured list, so it is clamped before it is used as
	// an index.
	int32 Level = FMath::Clamp(OldLevel, 0, NumLevels - 1);
	int32 Direction = 0;
	for (;;)
	{
		int32 Step = 0;
		if (Level >= 1 && Value < Levels[Level].ExitThreshold)
		{
			Step = -1;
		}
		else if (Level + 1 < NumLevels && Value >= Levels[Level + 1].EnterThreshold)
		{
			Step = 1;
		}
		// A reversal ends the walk, or overlapping thresholds would loop forever. If level 2 is
		// entered at 40 but left below 50, a value of 45 climbs from 1 to 2 and stops there.
		if (Step == 0 || (Direction != 0 && Step != Direction))
		{
			break;
		}
		Direction = Step;
		Level += Step;
	}
	if (Level != OldLevel)
	{
		CurrentAudioThreatLevel = Level;
		OnEnemyAudioThreatLevelChanged.Broadcast(OldLevel, Level);
	}
}

// Keeps EnemyAggroCounts as a running tally by moving one count from the old target to the new.
// This is separate from the per-frame tally, which is recounted from the registry.
void AEnemyManager::OnEnemyTargetChanged(AEnemyBase* Enemy, AActor* OldTarget, AActor* NewTarget)
{
	// Done before the early return, so even a call that leaves the running tally alone forces a
	// recount.
	MarkFrameAggroCountsStale();
	if (OldTarget == NewTarget || !IsValid(Enemy) || !Enemy->IsVisibleAsThreat())
	{
		return;
	}
	if (OldTarget != nullptr)
	{
		// The reference stays inside this block because adding the new target may move the map's
		// storage.
		int32& Count = EnemyAggroCounts.FindOrAdd(OldTarget);
		--Count;
		OnEnemyAggroCountChanged.Broadcast(OldTarget, Count);
	}
	if (NewTarget != nullptr)
	{
		IncrementAggroCount(NewTarget);
	}
}

// The first live boss found that is visible as a threat settles the answer by its health; later
// ones are not examined.
bool AEnemyManager::IsBossFightInProgress() const
{
	UClass* Boss = BossClass.Get();
	UWorld* World = GetWorld();
	if (Boss == nullptr || !Boss->IsChildOf(AEnemyBase::StaticClass()) || World == nullptr)
	{
		return false;
	}
	for (TActorIterator<AActor> It(World, Boss); It; ++It)
	{
		const AEnemyBase* Enemy = Cast<AEnemyBase>(*It);
		if (IsLiveThreatEnemy(Enemy) && Enemy->IsBoss() && Enemy->IsVisibleAsThreat())
		{
			return Enemy->GetHealthComponent()->IsAlive();
		}
	}
	return false;
}
