// The HUD event hub's run event relays: secrets, lockdowns, elites and lock-on.
#include "Game/Player/PlayerHUDInfo.h"

#include "Game/Components/PocketsComponent.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Pickups/CollectibleBase.h"
#include "Game/Weapons/PlayerWeapon.h"
#include "ZRNInventoryComponent.h"

// The relays that pass their event on as it came (a few drop an argument the widgets need not
// see); the relays with logic are in PlayerHUDInfoRelays.cpp.

void UPlayerHUDInfo::SecretAreaFound()
{
	// Broadcast calls the bound handlers before it returns and does nothing when none are bound,
	// so a slow handler holds up the game code that called the relay.
	OnSecretAreaFound.Broadcast();
}

void UPlayerHUDInfo::GameplayStarted()
{
	OnGameplayStarted.Broadcast();
}

void UPlayerHUDInfo::HandleRoomLockdownChanged(int32 RoomIndex, bool bLocked, UObject* Source)
{
	// Locking and unlocking both come through here; the room index and the source are forwarded
	// unchecked.
	OnRoomLockdownChanged.Broadcast(RoomIndex, bLocked, Source);
}

void UPlayerHUDInfo::EliteEnemyAggroed(AEnemyBase* Enemy)
{
	// The pointer is passed on without a validity check, as in most of these relays, so the
	// listener has to test it before use.
	OnEliteEnemyAggroed.Broadcast(Enemy);
}

void UPlayerHUDInfo::LockOnStateChanged(bool bIsLockedOn, bool bIsPointingAtTarget, ULockOnComponent* LockOnComponent)
{
	// The delegate's name is spelled with "Ob", and the binding widgets use the same name, so a
	// rename has to cover both sides.
	ObLockOnStateChanged.Broadcast(bIsLockedOn, bIsPointingAtTarget, LockOnComponent);
}

void UPlayerHUDInfo::LockOnTargetChanged(ULockOnComponent* LockOnComponent, ULockOnTargetComponent* TargetComponent)
{
	// The lock-on component is in the signature to match the callback, but listeners get only the
	// target.
	OnLockOnTargetChanged.Broadcast(TargetComponent);
}

void UPlayerHUDInfo::LockOnLostLineOfSight()
{
	OnLockOnLostLineOfSight.Broadcast();
}

void UPlayerHUDInfo::LockOnLosingLineOfSight(float Phase)
{
	// The phase goes through as it came, with no clamping, so a widget that needs a fixed range
	// must enforce it.
	OnLockOnLosingLineOfSight.Broadcast(Phase);
}

void UPlayerHUDInfo::LockOnRequestFailed()
{
	OnLockOnRequestFailed.Broadcast();
}

void UPlayerHUDInfo::ProficiencyPointsChanged(UProficiencyComponent* Proficiency, int32 DeltaPoints)
{
	// The component goes along with the change, so a handler can read the current total from it
	// during the call.
	OnProficiencyPointsChanged.Broadcast(Proficiency, DeltaPoints);
}

void UPlayerHUDInfo::ProficiencyLevelChanged(UProficiencyComponent* Proficiency, bool bIncreased)
{
	OnProficiencyLevelChanged.Broadcast(Proficiency, bIncreased);
}

void UPlayerHUDInfo::ProficiencyBeginPlay(UProficiencyComponent* ProficiencyComponent)
{
	OnProficiencyBeginPlay.Broadcast(ProficiencyComponent);
}

void UPlayerHUDInfo::DashCooldownChanged(float CooldownProgress)
{
	OnDashCooldownChanged.Broadcast(CooldownProgress);
}

void UPlayerHUDInfo::DashDisableDebuffActive(bool bActive)
{
	// The same event reports the debuff starting and ending, by way of bActive.
	OnDashDisableDebuffChanged.Broadcast(bActive);
}

void UPlayerHUDInfo::MetaModifiersChanged(const TArray<UMetaModifierComponent*>& MetaModifiers)
{
	// The array belongs to the caller and is not handed on, so listeners get a bare signal to
	// refresh.
	OnMetaModifiersChanged.Broadcast();
}

void UPlayerHUDInfo::EnemyDodged(EEnemyTargetDodgeEventType EventType)
{
	OnEnemyDodged.Broadcast(EventType);
}

void UPlayerHUDInfo::EnemyDamageEvent(AEnemyBase* Enemy, const FCorvainDamageEvent& DamageEvent, bool bCriticalHit)
{
	// Turning the enemy pointer into the event's UObject pointer needs the full class, which is
	// why EnemyBase.h is included.
	OnEnemyDamaged.Broadcast(Enemy, DamageEvent, bCriticalHit);
}

void UPlayerHUDInfo::EnemyDamageEventClientSim(AActor* Enemy, const FCorvainDamageEvent& DamageEvent)
{
	// This callback has no critical-hit information, so it sends false. It shares the event with
	// EnemyDamageEvent, and a listener cannot tell a simulated hit from an ordinary one that was
	// not critical.
	OnEnemyDamaged.Broadcast(Enemy, DamageEvent, false);
}

void UPlayerHUDInfo::EnemyKilled(AActor* Enemy, const FCorvainDamageEvent& DamageEvent, bool bCriticalHit)
{
	// Killing hits have their own event; nothing is sent to the damage event from here.
	OnEnemyKilled.Broadcast(Enemy, DamageEvent, bCriticalHit);
}

void UPlayerHUDInfo::ItemCollected(ACollectibleBase* Item, bool bManually)
{
	// Collecting only notifies the widgets. The data bank is reached through ItemDiscovered and
	// ThingStatsChanged, not through this relay.
	OnItemCollected.Broadcast(Item, bManually);
}

void UPlayerHUDInfo::ImmobilizedStateChanged(UObject* Hazard, bool bCaught)
{
	OnImmobilizedStateChanged.Broadcast(Hazard, bCaught);
}

void UPlayerHUDInfo::ExtraLifeConsumed(UMetaModifierComponent* MetaModifier)
{
	OnExtraLifeConsumed.Broadcast(MetaModifier);
}

void UPlayerHUDInfo::DownedStateChanged(bool bIsDowned, APlayerCharacter* BeingRevivedBy, bool bIsBeingRevived, float ReviveProgress)
{
	// The local player's state goes out here; the other player's takes RemoteDownedStateChanged
	// and a separate event.
	OnPlayerDownStateChanged.Broadcast(bIsDowned, BeingRevivedBy, bIsBeingRevived, ReviveProgress);
}

void UPlayerHUDInfo::RevivingStateChanged(bool bIsReviving, APlayerCharacter* BeingRevived, float ReviveProgress)
{
	// This is the rescuer's side of a revive, where the character is the one being helped up.
	OnPlayerRevivingStateChanged.Broadcast(bIsReviving, BeingRevived, ReviveProgress);
}

void UPlayerHUDInfo::PlayerJumped()
{
	OnPlayerJumped.Broadcast();
}

void UPlayerHUDInfo::AdrenalineMetaModifierAdded(int32 NewLevel, FName MetaModName, FName ChildMetaModName)
{
	OnAdrenalineMetaModifierAdded.Broadcast(NewLevel, MetaModName, ChildMetaModName);
}

void UPlayerHUDInfo::AdrenalineBeginPlay(UAdrenalineComponent* AdrenalineComponent)
{
	OnAdrenalineBeginPlay.Broadcast(AdrenalineComponent);
}

void UPlayerHUDInfo::HandlePocketCountChanged(UPocketsComponent* PocketsComponent)
{
	// Listeners read the pockets through this pointer, so a null component or one being destroyed
	// ends the relay and the event is not sent.
	if (!IsValid(PocketsComponent))
	{
		return;
	}
	OnPocketCountChanged.Broadcast(PocketsComponent);
}

void UPlayerHUDInfo::HandleSelectedPocketChanged(UPocketsComponent* PocketsComponent, int32 Modification)
{
	// Same guard as for the count: without a valid component the modification has nothing to refer
	// to.
	if (!IsValid(PocketsComponent))
	{
		return;
	}
	OnSelectedPocketChanged.Broadcast(PocketsComponent, Modification);
}

void UPlayerHUDInfo::PocketItemReplicated(UPocketsComponent* PocketsComponent, int32 PocketIndex)
{
	// The guard covers the component only. The index is not compared with the number of pockets,
	// so a listener must do that before using it.
	if (!IsValid(PocketsComponent))
	{
		return;
	}
	OnPocketItemReplicated.Broadcast(PocketsComponent, PocketIndex);
}

void UPlayerHUDInfo::WeaponFired(APlayerWeapon* Weapon)
{
	OnWeaponFired.Broadcast(Weapon);
}

void UPlayerHUDInfo::MainWeaponClipStatusChanged(APlayerWeapon* Weapon, float BulletsInClip, float ClipPercent)
{
	// The values arrive ready-made from the caller; nothing here derives the percentage from the
	// bullet count.
	OnMainWeaponClipStatusChanged.Broadcast(Weapon, BulletsInClip, ClipPercent);
}

void UPlayerHUDInfo::MainWeaponReloadStarted(float ReloadTime)
{
	// The event fires once with the whole reload time, so a progress display has to run its own
	// clock until MainWeaponReloadDone.
	OnMainWeaponReloadStarted.Broadcast(ReloadTime);
}

void UPlayerHUDInfo::MainWeaponReloadDone()
{
	OnMainWeaponReloadDone.Broadcast();
}

void UPlayerHUDInfo::WeaponTimedUpgradeActivated(const FTimedGunUpgrades& Upgrade)
{
	// The upgrade is passed by reference for the length of the call, so a widget that keeps
	// showing it must take a copy.
	OnTimedWeaponUpgradeActivated.Broadcast(Upgrade);
}

void UPlayerHUDInfo::WeaponTimedUpgradePending(const FTimedGunUpgrades& Upgrade)
{
	OnTimedWeaponUpgradePending.Broadcast(Upgrade);
}

void UPlayerHUDInfo::WeaponTraitLevelUnlocked(uint8 TraitType, int32 NewLevel)
{
	OnWeaponTraitLevelUnlocked.Broadcast(TraitType, NewLevel);
}

void UPlayerHUDInfo::WeaponTraitUnlockProgress(uint8 TraitType, int32 TraitLevel, int32 UnlockGoal, int32 UnlockProgress)
{
	// Three int32 values follow the trait type, and their order of level, goal, progress has to
	// match the delegate's, since the compiler would accept any other.
	OnWeaponTraitUnlockProgress.Broadcast(TraitType, TraitLevel, UnlockGoal, UnlockProgress);
}

void UPlayerHUDInfo::MaxHealthUpgradeChanged(USimpleAttributeComponent* Attribute, float OldValue)
{
	// The attribute already travels with the event, so only the old value is added, which lets a
	// listener work out the difference.
	OnMaxHealthUpgradeChanged.Broadcast(Attribute, OldValue);
}

void UPlayerHUDInfo::MaxHealthUpgradeMaxReached(USimpleAttributeComponent* Attribute)
{
	OnMaxHealthUpgradeMaxReached.Broadcast(Attribute);
}

void UPlayerHUDInfo::MaxHealthUpgradeConsumed(USimpleAttributeComponent* Attribute)
{
	OnMaxHealthUpgradeConsumed.Broadcast(Attribute);
}

void UPlayerHUDInfo::MaxHealthUpgradeMaxChanged(USimpleAttributeComponent* Attribute)
{
	OnMaxHealthUpgradeMaxChanged.Broadcast(Attribute);
}

void UPlayerHUDInfo::KeyAmountChanged(EInventoryKeyType KeyType, int32 Amount, int32 Delta)
{
	OnKeyAmountChanged.Broadcast(KeyType, Amount, Delta);
}

void UPlayerHUDInfo::ArtefactRemoved(FName CodeName)
{
	OnArtefactRemoved.Broadcast(CodeName);
}

void UPlayerHUDInfo::UnlockItemCollected(FName ItemClassName)
{
	OnUnlockItemCollected.Broadcast(ItemClassName);
}

void UPlayerHUDInfo::ItemUnlocked(TSubclassOf<ACollectibleBase> ItemClass)
{
	// The relay and its event have different names: an unlocked item is announced as applied.
	OnUnlockItemApplied.Broadcast(ItemClass);
}

void UPlayerHUDInfo::UnlockItemsRemoved()
{
	OnUnlockItemsRemoved.Broadcast();
}

void UPlayerHUDInfo::XrayCollected(TSubclassOf<ACollectibleBase> ItemClass)
{
	OnXrayCollected.Broadcast(ItemClass);
}

void UPlayerHUDInfo::HandleInventoryChanged(UZRNInventoryComponent* Inventory)
{
	// The event takes a UObject pointer, and the conversion from the inventory component compiles
	// only with that class's full header included above.
	OnInventoryChanged.Broadcast(Inventory);
}

void UPlayerHUDInfo::NoConsumeKey(UInventory* Inventory, EInventoryKeyType KeyType)
{
	// The inventory is dropped here and in the consumable relay below; widgets get just the key
	// type or the consumable.
	OnNoConsumeKey.Broadcast(KeyType);
}

void UPlayerHUDInfo::NoConsumeConsumable(UInventory* Inventory, UConsumableComponent* Consumable)
{
	OnNoConsumeConsumable.Broadcast(Consumable);
}

void UPlayerHUDInfo::HandleInventoryThingDestroyed(const FInventoryThingDestruction& Destruction)
{
	// The struct is passed by reference, so handlers must copy whatever they need after the
	// broadcast.
	OnInventoryThingDestroyed.Broadcast(Destruction);
}

void UPlayerHUDInfo::SanityChanged(float DeltaSanity, float SanityPercent, bool bSanityStateChanged, const ASanityState* NewSanityState)
{
	// The sanity component hands its state on read-only; the HUD's event gives it as its own
	// listeners take it (they only read it).
	OnSanityChanged.Broadcast(DeltaSanity, SanityPercent, bSanityStateChanged, const_cast<ASanityState*>(NewSanityState));
}

void UPlayerHUDInfo::WeaponUpgradeCollected(const FText& Name, EWeaponCategory WeaponCategory)
{
	OnWeaponUpgradeCollected.Broadcast(Name, WeaponCategory);
}

void UPlayerHUDInfo::AltFireReady(bool bActive)
{
	// Sent for either value of bActive, so the call alone does not mean that the alternate fire is
	// ready.
	OnAltFireReady.Broadcast(bActive);
}

void UPlayerHUDInfo::AltFireUsed(bool bSuccess, float Cooldown)
{
	// Failed attempts are reported too, with bSuccess false and the cooldown given by the caller.
	OnAltFireUsed.Broadcast(bSuccess, Cooldown);
}

void UPlayerHUDInfo::AltFireActiveChanged(bool bActive)
{
	OnAltFireActiveChanged.Broadcast(bActive);
}

void UPlayerHUDInfo::AltFirePreparationChanged(bool bActive)
{
	OnAltFirePreparationChanged.Broadcast(bActive);
}

void UPlayerHUDInfo::FocusAimStatusChanged(bool bIsFocusAiming)
{
	OnFocusAimStatusChanged.Broadcast(bIsFocusAiming);
}

void UPlayerHUDInfo::DashStarted(UDashAbilityComponent* DashComponent, bool bPerfectDodge, int32 DashLevel)
{
	// DashStarted and DashEnded feed one event, so each start must be followed by an end or the
	// widgets keep showing a dash. The component, perfect dodge and level arguments are dropped.
	OnDashStateChanged.Broadcast(true);
}

void UPlayerHUDInfo::DashEnded(bool bPerfectDodge, bool bHitWall)
{
	// Wall hits and perfect dodges end the dash in the same way for the HUD.
	OnDashStateChanged.Broadcast(false);
}

void UPlayerHUDInfo::HookShotStop(bool bCancelled)
{
	// A cancelled and a completed hook shot look the same to the widgets.
	OnHookShotStop.Broadcast();
}

void UPlayerHUDInfo::ObjectiveAdded(UObjectiveSystemComponent* ObjectiveSystem, UObjectiveComponent* Objective)
{
	// The owning system is sent along with the objective, so a listener can tell systems apart
	// when more than one reports.
	OnObjectiveAdded.Broadcast(ObjectiveSystem, Objective);
}

void UPlayerHUDInfo::ObjectiveModified(UObjectiveSystemComponent* ObjectiveSystem, UObjectiveComponent* Objective)
{
	OnObjectiveModified.Broadcast(ObjectiveSystem, Objective);
}

void UPlayerHUDInfo::ObjectiveRemoved(UObjectiveSystemComponent* ObjectiveSystem, UObjectiveComponent* Objective)
{
	OnObjectiveRemoved.Broadcast(ObjectiveSystem, Objective);
}

void UPlayerHUDInfo::ChildObjectiveAdded(UObjectiveSystemComponent* ObjectiveSystem, UObjectiveComponent* ParentObjective, UObjectiveComponent* ChildObjective)
{
	// Child objectives have events of their own and do not pass through ObjectiveAdded here; the
	// parent tells the listener where to attach the child.
	OnChildObjectiveAdded.Broadcast(ObjectiveSystem, ParentObjective, ChildObjective);
}

void UPlayerHUDInfo::ChildObjectiveRemoved(UObjectiveSystemComponent* ObjectiveSystem, UObjectiveComponent* ParentObjective, UObjectiveComponent* ChildObjective)
{
	OnChildObjectiveRemoved.Broadcast(ObjectiveSystem, ParentObjective, ChildObjective);
}

void UPlayerHUDInfo::HandleBeginDiscovery(UDiscoverableComponent* Discoverable)
{
	// Begin and end carry the same component, which lets a listener match an end to the discovery
	// it belongs to.
	OnBeginDiscovery.Broadcast(Discoverable);
}

void UPlayerHUDInfo::HandleEndDiscovery(UDiscoverableComponent* Discoverable)
{
	OnEndDiscovery.Broadcast(Discoverable);
}

void UPlayerHUDInfo::MultiplayerRankRewards(int32 Rank, int32 Clarity)
{
	OnMultiplayerRankRewards.Broadcast(Rank, Clarity);
}

void UPlayerHUDInfo::RemoteDownedStateChanged(bool bIsDowned, APlayerCharacter* BeingRevivedBy, bool bIsBeingRevived, float ReviveProgress)
{
	// Same arguments as the local relay but a separate event, so the other player's state cannot
	// overwrite the local display.
	OnRemotePlayerDownStateChanged.Broadcast(bIsDowned, BeingRevivedBy, bIsBeingRevived, ReviveProgress);
}

void UPlayerHUDInfo::RemoteMaxHealthUpgradeChanged(USimpleAttributeComponent* Attribute, float OldValue)
{
	// From here on the relays mirror the local max-health upgrade ones for the other player. A
	// change to the local signatures usually needs the same change here and in the delegate types.
	OnRemoteMaxHealthUpgradeChanged.Broadcast(Attribute, OldValue);
}

void UPlayerHUDInfo::RemoteMaxHealthUpgradeMaxReached(USimpleAttributeComponent* Attribute)
{
	OnRemoteMaxHealthUpgradeMaxReached.Broadcast(Attribute);
}

void UPlayerHUDInfo::RemoteMaxHealthUpgradeConsumed(USimpleAttributeComponent* Attribute)
{
	OnRemoteMaxHealthUpgradeConsumed.Broadcast(Attribute);
}

void UPlayerHUDInfo::RemoteMaxHealthUpgradeMaxChanged(USimpleAttributeComponent* Attribute)
{
	OnRemoteMaxHealthUpgradeMaxChanged.Broadcast(Attribute);
}
