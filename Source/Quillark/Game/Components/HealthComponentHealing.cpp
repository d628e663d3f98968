// Healing and draining, the maximum health, invulnerability, the god modes, damage filters and
// modifiers, impact-type replacement and the low- and critical-health modes.

#include "Game/Components/HealthComponent.h"

#include "CorvainHelperLibrary.h"
#include "CorvainMultiplayerStatics.h"
#include "GameFramework/Actor.h"
#include "Game/Characters/CorvainCharacter.h"
#include "Game/Components/MetaModifierConnectionComponent.h"
#include "Game/Damage/CorvainDamageType.h"
#include "Game/Player/PlayerCharacter.h"
#include "Kismet/GameplayStatics.h"

namespace
{
	UClass* AsCorvainDamageTypeClass(TSubclassOf<UCorvainDamageType> DamageType)
	{
		UClass* Class = DamageType.Get();
		return Class != nullptr && Class->IsChildOf(UCorvainDamageType::StaticClass()) ? Class : nullptr;
	}

	bool HealthOwnerGone(const AActor* Owner)
	{
		return !IsValid(Owner) || Owner->IsActorBeingDestroyed();
	}
}

float UHealthComponent::ClampHealth(float Value) const
{
	// Halves round up, and rounding comes before the limits: 49.5 becomes 50 and -0.4 becomes 0.
	if (bIntegerHealth)
	{
		Value = FMath::FloorToFloat(Value + 0.5f);
	}
	return Value < 0.f ? 0.f : FMath::Min(Value, AdjustedMaxHealth);
}

float UHealthComponent::ClampMaxHealth(float Value) const
{
	Value = FMath::Max(Value, MinimumMaxHealth);
	// A MaximumMaxHealth of 0 or less means no upper limit. Otherwise it is applied last and wins
	// even over a larger minimum.
	return MaximumMaxHealth > 0.f ? FMath::Min(Value, MaximumMaxHealth) : Value;
}

void UHealthComponent::Heal(float Amount, bool bForce, bool bAllowRevive, EHealType HealType)
{
	AActor* Owner = GetOwner();
	if (HealthOwnerGone(Owner))
	{
		return;
	}
	// A client forwards the raw amount and the server runs this method again, so the heal
	// multiplier is applied once, on the server. An owner that is not replicated is healed
	// locally.
	if (Owner->GetIsReplicated() && !ComponentHasAuthority())
	{
		ServerApplyHeal(Amount, bForce, bAllowRevive, HealType);
		return;
	}
	if (!bIsAlive && !bAllowRevive)
	{
		return;
	}
	const float Old = Health;
	const float Multiplier = GetHealMultiplier();
	if (!bIsAlive)
	{
		bIsAlive = true;
	}
	SetHealth(Health + Amount * Multiplier);
	if (Health != Old)
	{
		// Reports the change that SetHealth left, not the amount asked for: if 90 ends at 100
		// after a heal of 30, listeners get 10.
		MulticastHealed(Health - Old, HealType, Old <= 0.f && Health > 0.f);
	}
}

void UHealthComponent::ServerApplyHeal_Implementation(float Amount, bool bForce, bool bAllowRevive, EHealType HealType)
{
	// A peer's heal must be a real, non-negative amount of a known kind. A client's never forces
	// or revives (those are the host's revive and death handling) and asks no more than a heal
	// source of its own allows.
	const bool bFromClient = IsOwnedByRemoteClient();
	// The finite check is needed because NaN compares false with everything and would pass both
	// amount tests.
	if (!FMath::IsFinite(Amount) || Amount < 0.f || !StaticEnum<EHealType>()->IsValidEnumValue(static_cast<int64>(HealType))
		|| (bFromClient && (bForce || bAllowRevive || !bIsAlive || Amount > GetMostClientHeal())))
	{
		UE_LOG_RATE_LIMITED(RefusedHealWarning, UGameplayStatics::GetRealTimeSeconds(this), LogTemp, TEXT("%s: refused a heal of %f"), *GetNameSafe(GetOwner()), Amount);
		return;
	}
	Heal(Amount, bForce, bAllowRevive, HealType);
}

void UHealthComponent::MulticastHealed_Implementation(float HealedAmount, EHealType HealType, bool bRevived)
{
	OnHealed.Broadcast(HealedAmount, HealType);
	if (bRevived)
	{
		OnRevive.Broadcast(this);
	}
}

float UHealthComponent::GetHealMultiplier() const
{
	const AActor* Owner = GetOwner();
	const UMetaModifierConnectionComponent* Connection = !HealthOwnerGone(Owner) ? Owner->FindComponentByClass<UMetaModifierConnectionComponent>() : nullptr;
	if (Connection == nullptr)
	{
		return 1.f;
	}
	const APlayerCharacter* Player = Cast<APlayerCharacter>(Owner);
	// Bonuses add up rather than multiply: modifiers of 1.2 and 1.5 with no further offset give
	// 1.7, not 1.8. Player is null for any other kind of owner.
	return 1.f + Connection->SumMetaModifierComponents([Player](const UMetaModifierComponent* Modifier) {
		return Modifier->HealMultiplier - 1.f + Modifier->ValueMultiplier.Evaluate(Player, EMetaModifierSituationType::Heal, true);
	});
}

// Goes straight to ModifyHealth; god mode stops it, but invulnerability is not asked about here.
// As in Heal, a client forwards the raw amount, so the type multiplier counts once.
void UHealthComponent::Drain(float Amount, TSubclassOf<UCorvainDamageType> DamageType)
{
	AActor* Owner = GetOwner();
	if (HealthOwnerGone(Owner) || bGodMode)
	{
		return;
	}
	if (Owner->GetIsReplicated() && !ComponentHasAuthority())
	{
		ServerApplyDrain(Amount, DamageType);
		return;
	}
	if (!bIsAlive)
	{
		return;
	}
	if (AsCorvainDamageTypeClass(DamageType) != nullptr)
	{
		Amount *= GetDamageTypeMultiplier(DamageType);
	}
	ModifyHealth(-Amount);
}

// Having no damage type is allowed and drains unscaled; a class that is set but is no
// UCorvainDamageType is refused.
void UHealthComponent::ServerApplyDrain_Implementation(float Amount, TSubclassOf<UCorvainDamageType> DamageType)
{
	// A negative drain would be a heal the peer may not ask for this way.
	if (!FMath::IsFinite(Amount) || Amount < 0.f || (DamageType.Get() != nullptr && AsCorvainDamageTypeClass(DamageType) == nullptr))
	{
		UE_LOG_RATE_LIMITED(RefusedDrainWarning, UGameplayStatics::GetRealTimeSeconds(this), LogTemp, TEXT("%s: refused a drain of %f"), *GetNameSafe(GetOwner()), Amount);
		return;
	}
	Drain(Amount, DamageType);
}

void UHealthComponent::MetaModifiersChanged(UMetaModifierConnectionComponent* ConnectionComp)
{
	AdjustMaxHealth();
}

// Rebuilds the effective maximum from MaxHealth and the connected modifiers each time, so a
// removed modifier needs no undo step. With MaxHealth 100, deltas of 25 and -10 and a
// MaximumMaxHealth of 110, the sum of 115 is cut to 110.
void UHealthComponent::AdjustMaxHealth()
{
	float Sum = MaxHealth;
	bCachedShouldDieFromNextDamage = false;
	bCachedActiveDamageAbsorbers = false;
	if (MetaModifierConnectionComponent != nullptr)
	{
		TArray<UMetaModifierComponent*> Modifiers;
		MetaModifierConnectionComponent->GetConnectedMetaModifiers(Modifiers);
		for (const UMetaModifierComponent* Modifier : Modifiers)
		{
			Sum += Modifier->MaxHealthDelta;
			bCachedShouldDieFromNextDamage |= Modifier->bDieFromNextDamage;
			bCachedActiveDamageAbsorbers |= Modifier->bAbsorbAllDamage;
		}
	}
	float NewMax = ClampMaxHealth(Sum);
	if (bIntegerHealth)
	{
		NewMax = FMath::FloorToFloat(NewMax + 0.5f);
	}
	if (NewMax != AdjustedMaxHealth)
	{
		AdjustedMaxHealth = NewMax;
		// Listeners run before the health is set again under the new maximum.
		OnMaxHealthChanged.Broadcast(this);
		UpdateLowHealthMode();
	}
	SetHealth(Health);
	// Needed even when the maximum is unchanged, because bCachedShouldDieFromNextDamage may have
	// flipped and can switch the modes by itself.
	UpdateLowHealthMode();
}

void UHealthComponent::SetMaxHealth(float NewMaxHealth)
{
	MaxHealth = ClampMaxHealth(NewMaxHealth);
	AdjustMaxHealth();
}

// The base is clamped at each step and what goes over is lost: with a limit of 100, 90 plus 20
// gives 100, and taking 20 off again gives 80.
void UHealthComponent::ModifyMaxHealth(float Amount)
{
	MaxHealth = ClampMaxHealth(MaxHealth + Amount);
	AdjustMaxHealth();
}

void UHealthComponent::ResetMaxHealth()
{
	MaxHealth = ClampMaxHealth(DefaultMaxHealth);
	AdjustMaxHealth();
}

// Also sets the health, to Value and not to the effective maximum: with modifiers worth 20, a
// Value of 100 aims at 100 of 120.
void UHealthComponent::ResetMaxHealth(float Value)
{
	MaxHealth = ClampMaxHealth(Value);
	AdjustMaxHealth();
	SetHealth(Value);
}

void UHealthComponent::RescaleMaxHealth(float HealthMultiplier)
{
	if (HealthMultiplier == 1.f)
	{
		return;
	}
	// Read before AdjustMaxHealth, which may change Health: halving 80 of 100 should ask for 40,
	// but 80 already cut to 50 would give 25. A living owner with no health counts as full.
	const float Current = Health <= 0.f && bIsAlive ? AdjustedMaxHealth : Health;
	MaxHealth = ClampMaxHealth(MaxHealth * HealthMultiplier);
	AdjustMaxHealth();
	SetHealth(Current * HealthMultiplier);
}

// Writes the effective maximum directly, without the limits and without touching MaxHealth or
// Health. The next AdjustMaxHealth computes it anew.
void UHealthComponent::SetAdjustedMaxHealth(float Value)
{
	if (bIntegerHealth)
	{
		Value = FMath::FloorToFloat(Value + 0.5f);
	}
	if (Value != AdjustedMaxHealth)
	{
		AdjustedMaxHealth = Value;
		OnMaxHealthChanged.Broadcast(this);
		UpdateLowHealthMode();
	}
}

bool UHealthComponent::IsMaxHealthAtMaximum() const
{
	return MaximumMaxHealth > 0.f && FMath::Abs(AdjustedMaxHealth - MaximumMaxHealth) <= 1e-8f;
}

// The first settings win; later ones are ignored unless overwriting is allowed. Health is lowered
// to the new maximum but not raised to it.
void UHealthComponent::ApplyHealthSettings(FEnemyHealthSettings HealthSettings, bool bAllowOverwrite)
{
	if (bHealthSettingsApplied && !bAllowOverwrite)
	{
		return;
	}
	MaxHealth = HealthSettings.MaxHealth;
	Health = FMath::Min(Health, MaxHealth);
	bCanBeStunned = HealthSettings.bCanBeStunned;
	StunSettings = HealthSettings.StunSettings;
	SoftDamageCapSettings = HealthSettings.SoftDamageCapSettings;
	bHealthSettingsApplied = true;
}

// Requests are counted so that overlapping callers do not end each other's protection: after two
// enables and one disable it still holds. Authority and client keep separate counts, and either
// one is enough for IsInvulnerable.
void UHealthComponent::RequestInvulnerabilityEnable()
{
	++(ComponentHasAuthority() ? InvulnerabilityRequests : ClientInvulnerabilityRequests);
}

void UHealthComponent::RequestInvulnerabilityDisable()
{
	int32& Requests = ComponentHasAuthority() ? InvulnerabilityRequests : ClientInvulnerabilityRequests;
	// Held at 0 so that a surplus disable does not swallow the next enable.
	Requests = FMath::Max(Requests - 1, 0);
}

void UHealthComponent::SetInvulnerabilityTime(float Seconds, int32 EventId)
{
	// A running time can be extended but not shortened. The negated comparison turns NaN away too.
	if (!ComponentHasAuthority() || !(Seconds > InvulnerabilityTime))
	{
		return;
	}
	if (InvulnerabilityTime <= 0.f)
	{
		InvulnerabilityTimeEventId = EventId;
	}
	InvulnerabilityTime = Seconds;
	SetComponentTickEnabled(true);
	OnInvulnerabilityStarted.Broadcast(Seconds);
}

bool UHealthComponent::IsInvulnerable(int32 EventId) const
{
	if (bGodMode || InvulnerabilityRequests > 0 || ClientInvulnerabilityRequests > 0)
	{
		return true;
	}
	// The event that opened the window still gets through: with id 7 stored, event 7 is not
	// blocked while event 8 is. Extending the time keeps the stored id, and negative ids are never
	// exempt.
	return InvulnerabilityTime > 0.f && !(EventId >= 0 && EventId == InvulnerabilityTimeEventId);
}

void UHealthComponent::ChangeGodMode(bool NewGodMode)
{
	if (ComponentHasAuthority())
	{
		bGodMode = NewGodMode;
	}
}

void UHealthComponent::ChangeDemigodMode(bool NewDemigodMode)
{
	if (ComponentHasAuthority())
	{
		bDemigodMode = NewDemigodMode;
	}
}

void UHealthComponent::ChangeDuoDemigodMode(bool NewDemigodMode)
{
	if (ComponentHasAuthority())
	{
		bDuoDemigodMode = NewDemigodMode;
	}
}

bool UHealthComponent::IsImmortal() const
{
	return bGodMode || bDemigodMode || IsImmortalFromDuoDemigodMode();
}

// Worked out anew on each call, so the protection ends without any reset once a second player is
// alive.
bool UHealthComponent::IsImmortalFromDuoDemigodMode() const
{
	if (!bDuoDemigodMode || !UCorvainMultiplayerStatics::IsMultiplayer(this))
	{
		return false;
	}
	TArray<APlayerCharacter*> Alive;
	UCorvainHelperLibrary::GetAllPlayersCharacter(this, true, Alive);
	return Alive.Num() == 1 && Alive[0] == GetOwner();
}

// Requests are not counted, unlike those for invulnerability: asking twice stores the class once,
// and one cancel removes it.
void UHealthComponent::RequestElementDamageMask(TSubclassOf<UCorvainDamageType> DamageType)
{
	if (ComponentHasAuthority())
	{
		RealtimeAcceptedDamageTypeClasses.AddUnique(AsCorvainDamageTypeClass(DamageType));
	}
}

void UHealthComponent::RequestCancelElementDamageMask(TSubclassOf<UCorvainDamageType> DamageType)
{
	if (ComponentHasAuthority())
	{
		RealtimeAcceptedDamageTypeClasses.Remove(AsCorvainDamageTypeClass(DamageType));
	}
}

void UHealthComponent::SetDamageTypeMultiplier(TSubclassOf<UCorvainDamageType> DamageType, float Multiplier)
{
	UClass* Class = AsCorvainDamageTypeClass(DamageType);
	// A multiplier of 1 is expressed by having no entry; the lookup then goes on to the ancestors
	// of the class.
	if (Multiplier == 1.f)
	{
		DamageTypeMultiplierClasses.Remove(Class);
		return;
	}
	DamageTypeMultiplierClasses.Add(Class, Multiplier);
}

// The nearest class with an entry wins and nothing is multiplied together: with 0.5 on a parent
// and 2 on its child, the child gets 2.
float UHealthComponent::GetDamageTypeMultiplier(TSubclassOf<UCorvainDamageType> DamageType) const
{
	const UClass* Class = AsCorvainDamageTypeClass(DamageType);
	for (; Class != nullptr; Class = Class->GetSuperClass())
	{
		if (const float* Found = DamageTypeMultiplierClasses.Find(const_cast<UClass*>(Class)))
		{
			return *Found;
		}
		if (Class == UCorvainDamageType::StaticClass())
		{
			break;
		}
	}
	return 1.f;
}

void UHealthComponent::AddDamageModifier(int32 Percent)
{
	DamageModifierPercent += Percent;
}

int32 UHealthComponent::GetDamageModifier() const
{
	const AActor* Owner = GetOwner();
	const UMetaModifierConnectionComponent* Connection = !HealthOwnerGone(Owner) ? Owner->FindComponentByClass<UMetaModifierConnectionComponent>() : nullptr;
	if (Connection == nullptr)
	{
		return DamageModifierPercent;
	}
	const APlayerCharacter* Player = Cast<APlayerCharacter>(Owner);
	const float Offsets = Connection->SumMetaModifierComponents([Player](const UMetaModifierComponent* Modifier) {
		return Modifier->ValueMultiplier.Evaluate(Player, EMetaModifierSituationType::ReceiveDamage, true);
	});
	// Offsets are fractions while the result is in percent: 10 with offsets of 0.25 gives 35.
	return DamageModifierPercent + FMath::RoundToInt(100.f * Offsets);
}

void UHealthComponent::SetImpactTypeReplacement(EDamageImpactType ToBeReplaced, EDamageImpactType ReplaceWith)
{
	ReplaceThisImpactType = ToBeReplaced;
	TargetImpactType = ReplaceWith;
}

UMetaModifierComponent* UHealthComponent::GetMetaModifierImpactTypeReplacer() const
{
	const UMetaModifierConnectionComponent* Connection =
		IsValid(CachedOwnerCharacter) ? CachedOwnerCharacter->FindComponentByClass<UMetaModifierConnectionComponent>() : nullptr;
	if (Connection == nullptr)
	{
		return nullptr;
	}
	TArray<UMetaModifierComponent*> Modifiers;
	Connection->GetConnectedMetaModifiers(Modifiers);
	UMetaModifierComponent* Replacer = nullptr;
	// There is no early exit, so the last matching modifier wins. One matches with a probability
	// above 0, or with both of its impact types set.
	for (UMetaModifierComponent* Modifier : Modifiers)
	{
		if (Modifier->ReplaceDamageImpactTypeProbability > 0.f
			|| (Modifier->ReplaceDamageImpactType != EDamageImpactType::None && Modifier->ReplaceDamageImpactTypeWith != EDamageImpactType::None))
		{
			Replacer = Modifier;
		}
	}
	return Replacer;
}

float UHealthComponent::GetMetaModifierImpactTypeReplacerProbability() const
{
	const UMetaModifierComponent* Replacer = GetMetaModifierImpactTypeReplacer();
	return Replacer != nullptr ? Replacer->ReplaceDamageImpactTypeProbability : 1.f;
}

bool UHealthComponent::UpdateLowHealthMode()
{
	const bool bTimedOut = MaxLowHealthDuration > 0.f && LowHealthTimer >= MaxLowHealthDuration;
	// Full health is not low by itself: with a maximum of 20 and a threshold of 25, 20 is not low
	// but 19 is. A MaxLowHealthDuration of 0 or less sets no time limit.
	const bool bLow = ((Health - LowHealthThreshold < 1e-4f && Health < AdjustedMaxHealth && bIsAlive) || bCachedShouldDieFromNextDamage) && !bTimedOut;
	if (bLow != bIsLowHealthActive)
	{
		bIsLowHealthActive = bLow;
		LowHealthTimer = 0.f;
		OnLowHealthModeChanged.Broadcast(this, bLow);
	}
	const bool bCritical = (Health <= CriticalHealthThreshold && Health < AdjustedMaxHealth && bIsAlive) || bCachedShouldDieFromNextDamage;
	if (bCritical != bIsCriticalHealthActive)
	{
		bIsCriticalHealthActive = bCritical;
		OnCriticalHealthModeChanged.Broadcast(this, bCritical);
	}
	if (bLow)
	{
		SetComponentTickEnabled(true);
	}
	return bLow;
}

// Looks at the numbers alone. Unlike UpdateLowHealthMode it ignores death, the time limit and the
// flag for dying from the next damage.
bool UHealthComponent::IsLowHealthRaw() const
{
	return Health - LowHealthThreshold < 1e-4f && Health < AdjustedMaxHealth;
}

bool UHealthComponent::IsCriticalHealthRaw() const
{
	return Health - CriticalHealthThreshold < 1e-4f && Health < AdjustedMaxHealth;
}
