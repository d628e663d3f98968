// The soft damage cap: damage one player dealt within a window counts towards a cap, and the
// part of a new hit above it is scaled down. The history is kept per attacker.

#include "Game/Components/HealthComponent.h"

#include "Game/Enemies/EnemyTweakables.h"
#include "Game/Player/PlayerCharacter.h"
#include "Kismet/GameplayStatics.h"

namespace
{
	// Entries older than this may be folded together.
	constexpr float SoftCapFoldAge = 5.f;
	// Entries closer than this in time fold into one.
	constexpr float SoftCapFoldSpacing = 1.f;

	// A multiplier of 1 means no cap. EffectiveSoftCapValues fills the fields by position, so
	// their order must match its lists.
	struct FSoftCapValues
	{
		float Cap = 0.f;
		float Interval = 0.f;
		float Multiplier = 1.f;
	};

	FSoftCapValues EffectiveSoftCapValues(const FSoftDamageCapSettings& Settings)
	{
		if (Settings.bOverrideDefaultSettings)
		{
			return {Settings.DamageCap, Settings.TimeInterval, Settings.DamageMultiplierAboveCap};
		}
		return {EnemyTweakables::SoftDamageCapDamageCap.Get(), EnemyTweakables::SoftDamageCapTimeInterval.Get(),
			EnemyTweakables::SoftDamageCapDamageMultiplierAboveCap.Get()};
	}
}

// Covers the main settings only; the caps in AdditionalSoftDamageCapSettings are not reflected.
float UHealthComponent::GetSoftDamageCap() const
{
	return EffectiveSoftCapValues(SoftDamageCapSettings).Cap;
}

void UHealthComponent::SetSoftCappedDamageSources(TArray<FSoftDamageCapDamageSourceEntry> InSoftCappedDamageSources)
{
	SoftCappedDamageSources = MoveTemp(InSoftCappedDamageSources);
}

// An entry matches the exact class, not its subclasses. The first match decides, and it can exempt
// a source as well as include it.
bool UHealthComponent::ShouldDamageSourceBeSoftCapped(AActor* DamageSource) const
{
	if (!IsValid(DamageSource) || DamageSource->IsActorBeingDestroyed())
	{
		return bShouldSoftCapCountUndefinedDamageSources;
	}
	const UClass* SourceClass = DamageSource->GetClass();
	for (const FSoftDamageCapDamageSourceEntry& Entry : SoftCappedDamageSources)
	{
		if (Entry.DamageSource.Get() == SourceClass)
		{
			return Entry.bAcceptDamageFromSource;
		}
	}
	return bShouldSoftCapCountUndefinedDamageSources;
}

float UHealthComponent::ApplySoftDamageCap(const FSoftDamageCapSettings& Settings, float Damage, APlayerCharacter* Attacker)
{
	const FSoftCapValues Values = EffectiveSoftCapValues(Settings);
	if (Values.Multiplier == 1.f)
	{
		return Damage;
	}
	const float Recent = GetRecentDamage(Values.Interval, !Settings.bAllDamageContributesToCap, Attacker);
	// The part of the hit that still fits under the cap. With a cap of 100, 80 recent, a hit of 50
	// and a multiplier of 0.2, 20 fits and the other 30 becomes 6, so 26 is returned. Once the cap
	// is used up, the whole hit is scaled.
	const float Below = FMath::Min(FMath::Max(Values.Cap - Recent, 0.f), Damage);
	return (Damage - Below) * Values.Multiplier + Below;
}

// Each cap scales what the one before it left, and the caller gets the result through Damage.
// Uncapped hits are recorded too, because settings where all damage contributes count them.
void UHealthComponent::ApplySoftCapAndRecord(float& Damage, bool bCapped, APlayerCharacter* Attacker)
{
	if (bCapped || SoftDamageCapSettings.bAllDamageContributesToCap)
	{
		Damage = ApplySoftDamageCap(SoftDamageCapSettings, Damage, Attacker);
	}
	for (const FSoftDamageCapSettings& Settings : AdditionalSoftDamageCapSettings)
	{
		if (bCapped || Settings.bAllDamageContributesToCap)
		{
			Damage = ApplySoftDamageCap(Settings, Damage, Attacker);
		}
	}
	// Recorded after the caps so that a hit does not count towards itself. The scaled damage is
	// stored: a hit cut from 50 to 26 adds 26.
	FRecentDamageEntry Entry;
	Entry.Time = UGameplayStatics::GetTimeSeconds(this);
	Entry.Damage = Damage;
	Entry.bSoftCapped = bCapped;
	RecentDamageByAttacker.FindOrAdd(TWeakObjectPtr<APlayerCharacter>(Attacker)).Add(Entry);
}

void UHealthComponent::PruneRecentDamage(TArray<FRecentDamageEntry>& Entries, float Now) const
{
	float Keep = EffectiveSoftCapValues(SoftDamageCapSettings).Interval;
	for (const FSoftDamageCapSettings& Settings : AdditionalSoftDamageCapSettings)
	{
		Keep = FMath::Max(Keep, Settings.TimeInterval);
	}
	int32 Expired = 0;
	// Entries are appended in time order, so the expired ones sit at the front. With a Keep of 10
	// at time 100, an entry from 89 goes and one from 90 stays.
	while (Expired < Entries.Num() && Now - Entries[Expired].Time > Keep)
	{
		++Expired;
	}
	Entries.RemoveAt(0, Expired);
	for (int32 Index = 1; Index < Entries.Num();)
	{
		if (Now - Entries[Index].Time <= SoftCapFoldAge)
		{
			break;
		}
		FRecentDamageEntry& Into = Entries[Index - 1];
		int32 Folded = 0;
		// The folded entry keeps the earliest time: of 10.0, 10.4, 10.9 and 11.2, the first takes
		// in the next two and 11.2 stays apart. The flags must agree because GetRecentDamage
		// filters by them.
		while (Index + Folded < Entries.Num() && Entries[Index + Folded].Time - Into.Time < SoftCapFoldSpacing
			&& Entries[Index + Folded].bSoftCapped == Into.bSoftCapped)
		{
			Into.Damage += Entries[Index + Folded].Damage;
			++Folded;
		}
		Entries.RemoveAt(Index, Folded);
		Index += Folded > 0 ? 2 : 1;
	}
}

float UHealthComponent::GetRecentDamage(float InInterval, bool bOnlyIfApplyCapIsTrue, APlayerCharacter* Attacker)
{
	const float Now = UGameplayStatics::GetTimeSeconds(this);
	// Attackers that are gone can never be asked about again: their lists go with this prune.
	for (auto It = RecentDamageByAttacker.CreateIterator(); It; ++It)
	{
		if (!It.Key().IsValid())
		{
			It.RemoveCurrent();
		}
	}
	TArray<FRecentDamageEntry>& Entries = RecentDamageByAttacker.FindOrAdd(TWeakObjectPtr<APlayerCharacter>(Attacker));
	PruneRecentDamage(Entries, Now);
	float Sum = 0.f;
	for (const FRecentDamageEntry& Entry : Entries)
	{
		// Strictly younger than the interval, so with 10 seconds an entry exactly 10 old no longer
		// counts.
		if (Now - Entry.Time < InInterval && (!bOnlyIfApplyCapIsTrue || Entry.bSoftCapped))
		{
			Sum += Entry.Damage;
		}
	}
	return Sum;
}

// Counts stored entries without pruning, so expired ones may be included and folded hits count as
// one.
int32 UHealthComponent::GetRecentDamageEntryCount(const APlayerCharacter* Attacker) const
{
	const TArray<FRecentDamageEntry>* Entries = RecentDamageByAttacker.Find(TWeakObjectPtr<APlayerCharacter>(const_cast<APlayerCharacter*>(Attacker)));
	return Entries != nullptr ? Entries->Num() : 0;
}
