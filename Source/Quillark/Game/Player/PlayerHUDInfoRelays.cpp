// The HUD event hub's health and revive relays.
#include "Game/Player/PlayerHUDInfo.h"

#include "ActorUtil.h"
#include "CorvainAnalytics.h"
#include "CorvainGameplayStatics.h"
#include "CorvainGameState.h"
#include "Game/Components/AdrenalineComponent.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/HookShotAbilityComponent.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/MetaModifierConnectionComponent.h"
#include "Game/Components/MultiplayerRankComponent.h"
#include "Game/Components/MultiplayerRewardsComponent.h"
#include "Game/Components/PocketsComponent.h"
#include "Game/Player/BasePlayerCharacter.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Player/ProgressManager.h"
#include "Game/Spawning/RoomOverseer.h"
#include "Game/Weapons/MeleeWeaponBase.h"
#include "Game/Weapons/PlayerGun.h"
#include "GameFramework/PlayerState.h"

namespace PlayerHUDInfoRelays
{
	// The health the HUD shows and the alarm modes it derives, read from a health component.
	struct FHealthReading
	{
		float Health = 0.f;
		float MaxHealth = 0.f;
		float DefaultMaxHealth = 0.f;
		// True when the adjusted maximum has reached the component's upper limit for maximum
		// health, not when health itself is full.
		bool bAtMaximum = false;
		bool bLow = false;
		bool bCritical = false;
	};

	// Health within 1e-4 above a threshold already counts as under it; full health never does.
	bool IsUnderThreshold(const UHealthComponent& HealthComponent, float Threshold)
	{
		// With a threshold of 25, health of 25.00005 counts as under it and 25.01 does not. The
		// second test covers a maximum at or below the threshold: with a maximum of 20 and a
		// threshold of 25, health of 20 raises no alarm, while 19 does.
		return HealthComponent.Health - Threshold < 1e-4f && HealthComponent.Health < HealthComponent.AdjustedMaxHealth;
	}

	// Takes a pointer so that the mode handlers can pass on what an event gave them. An invalid
	// component reads as not low, which makes those handlers end a mode that was on.
	bool IsLowHealth(const UHealthComponent* HealthComponent)
	{
		return IsValid(HealthComponent) && IsUnderThreshold(*HealthComponent, HealthComponent->LowHealthThreshold);
	}

	bool IsCriticalHealth(const UHealthComponent* HealthComponent)
	{
		// Judged on its own threshold, independently of the low test, so nothing here makes
		// critical imply low.
		return IsValid(HealthComponent) && IsUnderThreshold(*HealthComponent, HealthComponent->CriticalHealthThreshold);
	}

	// Takes a reference, so callers have to check the component first. Gathering all values in one
	// reading lets the target and partner handlers apply the same rules and compare old with new
	// before they store anything.
	FHealthReading ReadHealth(const UHealthComponent& HealthComponent)
	{
		FHealthReading Reading;
		Reading.Health = HealthComponent.Health;
		Reading.MaxHealth = HealthComponent.AdjustedMaxHealth;
		Reading.DefaultMaxHealth = HealthComponent.GetDefaultMaxHealth();
		// A limit of zero or less never reports the maximum as reached. Neighbouring floats around
		// 100 lie about 7.6e-6 apart, so at such sizes the tolerance amounts to equality: 150
		// against 150 is true, 149.9 against 150 is false.
		Reading.bAtMaximum = HealthComponent.MaximumMaxHealth > 0.f && FMath::Abs(HealthComponent.AdjustedMaxHealth - HealthComponent.MaximumMaxHealth) <= 1e-8f;
		Reading.bLow = IsLowHealth(&HealthComponent);
		Reading.bCritical = IsCriticalHealth(&HealthComponent);
		return Reading;
	}
}

using namespace PlayerHUDInfoRelays;

// ---- Health of the target

void UPlayerHUDInfo::HealthChanged(UHealthComponent* HealthComponent)
{
	// An invalid component leaves the last known values standing and sends nothing from here.
	if (!IsValid(HealthComponent))
	{
		return;
	}
	// The old modes and maximum have to be copied before the fields are overwritten, since the
	// events below depend on what changed.
	const bool bWasLow = bLowHealthMode;
	const bool bWasCritical = bCriticalHealthMode;
	const float PreviousMaxHealth = MaxHealth;
	const FHealthReading Reading = ReadHealth(*HealthComponent);
	// Every field is stored before the first broadcast, so a listener that reads the hub from
	// inside an event finds the complete new state and not a mix of old and new.
	Health = Reading.Health;
	MaxHealth = Reading.MaxHealth;
	DefaultMaxHealth = Reading.DefaultMaxHealth;
	IsMaxHealthAtMaximum = Reading.bAtMaximum;
	bLowHealthMode = Reading.bLow;
	bCriticalHealthMode = Reading.bCritical;
	// Mode events go out only when a mode flips. Further damage while health is already low sends
	// health numbers but no second alarm.
	if (bLowHealthMode != bWasLow)
	{
		OnLowHealthModeChanged.Broadcast(HealthComponent, bLowHealthMode);
	}
	if (bCriticalHealthMode != bWasCritical)
	{
		OnCriticalHealthModeChanged.Broadcast(HealthComponent, bCriticalHealthMode);
	}
	// Sent for each valid call, even when the numbers are the same as before.
	OnHealthChanged.Broadcast(Health, MaxHealth, IsMaxHealthAtMaximum);
	// A previous maximum of zero means no reading was held yet, so the first one is not announced
	// as a change here. Afterwards 100 to 120 sends true as the last argument, for a rise, and 120
	// to 100 sends false.
	if (PreviousMaxHealth > 0.f && MaxHealth != PreviousMaxHealth)
	{
		OnMaxHealthChanged.Broadcast(MaxHealth, IsMaxHealthAtMaximum, PreviousMaxHealth < MaxHealth);
	}
}

void UPlayerHUDInfo::MaxHealthChanged(UHealthComponent* HealthComponent)
{
	// Copied before the call, because HealthChanged overwrites MaxHealth and the comparison below
	// needs the earlier value.
	const float PreviousMaxHealth = MaxHealth;
	HealthChanged(HealthComponent);
	// A maximum-health event always reaches the widgets once.
	if (MaxHealth == PreviousMaxHealth)
	{
		// An unchanged maximum means HealthChanged sent no maximum event of its own, so the held
		// value is sent here, with false because nothing rose. An invalid component also ends up
		// here, as it leaves MaxHealth alone.
		OnMaxHealthChanged.Broadcast(MaxHealth, IsMaxHealthAtMaximum, false);
	}
}

void UPlayerHUDInfo::LowHealthModeChanged(UHealthComponent* HealthComponent, bool bIsLowHealth)
{
	// The mode is worked out from the component and not taken from the event's flag, so this
	// handler and HealthChanged judge by the same test. Whichever of them runs first stores the
	// mode and broadcasts; the other then finds no difference and stays silent.
	const bool bLow = IsLowHealth(HealthComponent);
	if (bLow != bLowHealthMode)
	{
		bLowHealthMode = bLow;
		OnLowHealthModeChanged.Broadcast(HealthComponent, bLow);
	}
}

void UPlayerHUDInfo::CriticalHealthModeChanged(UHealthComponent* HealthComponent, bool bIsCriticalHealth)
{
	// Works like the low health handler, with the critical threshold and its own stored flag.
	const bool bCritical = IsCriticalHealth(HealthComponent);
	if (bCritical != bCriticalHealthMode)
	{
		bCriticalHealthMode = bCritical;
		OnCriticalHealthModeChanged.Broadcast(HealthComponent, bCritical);
	}
}

void UPlayerHUDInfo::DamageTaken(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent)
{
	OnDamageTaken.Broadcast(DamageEvent);
	UMetaModifierComponent* Source = Cast<UMetaModifierComponent>(DamageEvent.DamageSourceComponent.Get());
	// Only damage that a meta-modifier deals with the damaged actor as its own instigator counts
	// as modifier damage. A hit from someone else's modifier sends just the general damage event.
	if (IsValid(Source) && DamageEvent.DamageInstigatorActor.Get() == DamagedActor)
	{
		OnReceivedMetaModDamage.Broadcast(Source);
	}
}

void UPlayerHUDInfo::Death(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent)
{
	// The component may be null when the target is gone, so listeners to the two mode events have
	// to cope with a null component.
	UHealthComponent* HealthComponent = IsValid(Target) ? Target->GetHealthComponent() : nullptr;
	// Death forces both alarms on without consulting the thresholds, and broadcasts even if they
	// were already on. The next valid HealthChanged works the modes out again, so a revive with
	// enough health switches them off there.
	bLowHealthMode = true;
	bCriticalHealthMode = true;
	OnLowHealthModeChanged.Broadcast(HealthComponent, true);
	OnCriticalHealthModeChanged.Broadcast(HealthComponent, true);
}

void UPlayerHUDInfo::ReviveStarted()
{
	OnPlayerReviveStarted.Broadcast();
}

void UPlayerHUDInfo::ReviveCompleted()
{
	OnPlayerRevived.Broadcast();
}

// ---- Health of the partner

void UPlayerHUDInfo::RemoteHealthChanged(UHealthComponent* HealthComponent)
{
	if (!IsValid(HealthComponent))
	{
		return;
	}
	// Same order as for the target: copy the old state, store the whole reading, then send the
	// modes, the health and last the maximum.
	const bool bWasLow = bRemoteLowHealthMode;
	const bool bWasCritical = bRemoteCriticalHealthMode;
	const float PreviousMaxHealth = RemoteMaxHealth;
	const FHealthReading Reading = ReadHealth(*HealthComponent);
	RemoteHealth = Reading.Health;
	RemoteMaxHealth = Reading.MaxHealth;
	RemoteDefaultMaxHealth = Reading.DefaultMaxHealth;
	bRemoteIsMaxHealthAtMaximum = Reading.bAtMaximum;
	bRemoteLowHealthMode = Reading.bLow;
	bRemoteCriticalHealthMode = Reading.bCritical;
	if (bRemoteLowHealthMode != bWasLow)
	{
		OnRemoteLowHealthModeChanged.Broadcast(HealthComponent, bRemoteLowHealthMode);
	}
	if (bRemoteCriticalHealthMode != bWasCritical)
	{
		OnRemoteCriticalHealthModeChanged.Broadcast(HealthComponent, bRemoteCriticalHealthMode);
	}
	OnRemoteHealthChanged.Broadcast(RemoteHealth, RemoteMaxHealth, bRemoteIsMaxHealthAtMaximum);
	// The partner's maximum is announced whenever it moved, also from nothing.
	if (RemoteMaxHealth != PreviousMaxHealth)
	{
		// Unlike the target's version, a first reading counts as a change: 0 to 100 is sent with
		// true as the last argument.
		OnRemoteMaxHealthChanged.Broadcast(RemoteMaxHealth, bRemoteIsMaxHealthAtMaximum, PreviousMaxHealth < RemoteMaxHealth);
	}
}

void UPlayerHUDInfo::RemoteMaxHealthChanged(UHealthComponent* HealthComponent)
{
	const float PreviousMaxHealth = RemoteMaxHealth;
	RemoteHealthChanged(HealthComponent);
	// RemoteHealthChanged announces any maximum that moved, so this branch only covers the one
	// that did not. Together they send one maximum event per call.
	if (RemoteMaxHealth == PreviousMaxHealth)
	{
		OnRemoteMaxHealthChanged.Broadcast(RemoteMaxHealth, bRemoteIsMaxHealthAtMaximum, false);
	}
}

void UPlayerHUDInfo::RemoteLowHealthModeChanged(UHealthComponent* HealthComponent, bool bIsLowHealth)
{
	// Worked out afresh from the component, so that this event and RemoteHealthChanged do not
	// announce the same flip twice.
	const bool bLow = IsLowHealth(HealthComponent);
	if (bLow != bRemoteLowHealthMode)
	{
		bRemoteLowHealthMode = bLow;
		OnRemoteLowHealthModeChanged.Broadcast(HealthComponent, bLow);
	}
}

void UPlayerHUDInfo::RemoteCriticalHealthModeChanged(UHealthComponent* HealthComponent, bool bIsCriticalHealth)
{
	const bool bCritical = IsCriticalHealth(HealthComponent);
	if (bCritical != bRemoteCriticalHealthMode)
	{
		bRemoteCriticalHealthMode = bCritical;
		OnRemoteCriticalHealthModeChanged.Broadcast(HealthComponent, bCritical);
	}
}

void UPlayerHUDInfo::RemoteDeath(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent)
{
	// The component comes from the partner the hub holds, not from the damaged actor in the event,
	// and is null once that partner is gone.
	UHealthComponent* HealthComponent = IsValid(RemoteTarget) ? RemoteTarget->GetHealthComponent() : nullptr;
	bRemoteLowHealthMode = true;
	bRemoteCriticalHealthMode = true;
	OnRemoteLowHealthModeChanged.Broadcast(HealthComponent, true);
	OnRemoteCriticalHealthModeChanged.Broadcast(HealthComponent, true);
}

void UPlayerHUDInfo::RemotePlayerNameReplicated(ABasePlayerCharacter* PlayerCharacter)
{
	// A name that is still empty is held back, so widgets are never told to show a blank partner
	// name.
	if (IsValid(PlayerCharacter) && !PlayerCharacter->GetDisplayName().IsEmpty())
	{
		OnRemotePlayerNameChanged.Broadcast(PlayerCharacter->GetDisplayName());
	}
}

// ---- Weapons

void UPlayerHUDInfo::MainWeaponChanged(APlayerGun* NewWeapon, APlayerGun* OldWeapon)
{
	// Sent before the early return, so widgets hear about a repeated announcement of the same gun
	// even though its bindings stay as they are.
	OnMainWeaponChanged.Broadcast(NewWeapon, OldWeapon);
	// Both conditions are needed. The same gun as new and old but not yet bound goes on to be
	// linked, so a first binding can be made by passing one gun twice.
	if (NewWeapon == OldWeapon && BoundMainWeapon.Get() == NewWeapon)
	{
		return;
	}
	// The bindings leave the gun they were made on, which may be neither argument when a source
	// skipped an event (a destroyed gun replaced on a client).
	LinkMainWeapon(BoundMainWeapon.Get(), ELink::Unbind);
	LinkMainWeapon(OldWeapon, ELink::Unbind);
	// Cleared before the new gun is checked, so that ending up without a gun does not leave the
	// old one recorded as bound.
	BoundMainWeapon.Reset();
	if (!IsValid(NewWeapon))
	{
		// Without a gun there is no clip to report, so listeners get a null gun and zeros instead
		// of keeping the last gun's numbers.
		OnMainWeaponClipStatusChanged.Broadcast(nullptr, 0.f, 0.f);
		return;
	}
	LinkMainWeapon(NewWeapon, ELink::Bind);
	BoundMainWeapon = NewWeapon;
	// Sends the new gun's current clip at once, so the display need not wait for the gun's next
	// clip event.
	OnMainWeaponClipStatusChanged.Broadcast(NewWeapon, NewWeapon->GetClipDisplayNumber(), NewWeapon->GetClipDisplayPercentage());
	// Trait analytics are sent only when a gun replaces another valid gun that is no super weapon.
	// A first gun with nothing before it, or a return from a super weapon, sends none.
	if (IsValid(OldWeapon) && OldWeapon->GetWeaponCategory() != EWeaponCategory::SuperWeapon)
	{
		NewWeapon->SendTraitSetupAnalytics();
	}
}

void UPlayerHUDInfo::MeleeWeaponChanged(AMeleeWeaponBase* NewWeapon, AMeleeWeaponBase* OldWeapon)
{
	OnMeleeWeaponChanged.Broadcast(NewWeapon, OldWeapon);
	// Follows the same rebinding rule as the main weapon: a repeated, already bound weapon is
	// announced but not linked again.
	if (NewWeapon == OldWeapon && BoundMeleeWeapon.Get() == NewWeapon)
	{
		return;
	}
	LinkMeleeWeapon(BoundMeleeWeapon.Get(), ELink::Unbind);
	LinkMeleeWeapon(OldWeapon, ELink::Unbind);
	BoundMeleeWeapon.Reset();
	if (IsValid(NewWeapon))
	{
		LinkMeleeWeapon(NewWeapon, ELink::Bind);
		BoundMeleeWeapon = NewWeapon;
	}
}

// Passes the weapon as both new and old, which tells widgets to refresh what they show of it. It
// broadcasts directly instead of calling the change handlers, so bindings, clip events and
// analytics are not touched.
void UPlayerHUDInfo::BroadcastWeaponChanged(APlayerWeapon* Weapon)
{
	if (Weapon == nullptr)
	{
		return;
	}
	switch (Weapon->GetWeaponCategory())
	{
		case EWeaponCategory::MeleeWeapon:
		{
			AMeleeWeaponBase* Melee = Cast<AMeleeWeaponBase>(Weapon);
			OnMeleeWeaponChanged.Broadcast(Melee, Melee);
			break;
		}
		case EWeaponCategory::MainWeapon:
		// Super weapons share the main weapon's event, while categories not listed here are
		// ignored.
		case EWeaponCategory::SuperWeapon:
		{
			APlayerGun* Gun = Cast<APlayerGun>(Weapon);
			OnMainWeaponChanged.Broadcast(Gun, Gun);
			break;
		}
		default:
			break;
	}
}

void UPlayerHUDInfo::WeaponUpgraded(APlayerWeapon* Weapon)
{
	BroadcastWeaponChanged(Weapon);
}

void UPlayerHUDInfo::HandleWeaponUpgradeRemoved(APlayerWeapon* Weapon)
{
	BroadcastWeaponChanged(Weapon);
}

void UPlayerHUDInfo::WeaponTraitsReplicated(APlayerGun* Weapon)
{
	const APlayerCharacter* Player = GetTargetPlayerCharacter();
	// Traits can arrive for a gun the target is not holding; only those of the current gun are
	// passed on.
	if (Player != nullptr && Weapon != nullptr && Player->CurrentGun == Weapon)
	{
		OnMainWeaponTraitsReplicated.Broadcast(Weapon);
	}
}

void UPlayerHUDInfo::MeleeWeaponClipStatusChanged(APlayerWeapon* Weapon, float BulletsInClip, float ClipPercent)
{
	// The melee weapon's clip percentage serves as its cooldown for the HUD; the bullet count is
	// not passed on.
	OnMeleeCooldownChanged.Broadcast(ClipPercent);
}

void UPlayerHUDInfo::MainWeaponReloadMinigameSuccess()
{
	OnMainWeaponReloadMinigameDone.Broadcast(true);
}

void UPlayerHUDInfo::MainWeaponReloadMinigameFail()
{
	OnMainWeaponReloadMinigameDone.Broadcast(false);
}

// ---- Curses, clarity, adrenaline, proximity

void UPlayerHUDInfo::ArtefactCollected(FName CodeName)
{
	const bool bIsCurse = UCorvainGameplayStatics::IsCurse(CodeName);
	OnArtefactCollected.Broadcast(CodeName, bIsCurse);
	// Every artefact is announced, but only a curse goes on to change the curse state and be
	// recorded.
	if (!bIsCurse)
	{
		return;
	}
	OnCurseStateChanged.Broadcast(true);
	// Only the machine that controls the character reports it, so one curse in co-op is not
	// recorded by each machine that has this character.
	if (IsValid(Target) && Target->IsLocallyControlled())
	{
		SendAnalyticsEvent(TEXT("suit_malfunction_begin"), TEXT("codename"), CodeName);
	}
}

void UPlayerHUDInfo::CurseLifted(FName CodeName, bool bStillCursed)
{
	OnCurseLifted.Broadcast(CodeName);
	// Lifting one curse of several keeps the state true; it turns false only when the caller says
	// none is left.
	OnCurseStateChanged.Broadcast(bStillCursed);
	if (IsValid(Target) && Target->IsLocallyControlled())
	{
		SendAnalyticsEvent(TEXT("suit_malfunction_end"), TEXT("codename"), CodeName);
	}
}

// The incoming order is change, then total, while the event sends total first and change second.
void UPlayerHUDInfo::ClarityChanged(float Delta, float Total)
{
	// Truncated toward zero: −2.7 shows as −2.
	OnClarityAmountChanged.Broadcast(static_cast<int32>(Total), static_cast<int32>(Delta));
}

void UPlayerHUDInfo::EnemyKilledTowardsAdrenaline(int32 NewEnemiesKilledCount)
{
	const APlayerCharacter* Player = GetTargetPlayerCharacter();
	if (Player != nullptr)
	{
		OnEnemyKilledTowardsAdrenaline.Broadcast(Player->AdrenalineComponent);
	}
}

void UPlayerHUDInfo::AdrenalineReset()
{
	const APlayerCharacter* Player = GetTargetPlayerCharacter();
	if (Player != nullptr)
	{
		OnAdrenalineReset.Broadcast();
	}
}

void UPlayerHUDInfo::AdrenalineLevelChanged(int32 OldLevel, int32 NewLevel)
{
	const APlayerCharacter* Player = GetTargetPlayerCharacter();
	// Goes out even without a player character, with a null component, whereas the kill and reset
	// events above are dropped in that case.
	OnAdrenalineLevelChanged.Broadcast(NewLevel, Player != nullptr ? Player->AdrenalineComponent : nullptr);
}

void UPlayerHUDInfo::HookShotStart(UHookShotAbilityComponent* HookShotComponent, int32 HookShotLevel)
{
	OnHookShotStart.Broadcast(IsValid(HookShotComponent) ? HookShotComponent->GetActiveHookShotTargetComponent() : nullptr);
}

void UPlayerHUDInfo::ProximityEnter(const FPOIProximityParams& Params)
{
	if (Params.bShowHealth)
	{
		OnShowHealth.Broadcast();
	}
}

void UPlayerHUDInfo::ProximityExit(const FPOIProximityParams& Params)
{
	if (Params.bShowHealth)
	{
		OnHideHealth.Broadcast();
	}
}

void UPlayerHUDInfo::HandleGameplayTagChanged(const FGameplayTag Tag, int32 NewCount)
{
	OnGameplayTagChanged.Broadcast(Tag, NewCount);
}

void UPlayerHUDInfo::HandleAbilityLevelChanged(TSubclassOf<UGameplayAbility> AbilityClass, int32 NewLevel)
{
	OnGameplayAbilityLevelChanged.Broadcast(AbilityClass, NewLevel);
}

// ---- Rooms

void UPlayerHUDInfo::PlayerRoomChanged(APlayerState* PlayerState, int32 NewRoomIndex, int32 OldRoomIndex)
{
	bool bRoomCleared = false;
	if (IsValid(PlayerState))
	{
		const ACorvainCharacter* Pawn = Cast<ACorvainCharacter>(PlayerState->GetPawn());
		const ACorvainGameState* GameState = ACorvainGameState::Get(this);
		const UProgressManager* Progress = GameState != nullptr ? GameState->GetProgressManager() : nullptr;
		// Only the target's own pawn can report a cleared room; a partner's room change is still
		// sent, but with false. The null test on the pawn keeps a missing pawn from matching a
		// missing target.
		bRoomCleared = Pawn != nullptr && Pawn == Target && Progress != nullptr && Progress->ClearedRooms.Contains(NewRoomIndex);
	}
	OnPlayerRoomChanged.Broadcast(NewRoomIndex, bRoomCleared);
}

void UPlayerHUDInfo::RoomCleared(int32 RoomIndex)
{
	// Without a target the room is -1, so clearing a room numbered 0 or higher sends nothing.
	const int32 TargetRoom = IsValid(Target) ? ARoomOverseer::GetActorRoomIndex(Target, -1) : -1;
	if (RoomIndex == TargetRoom)
	{
		OnRoomCleared.Broadcast();
	}
}

// ---- Meta-modifiers

void UPlayerHUDInfo::MetaModifierConnectionAdded(UMetaModifierConnectionComponent* ConnectionComp, UMetaModifierBaseComponent* MetaModifier)
{
	OnMetaModifierConnectionAdded.Broadcast(ConnectionComp, MetaModifier);
	// Totals are counted again from the whole list of connected modifiers, not adjusted by the one
	// that arrived, so a missed or repeated event cannot make them drift.
	UpdateExtraLives();
	UpdateProficiencyGain();
	UMetaModifierComponent* Modifier = Cast<UMetaModifierComponent>(MetaModifier);
	if (Modifier != nullptr && Modifier->bHealthRegenActive)
	{
		UpdateHealthRegenSource(Modifier, true);
	}
}

void UPlayerHUDInfo::MetaModifierConnectionRemoved(UMetaModifierConnectionComponent* ConnectionComp, UMetaModifierBaseComponent* MetaModifier)
{
	OnMetaModifierConnectionRemoved.Broadcast(ConnectionComp, MetaModifier);
	UpdateExtraLives();
	UpdateProficiencyGain();
	UMetaModifierComponent* Modifier = Cast<UMetaModifierComponent>(MetaModifier);
	// Asks whether the modifier was recorded as a source, not whether its regeneration is active,
	// because that flag may have changed since it was added.
	if (Modifier != nullptr && HealthRegenSources.Contains(Modifier))
	{
		UpdateHealthRegenSource(Modifier, false);
	}
}

void UPlayerHUDInfo::MetaModifierConnectionChanged(UMetaModifierConnectionComponent* ConnectionComp, UMetaModifierBaseComponent* MetaModifier)
{
	OnMetaModifierConnectionChanged.Broadcast(ConnectionComp, MetaModifier);
	UpdateExtraLives();
	UpdateProficiencyGain();
}

void UPlayerHUDInfo::UpdateExtraLives()
{
	const UMetaModifierConnectionComponent* Connection = IsValid(Target) ? Target->GetMetaModifierConnection() : nullptr;
	// A connection that is going away is not counted, so the last known number stays instead of
	// dropping as the connection is torn down.
	if (!IsValid(Connection) || Connection->IsBeingDestroyed())
	{
		return;
	}
	int32 ExtraLives = 0;
	for (const UMetaModifierBaseComponent* Connected : Connection->ConnectedMetaModifiers)
	{
		const UMetaModifierComponent* Modifier = Cast<UMetaModifierComponent>(Connected);
		// Modifiers of other types add nothing: 1 and 2 extra lives plus an unrelated component
		// give 3. If 3 was already stored, no event follows.
		ExtraLives += IsValid(Modifier) ? Modifier->ExtraLives : 0;
	}
	if (ExtraLives != CachedExtraLives)
	{
		CachedExtraLives = ExtraLives;
		OnExtraLivesChanged.Broadcast(ExtraLives);
	}
}

void UPlayerHUDInfo::UpdateProficiencyGain()
{
	const UMetaModifierConnectionComponent* Connection = IsValid(Target) ? Target->GetMetaModifierConnection() : nullptr;
	if (!IsValid(Connection) || Connection->IsBeingDestroyed())
	{
		return;
	}
	bool bHalted = false;
	for (const UMetaModifierBaseComponent* Connected : Connection->ConnectedMetaModifiers)
	{
		const UMetaModifierComponent* Modifier = Cast<UMetaModifierComponent>(Connected);
		// One halting modifier is enough to stop the gain, however many others are connected.
		bHalted |= IsValid(Modifier) && Modifier->bProficiencyGainHalted;
	}
	if (bHalted != bCachedProficiencyGainHalted)
	{
		bCachedProficiencyGainHalted = bHalted;
		// The stored flag says halted, while the event says whether gain is running, hence the
		// negation.
		OnProficiencyGainChanged.Broadcast(!bHalted);
	}
}

void UPlayerHUDInfo::UpdateHealthRegenSource(UMetaModifierComponent* Modifier, bool bAdd)
{
	// Taken before dead entries are removed, so it reflects what widgets were last told. If the
	// only source died unannounced, they still show regeneration: a new source then needs no
	// second true, and removing one still sends the false they are waiting for.
	const bool bWasEmpty = HealthRegenSources.Num() == 0;
	HealthRegenSources.RemoveAll([](const TWeakObjectPtr<UMetaModifierComponent>& Source) { return !Source.IsValid(); });
	if (bAdd)
	{
		// Adding a source twice keeps one entry, so a single removal is enough to end it.
		HealthRegenSources.AddUnique(Modifier);
		if (bWasEmpty)
		{
			OnHealthRegenStateChanged.Broadcast(true);
		}
		return;
	}
	HealthRegenSources.Remove(Modifier);
	if (!bWasEmpty && HealthRegenSources.Num() == 0)
	{
		OnHealthRegenStateChanged.Broadcast(false);
	}
}

void UPlayerHUDInfo::RemoteMetaModifierConnectionAdded(UMetaModifierConnectionComponent* ConnectionComp, UMetaModifierBaseComponent* MetaModifier)
{
	UpdateRemoteCurseCount(ConnectionComp);
}

void UPlayerHUDInfo::RemoteMetaModifierConnectionRemoved(UMetaModifierConnectionComponent* ConnectionComp, UMetaModifierBaseComponent* MetaModifier)
{
	UpdateRemoteCurseCount(ConnectionComp);
}

void UPlayerHUDInfo::UpdateRemoteCurseCount(UMetaModifierConnectionComponent* ConnectionComp)
{
	if (!IsValid(ConnectionComp))
	{
		return;
	}
	int32 CurseCount = 0;
	for (const UMetaModifierBaseComponent* Connected : ConnectionComp->ConnectedMetaModifiers)
	{
		// The conditions bind tighter than the choice, so a valid modifier whose code name is a
		// curse adds 1 and anything else adds 0. Three connected modifiers with two curses among
		// them give 2.
		CurseCount += IsValid(Connected) && UCorvainGameplayStatics::IsCurse(Connected->CodeName) ? 1 : 0;
	}
	if (CurseCount != RemoteCurseCount)
	{
		RemoteCurseCount = CurseCount;
		OnRemoteCurseStatusChanged.Broadcast(CurseCount);
	}
}

// ---- Co-op rank and rewards

void UPlayerHUDInfo::MultiplayerRankChanged(const UMultiplayerRankComponent* MultiplayerRankComponent)
{
	if (IsValid(MultiplayerRankComponent))
	{
		// The rank is derived from the points each time, and the second argument tells widgets
		// that the highest rank is reached.
		const int32 Rank = MultiplayerRankComponent->GetRankForPoints(MultiplayerRankComponent->RankPoints);
		OnMultiplayerRankChanged.Broadcast(Rank, Rank >= MultiplayerRankComponent->MaxRank);
	}
}

void UPlayerHUDInfo::MultiplayerRankProgress(const UMultiplayerRankComponent* MultiplayerRankComponent)
{
	if (!IsValid(MultiplayerRankComponent))
	{
		return;
	}
	const int32 Rank = MultiplayerRankComponent->GetRankForPoints(MultiplayerRankComponent->RankPoints);
	const int32 RankStart = MultiplayerRankComponent->GetPointsNeededForRank(Rank);
	// Both numbers are counted from the start of the current rank. If that rank starts at 300
	// points and the next at 500, then 350 points are sent as 50 of 200.
	OnMultiplayerRankProgress.Broadcast(MultiplayerRankComponent->RankPoints - RankStart, MultiplayerRankComponent->GetPointsNeededForRank(Rank + 1) - RankStart);
}

void UPlayerHUDInfo::RemoteMultiplayerRankChanged(const UMultiplayerRankComponent* MultiplayerRankComponent)
{
	if (IsValid(MultiplayerRankComponent))
	{
		const int32 Rank = MultiplayerRankComponent->GetRankForPoints(MultiplayerRankComponent->RankPoints);
		OnRemoteMultiplayerRankChanged.Broadcast(Rank, Rank >= MultiplayerRankComponent->MaxRank);
	}
}

void UPlayerHUDInfo::RemoteMultiplayerRankProgress(const UMultiplayerRankComponent* MultiplayerRankComponent)
{
	if (!IsValid(MultiplayerRankComponent))
	{
		return;
	}
	const int32 Rank = MultiplayerRankComponent->GetRankForPoints(MultiplayerRankComponent->RankPoints);
	const int32 RankStart = MultiplayerRankComponent->GetPointsNeededForRank(Rank);
	// Same measure as for the local player, sent on the partner's own event.
	OnRemoteMultiplayerRankProgress.Broadcast(MultiplayerRankComponent->RankPoints - RankStart, MultiplayerRankComponent->GetPointsNeededForRank(Rank + 1) - RankStart);
}

void UPlayerHUDInfo::MultiplayerRewardsTierChanged(const UMultiplayerRewardsComponent* MultiplayerRewardsComponent)
{
	if (IsValid(MultiplayerRewardsComponent))
	{
		OnMultiplayerRewardsTierChanged.Broadcast(MultiplayerRewardsComponent->Tier);
	}
}

void UPlayerHUDInfo::MultiplayerRewardsProgress(const UMultiplayerRewardsComponent* MultiplayerRewardsComponent)
{
	if (IsValid(MultiplayerRewardsComponent))
	{
		// Progress and tier size go out as the component holds them, with no starting point
		// subtracted as there is for ranks.
		OnMultiplayerRewardsProgress.Broadcast(MultiplayerRewardsComponent->Progress, MultiplayerRewardsComponent->PointsPerTier);
	}
}
