/*
 * Gives the HUD's events their reflected signatures, so that C++ relays and Blueprint widgets
 * agree on the arguments. The hub's relay methods take game callbacks and broadcast through
 * delegates of these types, and bound handlers run during that broadcast. Being dynamic, the
 * delegates bind by function name and accept only reflected functions whose parameters match in
 * type and order. A changed signature therefore has to be changed together with the relay that
 * broadcasts it and the handlers bound to it.
 */
#pragma once

#include "CoreMinimal.h"
#include "GameplayTagContainer.h"
#include "Templates/SubclassOf.h"
#include "Game/Biomes/BiomeTypes.h"
#include "Game/Components/ThingDestructionTypes.h"
#include "Game/Damage/CorvainDamageEvent.h"
#include "Game/Enemies/EnemyTypes.h"
#include "Game/Pickups/InventoryKeyType.h"
#include "Game/Weapons/GunUpgrades.h"
#include "Game/Weapons/WeaponTypes.h"
#include "PlayerHUDInfoDelegates.generated.h"

// Forward declarations are enough for classes passed by pointer. Structs, enums and TSubclassOf
// appear by value or inside generated code, so their headers are included above.
class ACollectibleBase;
class ACorvainCharacter;
class AEnemyBase;
class AMeleeWeaponBase;
class APlayerCharacter;
class APlayerGun;
class APlayerWeapon;
class ASanityState;
class UAdrenalineComponent;
class UConsumableComponent;
class UCorvainTutorialWidget;
class UDiscoverableComponent;
class UGameplayAbility;
class UHealthComponent;
class UHookShotTargetComponent;
class ULockOnComponent;
class ULockOnTargetComponent;
class UMetaModifierBaseComponent;
class UMetaModifierComponent;
class UMetaModifierConnectionComponent;
class UObjectiveComponent;
class UObjectiveSystemComponent;
class UPlayerTetheringComponent;
class UPocketsComponent;
class UProficiencyComponent;
class UShipLogEntry;
class USimpleAttributeComponent;

// How a HUD log line is shown.
UENUM(BlueprintType)
enum class EHUDLogMessageType : uint8
{
	// Zero is what a zero-initialised value of this type holds, so an unset type reads as Generic.
	// The uint8 base is required for an enum exposed to Blueprints.
	Generic = 0,
	Important = 1,
	Warning = 2,
};

// The events of the HUD event hub, in the hub's order; widgets bind these and nothing else.

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FHUDOnPlayerChanged, ACorvainCharacter*, NewPlayer, ACorvainCharacter*, OldPlayer);
// Same parameters as the event above but a distinct type, because each macro makes its own class.
// One handler can still bind to both.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FHUDOnPlayerBinded, ACorvainCharacter*, NewPlayer, ACorvainCharacter*, OldPlayer);
// Parameter names are part of the reflected signature and appear as pins in Blueprints, so
// renaming one reaches into the widgets.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(FHUDOnHealthChanged, float, Health, float, MaxHealth, bool, IsMaxHealthAtMaximum);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(FHUDOnMaxHealthChanged, float, MaxHealth, bool, bIsMaxHealthAtMaximum, bool, bIncreased);
// The damage event is valid for the length of the broadcast; a listener that needs it later must
// copy it.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FHUDOnDamageTaken, const FCorvainDamageEvent&, DamageEvent);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FHUDOnLowHealthModeChanged, UHealthComponent*, HealthComponent, bool, bIsLowHealth);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FHUDOnCriticalHealthModeChanged, UHealthComponent*, HealthComponent, bool, bIsCriticalHealth);
// One event covers both ends of a dash: DashStarted sends true and DashEnded sends false.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FHUDOnDashStateChanged, bool, bIsDashing);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FHUDOnDashCooldownChanged, float, CooldownProgress);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FHUDOnMainWeaponChanged, APlayerGun*, NewWeapon, APlayerGun*, OldWeapon);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FHUDOnMeleeWeaponChanged, AMeleeWeaponBase*, NewWeapon, AMeleeWeaponBase*, OldWeapon);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FHUDOnWeaponFired, APlayerWeapon*, Weapon);
// The two flags share a type, so their order matters: locked on first, pointing at the target
// second.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(FHUDObLockOnStateChanged, bool, bIsLockedOn, bool, bIsPointingAtTarget, ULockOnComponent*, LockOnComponent);
// Carries the target alone; the relay is also given the lock-on component but does not pass it on.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FHUDOnLockOnTargetChanged, ULockOnTargetComponent*, TargetComponent);
// Events without parameters are bare signals, and a listener has to fetch any state it wants to
// show.
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FHUDOnLockOnLostLineOfSight);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FHUDOnLockOnLosingLineOfSight, float, Phase);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FHUDOnLockOnRequestFailed);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FHUDOnEnemyKilledTowardsAdrenaline, UAdrenalineComponent*, AdrenalineComponent);
// Hands over the component and not a number, so listeners read the count from it. The relay drops
// the event when the component is not valid.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FHUDOnPocketCountChanged, UPocketsComponent*, PocketsComponent);
// Modification is passed as the relay received it, with no range check; the component is checked
// as for the count event.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FHUDOnSelectedPocketChanged, UPocketsComponent*, PocketsComponent, int32, Modification);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FHUDOnPocketItemReplicated, UPocketsComponent*, PocketsComponent, int32, PocketIndex);
// The relay receives the list of modifiers but leaves it out, so a widget that shows them must
// query them itself.
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FHUDOnMetaModifiersChanged);
// Added, removed and changed share one signature, so a handler bound to all three cannot tell from
// the arguments which one fired.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FHUDOnMetaModifierConnectionAdded, UMetaModifierConnectionComponent*, ConnectionComp, UMetaModifierBaseComponent*, MetaModifier);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FHUDOnMetaModifierConnectionRemoved, UMetaModifierConnectionComponent*, ConnectionComp, UMetaModifierBaseComponent*, MetaModifier);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FHUDOnMetaModifierConnectionChanged, UMetaModifierConnectionComponent*, ConnectionComp, UMetaModifierBaseComponent*, MetaModifier);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FHUDOnAdrenalineBeginPlay, UAdrenalineComponent*, AdrenalineComponent);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FHUDOnAdrenalineReset);
// Both names are of type FName, so only position tells them apart: the modifier first, then its
// child.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(FHUDOnAdrenalineMetaModifierAdded, int32, NewLevel, FName, MetaModeName, FName, ChildMetaModName);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FHUDOnAdrenalineLevelChanged, int32, NewLevel, UAdrenalineComponent*, AdrenalineComponent);
// Activated and pending upgrades travel as separate events with the same payload, so a widget that
// shows both states needs two bindings.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FHUDOnTimedWeaponUpgradeActivated, const FTimedGunUpgrades&, Upgrade);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FHUDOnTimedWeaponUpgradePending, const FTimedGunUpgrades&, Upgrade);
// Amount comes before Delta here and in the clarity event below. Both are int32, so swapped
// arguments would still compile.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(FHUDOnKeyAmountChanged, EInventoryKeyType, KeyType, int32, Amount, int32, Delta);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FHUDOnClarityAmountChanged, int32, Amount, int32, Delta);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FHUDOnArtefactCollected, FName, CodeName, bool, bIsCurse);
// Names the artefact by code name only, so a listener needs no live artefact object to react to
// the removal.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FHUDOnArtefactRemoved, FName, CodeName);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FHUDOnWeaponUpgradeCollected, const FText&, Name, EWeaponCategory, WeaponCategory);
// This event identifies the item by class name, while the applied event below passes the class
// itself; a listener to both has to match the two forms.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FHUDOnUnlockItemCollected, FName, ItemClassName);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FHUDOnUnlockItemApplied, TSubclassOf<ACollectibleBase>, ItemClass);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FHUDOnUnlockItemsRemoved);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FHUDOnXrayCollected, TSubclassOf<ACollectibleBase>, ItemClass);
// The type travels with the text, so the widget can pick the presentation for each line.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FHUDLogMessage, const FText&, Message, EHUDLogMessageType, Type);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FHUDOnCurseStateChanged, bool, bCursed);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FHUDOnCurseLifted, FName, CodeName);
// Bullets and percentage are both floats and the bullet count comes first. The relay forwards both
// without rounding or clamping.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(FHUDOnMainWeaponClipStatusChanged, APlayerWeapon*, Weapon, float, BulletsInClip, float, ClipPercent);
// The state pointer is not const here although its source hands it on as const, so listeners must
// treat it as read-only.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_FourParams(FHUDOnSanityChanged, float, DeltaSanity, float, SanityPercent, bool, bSanityStateChanged, ASanityState*, SanityState);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FHUDOnExtraLifeConsumed, UMetaModifierComponent*, MetaModifier);
// The reload time is known only from this start event; the done event below carries nothing.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FHUDOnMainWeaponReloadStarted, float, ReloadTime);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FHUDOnMainWeaponReloadDone);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FHUDOnMainWeaponReloadMinigameDone, bool, bWasSuccessful);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FHUDOnInteractionProgress, float, Progress);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FHUDOnProficiencyBeginPlay, UProficiencyComponent*, ProficiencyComponent);
// Reports the change in points and not the total, which has to be read from the component.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FHUDOnProficiencyPointsChanged, UProficiencyComponent*, Proficiency, int32, DeltaPoints);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FHUDOnProficiencyLevelChanged, UProficiencyComponent*, Proficiency, bool, bIncreased);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FHUDOnProficiencyGainChanged, bool, bEnabled);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FHUDOnEnemyDodged, EEnemyTargetDodgeEventType, Type);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FHUDOnSecretAreaFound);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FHUDOnPlayerRoomChanged, int32, RoomIndex, bool, bRoomCleared);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FHUDOnPlayerFireAllowedChanged, bool, Allowed);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FHUDOnPlayerLookOnAllowedChanged, bool, Allowed);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FHUDOnRoomCleared);
// The enemy is a plain UObject because two relays feed this event, one with an enemy class and one
// with an actor. Listeners must cast before using enemy members, and hits from the client
// simulation arrive with bCriticalHit false.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(FHUDOnEnemyDamaged, UObject*, Enemy, const FCorvainDamageEvent&, DamageEvent, bool, bCriticalHit);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(FHUDOnEnemyKilled, UObject*, Enemy, const FCorvainDamageEvent&, DamageEvent, bool, bCriticalHit);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FHUDOnEliteEnemyAggroed, AEnemyBase*, Enemy);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FHUDOnItemCollected, ACollectibleBase*, Collectible, bool, bManually);
// The data bank relays send this only after finding the entry. It passes the whole entry, unlike
// the update event below, which passes its display name.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FHUDOnDataBankEntryAdded, UShipLogEntry*, LogEntry);
// Can fire several times for one change in a weapon's kill count, once for each threshold crossed.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FHUDOnDataBankEntryUpdated, const FText&, ItemText);
// Sent when one of the listed story flags becomes true outside challenge mode.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FHUDOnShipLogEntryAdded, const FText&, ItemText);
// Does not say which set was finished, and it can fire again for a set that was already complete.
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FHUDOnCipherarchiveSetComplete);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FHUDOnReceivedMetaModDamage, UMetaModifierComponent*, MetaModifier);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FHUDOnShowHealth);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FHUDOnHideHealth);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FHUDOnInventoryChanged, UObject*, Inventory);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FHUDOnInventoryThingDestroyed, const FInventoryThingDestruction&, Destruction);
// Only the old value is an argument; the new one has to be read from the attribute component.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FHUDOnMaxHealthUpgradeChanged, USimpleAttributeComponent*, Attribute, float, OldValue);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FHUDOnMaxHealthUpgradeMaxReached, USimpleAttributeComponent*, Attribute);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FHUDOnMaxHealthUpgradeConsumed, USimpleAttributeComponent*, Attribute);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FHUDOnMaxHealthUpgradeMaxChanged, USimpleAttributeComponent*, Attribute);
// The remote events repeat the local signatures under their own types, so a widget for the other
// player binds separately and never mixes the two sources.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FHUDOnRemoteMaxHealthUpgradeChanged, USimpleAttributeComponent*, Attribute, float, OldValue);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FHUDOnRemoteMaxHealthUpgradeMaxReached, USimpleAttributeComponent*, Attribute);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FHUDOnRemoteMaxHealthUpgradeConsumed, USimpleAttributeComponent*, Attribute);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FHUDOnRemoteMaxHealthUpgradeMaxChanged, USimpleAttributeComponent*, Attribute);
// bValue is also false when the flag could not be read for want of a valid save game.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FHUDOnGameplayFlagChanged, FName, Flag, bool, bValue);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FHUDOnImmobilizedStateChanged, UObject*, Hazard, bool, bCaught);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FHUDOnMeleeCooldownChanged, float, Percent);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FHUDOnAltFireUsed, bool, bSuccess, float, Cooldown);
// The active, preparation and ready events each carry a flag, so a listener must test the flag and
// not take the call itself as a yes.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FHUDOnAltFireActiveChanged, bool, bActive);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FHUDOnAltFirePreparationChanged, bool, bActive);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FHUDOnAltFireReady, bool, bActive);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FHUDOnFocusAimStatusChanged, bool, bIsFocusAiming);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FHUDOnAimStatusChanged, bool, bIsAiming);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FHUDOnHookShotStart, UHookShotTargetComponent*, Target);
// Ends a hook shot whether or not it was cancelled; the relay knows the difference but does not
// pass it on.
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FHUDOnHookShotStop);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FHUDOnGameplayStarted);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FHUDOnHUDBootAnimationReady);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FHUDOnCinematicStart);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FHUDOnPlayerReviveStarted);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FHUDOnPlayerRevived);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FHUDCommunicationDone, UObject*, Widget);
// One event serves both locking and unlocking, told apart by bLocked.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(FHUDOnRoomLockdownChanged, int32, RoomIndex, bool, bLocked, UObject*, Source);
// Sent before the item is checked, so listeners must test the pointer themselves.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FHUDOnItemDiscovered, UObject*, Item);
// Describes the player who is down, so the character is the rescuer. In the reviving event further
// below the roles turn round, and the character is the one being rescued.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_FourParams(FHUDOnPlayerDownStateChanged, bool, bIsDowned, APlayerCharacter*, BeingRevivedBy, bool, bIsBeingRevived, float, ReviveProgress);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_FourParams(FHUDOnRemotePlayerDownStateChanged, bool, bIsDowned, APlayerCharacter*, BeingRevivedBy, bool, bIsBeingRevived, float, ReviveProgress);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(FHUDOnPlayerRevivingStateChanged, bool, bIsReviving, APlayerCharacter*, BeingRevived, float, ReviveProgress);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FHUDOnObjectiveAdded, UObjectiveSystemComponent*, ObjectiveSystem, UObjectiveComponent*, Objective);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FHUDOnObjectiveRemoved, UObjectiveSystemComponent*, ObjectiveSystem, UObjectiveComponent*, Objective);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FHUDOnObjectiveModified, UObjectiveSystemComponent*, ObjectiveSystem, UObjectiveComponent*, Objective);
// Parent and child share a type, so the order is what separates them: parent first.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(FHUDOnChildObjectiveAdded, UObjectiveSystemComponent*, ObjectiveSystem, UObjectiveComponent*, ParentObjective, UObjectiveComponent*, ChildObjective);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(FHUDOnChildObjectiveRemoved, UObjectiveSystemComponent*, ObjectiveSystem, UObjectiveComponent*, ParentObjective, UObjectiveComponent*, ChildObjective);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FHUDOnGameplayTagChanged, FGameplayTag, TagChange, int32, NewCount);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FHUDOnWeaponTraitLevelUnlocked, uint8, TraitType, int32, NewLevel);
// The goal comes before the progress, so the values 30 and 12 at the end mean 12 of 30.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_FourParams(FHUDOnWeaponTraitUnlockProgress, uint8, TraitType, int32, TraitLevel, int32, UnlockGoal, int32, UnlockProgress);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FHUDOnMainWeaponTraitsReplicated, APlayerGun*, Weapon);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FHUDOnBeginDiscovery, UDiscoverableComponent*, Discoverable);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FHUDOnEndDiscovery, UDiscoverableComponent*, Discoverable);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FHUDOnPauseMenuOpened);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FHUDOnDashDisableDebuffChanged, bool, bActive);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FHUDOnPlayerJumped);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FHUDOnTutorialQueued, UCorvainTutorialWidget*, TutorialWidget);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FHUDOnBiomeChanged, EBiome, NewBiome);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FHUDOnChallengeModeBegin);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FHUDOnChallengeModeEnd);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FHUDOnExtraLivesChanged, int32, ExtraLives);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FHUDOnGameplayAbilityLevelChanged, TSubclassOf<UGameplayAbility>, AbilityClass, int32, NewLevel);
// The key and consumable events leave out the inventory that their relays are given, so listeners
// learn what was not consumed but not from which inventory.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FHUDOnNoConsumeKey, EInventoryKeyType, KeyType);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FHUDOnNoConsumeConsumable, UConsumableComponent*, Consumable);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FHUDOnMultiplayerRankChanged, int32, Rank, bool, bAtMaximum);
// Progress comes before the required points, the reverse of the weapon trait event: 12 and 30 here
// mean 12 of 30.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FHUDOnMultiplayerRankProgress, int32, Progress, int32, RequiredPoints);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FHUDOnMultiplayerRankRewards, int32, Rank, int32, Clarity);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FHUDOnMultiplayerRewardsTierChanged, int32, Tier);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FHUDOnMultiplayerRewardsProgress, int32, Progress, int32, RequiredPoints);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FHUDOnRemoteTargetBound);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FHUDOnRemoteTargetUnbound);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FHUDOnRemotePlayerNameChanged, const FText&, PlayerName);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(FHUDOnRemoteHealthChanged, float, Health, float, MaxHealth, bool, IsMaxHealthAtMaximum);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(FHUDOnRemoteMaxHealthChanged, float, MaxHealth, bool, bIsMaxHealthAtMaximum, bool, bIncreased);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FHUDOnRemoteLowHealthModeChanged, UHealthComponent*, HealthComponent, bool, bIsLowHealth);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FHUDOnRemoteCriticalHealthModeChanged, UHealthComponent*, HealthComponent, bool, bIsCriticalHealth);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FHUDOnRemoteMultiplayerRankChanged, int32, Rank, bool, bAtMaximum);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FHUDOnRemoteMultiplayerRankProgress, int32, Progress, int32, RequiredPoints);
// The remote side gets a number of curses, whereas the local curse state event gives only a yes or
// no.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FHUDOnRemoteCurseStatusChanged, int32, CurseCount);
// The two tethering events have the same signature, so one handler can serve both.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FHUDOnTetheringStateChanged, UPlayerTetheringComponent*, TetheringComponent);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FHUDOnClientTetheringStateChanged, UPlayerTetheringComponent*, TetheringComponent);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FHUDOnHealthRegenStateChanged, bool, bActive);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FHUDOnMultiplayerClientLeft);
