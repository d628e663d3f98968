/*
 * Collects the gameplay events a player's HUD shows into one actor component, so that widgets
 * depend on this hub instead of on characters, weapons and managers. An event travels one way: a
 * source's delegate calls a relay here, the relay may refresh a cached field, and a delegate of
 * the hub passes it on to the widgets. AttachToTarget and DetachFromTarget drive the private Link
 * functions, which take the same list of bindings in either direction, and SetRemotePlayer does
 * the like for the co-op partner. Binding comes before the Announce functions, which give widgets
 * their starting values. The Bound weak pointers remember which objects are currently bound, so
 * that a later unbind reaches those objects and not their successors.
 */
#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Game/Components/POIProximitySensorComponent.h"
#include "Game/Player/PlayerHUDInfoDelegates.h"
#include "UpdateThingStatsParams.h"
#include "UObject/WeakObjectPtr.h"
#include "PlayerHUDInfo.generated.h"

// Names are enough for classes that appear here just as pointers or inside weak pointers. The code
// that calls into them needs their full headers, and so does code that converts one of these
// pointers to a base or derived class.
class ABasePlayerCharacter;
class ACorvainPlayerController;
class ACorvainPlayerState;
class AGunBase;
class APawn;
class APlayerState;
class UAbilitySystemComponent;
class UAltFireComponent;
class UCinematicManagerComponent;
class UCorvainSaveGame;
class UCorvainSocialManager;
class UDashAbilityComponent;
class UDeathSystemComponent;
class UFocusAimComponent;
class UHookShotAbilityComponent;
class UInteractionManagerComponent;
class UInventory;
class UMultiplayerRankComponent;
class UMultiplayerRewardsComponent;
class UPlayerSanityComponent;
class UPOIProximitySensorComponent;
class USocialChallengeGameMode;
class UThingDestructionComponent;
class UZRNInventoryComponent;

/*
 * The HUD event hub of one local player: widgets bind to its delegates and read its cached
 * values, and it keeps its relays bound to whatever the player's character, weapons and the
 * run's managers are now, and to the co-op partner's character. A relay re-broadcasts its event,
 * sometimes reduced to what a widget shows. Every binding is by name and added only once, so a
 * repeated attach never doubles an event.
 */
UCLASS(ClassGroup = (Corvain), config = Engine, meta = (BlueprintSpawnableComponent))
class QUILLARK_API UPlayerHUDInfo : public UActorComponent
{
	// The macro leaves the access level at private, so the public: after it is needed. Without it
	// the constructor, the delegates and the cached values would be closed to widgets and to the
	// controller.
	GENERATED_BODY()

public:
	// A meta-modifier's regeneration started (bAdd) or stopped: OnHealthRegenStateChanged when the
	// first source starts or the last one stops.
	void UpdateHealthRegenSource(UMetaModifierComponent* Modifier, bool bAdd);
	// Runs for the class default object as well, where there is no world, controller or pawn. Work
	// that needs one of those belongs in BeginPlay or in the attach.
	UPlayerHUDInfo();

	// BlueprintAssignable needs dynamic multicast delegates. These hold a listener weakly, as an
	// object and a function name, so a destroyed widget does not have to unbind first, and a
	// broadcast with no listener does nothing. The order in which listeners run is not something
	// to rely on. A widget made after a broadcast has missed it and has to start from the cached
	// fields below or from a replay. Blueprint graphs refer to these delegates by name, so a
	// rename breaks their bindings unless a redirect is added.
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnPlayerChanged OnPlayerChanged;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnPlayerBinded OnPlayerBinded;
	// Health and MaxHealth hold the matching numbers, so a widget created between two changes can
	// draw itself from the fields and use this event for what follows.
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnHealthChanged OnHealthChanged;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnMaxHealthChanged OnMaxHealthChanged;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnDamageTaken OnDamageTaken;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnLowHealthModeChanged OnLowHealthModeChanged;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnCriticalHealthModeChanged OnCriticalHealthModeChanged;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnDashStateChanged OnDashStateChanged;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnDashCooldownChanged OnDashCooldownChanged;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnMainWeaponChanged OnMainWeaponChanged;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnMeleeWeaponChanged OnMeleeWeaponChanged;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnWeaponFired OnWeaponFired;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDObLockOnStateChanged ObLockOnStateChanged;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnLockOnTargetChanged OnLockOnTargetChanged;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnLockOnLostLineOfSight OnLockOnLostLineOfSight;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnLockOnLosingLineOfSight OnLockOnLosingLineOfSight;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnLockOnRequestFailed OnLockOnRequestFailed;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnEnemyKilledTowardsAdrenaline OnEnemyKilledTowardsAdrenaline;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnPocketCountChanged OnPocketCountChanged;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnSelectedPocketChanged OnSelectedPocketChanged;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnPocketItemReplicated OnPocketItemReplicated;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnMetaModifiersChanged OnMetaModifiersChanged;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnMetaModifierConnectionAdded OnMetaModifierConnectionAdded;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnMetaModifierConnectionRemoved OnMetaModifierConnectionRemoved;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnMetaModifierConnectionChanged OnMetaModifierConnectionChanged;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnAdrenalineBeginPlay OnAdrenalineBeginPlay;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnAdrenalineReset OnAdrenalineReset;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnAdrenalineMetaModifierAdded OnAdrenalineMetaModifierAdded;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnAdrenalineLevelChanged OnAdrenalineLevelChanged;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnTimedWeaponUpgradeActivated OnTimedWeaponUpgradeActivated;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnTimedWeaponUpgradePending OnTimedWeaponUpgradePending;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnKeyAmountChanged OnKeyAmountChanged;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnClarityAmountChanged OnClarityAmountChanged;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnArtefactCollected OnArtefactCollected;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnArtefactRemoved OnArtefactRemoved;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnWeaponUpgradeCollected OnWeaponUpgradeCollected;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnUnlockItemCollected OnUnlockItemCollected;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnUnlockItemApplied OnUnlockItemApplied;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnUnlockItemsRemoved OnUnlockItemsRemoved;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnXrayCollected OnXrayCollected;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDLogMessage OnLogMessage;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnCurseStateChanged OnCurseStateChanged;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnCurseLifted OnCurseLifted;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnMainWeaponClipStatusChanged OnMainWeaponClipStatusChanged;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnSanityChanged OnSanityChanged;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnExtraLifeConsumed OnExtraLifeConsumed;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnMainWeaponReloadStarted OnMainWeaponReloadStarted;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnMainWeaponReloadDone OnMainWeaponReloadDone;
	// Success and failure of the reload minigame arrive through two separate relays but leave
	// through this one delegate.
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnMainWeaponReloadMinigameDone OnMainWeaponReloadMinigameDone;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnInteractionProgress OnInteractionProgress;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnProficiencyBeginPlay OnProficiencyBeginPlay;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnProficiencyPointsChanged OnProficiencyPointsChanged;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnProficiencyLevelChanged OnProficiencyLevelChanged;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnProficiencyGainChanged OnProficiencyGainChanged;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnEnemyDodged OnEnemyDodged;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnSecretAreaFound OnSecretAreaFound;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnPlayerRoomChanged OnPlayerRoomChanged;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnPlayerFireAllowedChanged OnPlayerFireAllowedChanged;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnPlayerLookOnAllowedChanged OnPlayerLookOnAllowedChanged;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnRoomCleared OnRoomCleared;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnEnemyDamaged OnEnemyDamaged;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnEnemyKilled OnEnemyKilled;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnEliteEnemyAggroed OnEliteEnemyAggroed;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnItemCollected OnItemCollected;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnDataBankEntryAdded OnDataBankEntryAdded;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnDataBankEntryUpdated OnDataBankEntryUpdated;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnShipLogEntryAdded OnShipLogEntryAdded;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnCipherarchiveSetComplete OnCipherarchiveSetComplete;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnReceivedMetaModDamage OnReceivedMetaModDamage;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnShowHealth OnShowHealth;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnHideHealth OnHideHealth;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnInventoryChanged OnInventoryChanged;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnInventoryThingDestroyed OnInventoryThingDestroyed;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnMaxHealthUpgradeChanged OnMaxHealthUpgradeChanged;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnMaxHealthUpgradeMaxReached OnMaxHealthUpgradeMaxReached;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnMaxHealthUpgradeConsumed OnMaxHealthUpgradeConsumed;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnMaxHealthUpgradeMaxChanged OnMaxHealthUpgradeMaxChanged;
	// The partner's counterparts of the four local upgrade events above. Having separate delegates
	// spares a widget from asking whose upgrade changed, but a widget that shows both players has
	// to bind to both sets.
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnRemoteMaxHealthUpgradeChanged OnRemoteMaxHealthUpgradeChanged;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnRemoteMaxHealthUpgradeMaxReached OnRemoteMaxHealthUpgradeMaxReached;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnRemoteMaxHealthUpgradeConsumed OnRemoteMaxHealthUpgradeConsumed;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnRemoteMaxHealthUpgradeMaxChanged OnRemoteMaxHealthUpgradeMaxChanged;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnGameplayFlagChanged OnGameplayFlagChanged;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnImmobilizedStateChanged OnImmobilizedStateChanged;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnMeleeCooldownChanged OnMeleeCooldownChanged;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnAltFireUsed OnAltFireUsed;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnAltFireActiveChanged OnAltFireActiveChanged;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnAltFirePreparationChanged OnAltFirePreparationChanged;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnAltFireReady OnAltFireReady;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnFocusAimStatusChanged OnFocusAimStatusChanged;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnAimStatusChanged OnAimStatusChanged;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnHookShotStart OnHookShotStart;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnHookShotStop OnHookShotStop;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnGameplayStarted OnGameplayStarted;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnHUDBootAnimationReady OnHUDBootAnimationReady;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnCinematicStart OnCinematicStart;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnPlayerReviveStarted OnPlayerReviveStarted;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnPlayerRevived OnPlayerRevived;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDCommunicationDone OnCommunicationDone;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnRoomLockdownChanged OnRoomLockdownChanged;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnItemDiscovered OnItemDiscovered;
	// Three views of a co-op rescue: this one is about the local player being down, the next about
	// the partner being down, and OnPlayerRevivingStateChanged about the local player reviving
	// someone.
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnPlayerDownStateChanged OnPlayerDownStateChanged;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnRemotePlayerDownStateChanged OnRemotePlayerDownStateChanged;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnPlayerRevivingStateChanged OnPlayerRevivingStateChanged;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnObjectiveAdded OnObjectiveAdded;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnObjectiveRemoved OnObjectiveRemoved;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnObjectiveModified OnObjectiveModified;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnChildObjectiveAdded OnChildObjectiveAdded;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnChildObjectiveRemoved OnChildObjectiveRemoved;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnGameplayTagChanged OnGameplayTagChanged;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnWeaponTraitLevelUnlocked OnWeaponTraitLevelUnlocked;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnWeaponTraitUnlockProgress OnWeaponTraitUnlockProgress;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnMainWeaponTraitsReplicated OnMainWeaponTraitsReplicated;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnBeginDiscovery OnBeginDiscovery;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnEndDiscovery OnEndDiscovery;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnPauseMenuOpened OnPauseMenuOpened;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnDashDisableDebuffChanged OnDashDisableDebuffChanged;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnPlayerJumped OnPlayerJumped;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnTutorialQueued OnTutorialQueued;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnBiomeChanged OnBiomeChanged;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnChallengeModeBegin OnChallengeModeBegin;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnChallengeModeEnd OnChallengeModeEnd;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnExtraLivesChanged OnExtraLivesChanged;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnGameplayAbilityLevelChanged OnGameplayAbilityLevelChanged;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnNoConsumeKey OnNoConsumeKey;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnNoConsumeConsumable OnNoConsumeConsumable;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnMultiplayerRankChanged OnMultiplayerRankChanged;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnMultiplayerRankProgress OnMultiplayerRankProgress;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnMultiplayerRankRewards OnMultiplayerRankRewards;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnMultiplayerRewardsTierChanged OnMultiplayerRewardsTierChanged;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnMultiplayerRewardsProgress OnMultiplayerRewardsProgress;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnRemoteTargetBound OnRemoteTargetBound;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnRemoteTargetUnbound OnRemoteTargetUnbound;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnRemotePlayerNameChanged OnRemotePlayerNameChanged;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnRemoteHealthChanged OnRemoteHealthChanged;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnRemoteMaxHealthChanged OnRemoteMaxHealthChanged;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnRemoteLowHealthModeChanged OnRemoteLowHealthModeChanged;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnRemoteCriticalHealthModeChanged OnRemoteCriticalHealthModeChanged;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnRemoteMultiplayerRankChanged OnRemoteMultiplayerRankChanged;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnRemoteMultiplayerRankProgress OnRemoteMultiplayerRankProgress;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnRemoteCurseStatusChanged OnRemoteCurseStatusChanged;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnTetheringStateChanged OnTetheringStateChanged;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnClientTetheringStateChanged OnClientTetheringStateChanged;
	// Reports the state of regeneration as a whole, not of a single modifier. A widget that needs
	// to know how many sources are running cannot count these broadcasts.
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnHealthRegenStateChanged OnHealthRegenStateChanged;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD") FHUDOnMultiplayerClientLeft OnMultiplayerClientLeft;

	// Starts as null, so readers must check it. As a UPROPERTY it is a reference the garbage
	// collector knows about, which a bare pointer member would not be.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "HUD")
	ACorvainCharacter* Target = nullptr;
	// Typed to the base player class, while GetRemoteTargetPlayerCharacter hands out an
	// APlayerCharacter. Check that getter's own result instead of inferring it from this pointer
	// being set.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "HUD")
	ABasePlayerCharacter* RemoteTarget = nullptr;
	// A cached copy, not the authority: the health component owns the value, and writing here
	// changes what widgets read but not the character's health. Before the first attach both
	// Health and MaxHealth are 0, so a widget that shows Health / MaxHealth must handle a zero
	// maximum.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "HUD")
	float Health = 0.f;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "HUD")
	float MaxHealth = 0.f;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "HUD")
	float DefaultMaxHealth = 0.f;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "HUD")
	bool IsMaxHealthAtMaximum = false;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "HUD")
	bool bLowHealthMode = false;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "HUD")
	bool bCriticalHealthMode = false;
	// With no partner yet, RemoteHealth / RemoteMaxHealth is 0 / 1 = 0, an empty bar with no
	// division by zero. The local pair starts at 0 / 0 and does not give that.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "HUD")
	float RemoteHealth = 0.f;
	// 1, not 0: a partner's first maximum is always announced as a change.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "HUD")
	float RemoteMaxHealth = 1.f;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "HUD")
	float RemoteDefaultMaxHealth = 1.f;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "HUD")
	bool bRemoteIsMaxHealthAtMaximum = false;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "HUD")
	bool bRemoteLowHealthMode = false;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "HUD")
	bool bRemoteCriticalHealthMode = false;
	// The last known answer, kept so that a polled state can be turned into a change event.
	// Starting at false has a consequence: a first answer of false equals the cache and is no
	// change. That is the case a forced announcement, bAlwaysAnnounce in PollTargetState, is there
	// to cover.
	UPROPERTY(Transient)
	bool bCachedFireWeaponAllowed = false;
	UPROPERTY(Transient)
	bool bCachedLockOnAllowed = false;
	UPROPERTY(Transient)
	bool bCachedAiming = false;
	// Kept apart from RemoteTarget: the pointer says who the partner is, the flag says whether the
	// binding to that partner has been made.
	UPROPERTY(Transient)
	bool bRemoteTargetBound = false;
	// Limits the achievement, not the event: OnCipherarchiveSetComplete may still be raised once
	// this is true. Being Transient, it starts at false again in a newly created component.
	UPROPERTY(Transient)
	bool bMuralSetAchievementSent = false;
	// A plain bool holds no object reference, so the garbage collector has no need to see it and
	// it can do without UPROPERTY. UpdateProficiencyGain works against this value.
	bool bCachedProficiencyGainHalted = false;
	// NAME_None, the default of an FName, stands for no pending databank item.
	UPROPERTY(Transient)
	FName PendingDatabankItem;
	// An int32 although a trait type is a uint8: the values 0 to 255 may all be real types, so
	// "none" needs a number outside that range. Type 0 is stored as 0 and stays distinct from -1.
	// Narrowing the field to uint8 would turn -1 into 255 and lose the distinction.
	UPROPERTY(Transient)
	int32 PendingWeaponTraitType = -1;
	// Seconds left for the pending item. Both kinds share this one timer, which fits the rule that
	// a single item is pending at a time; pending items of both kinds at once would need a timer
	// each.
	UPROPERTY(Transient)
	float PendingItemTimeLeft = 0.f;
	// Starts at 0, unlike RemoteCurseCount with its -1. A first count of 0 therefore equals the
	// cache and is no change, while a first count of 2 is one.
	int32 CachedExtraLives = 0;
	// -1 before each partner is bound, so the partner's first count is always announced.
	UPROPERTY(Transient)
	int32 RemoteCurseCount = -1;
	// Holds the modifiers that are regenerating now. Suppose A starts, B starts, A stops and B
	// stops: the size goes 1, 2, 1, 0, and just the first and last steps change the announced
	// state. Weak pointers let a modifier be destroyed without being kept alive by this list, but
	// such an entry stays in the array as a stale one until it is removed, so the array's size
	// alone does not prove that a living source remains.
	UPROPERTY(Transient)
	TArray<TWeakObjectPtr<UMetaModifierComponent>> HealthRegenSources;

	// Lifecycle.
	virtual void BeginPlay() override;
	// The engine calls this on destruction, on level changes and when the game ends, so it is the
	// last dependable moment to drop bindings held on objects that may outlive this component,
	// such as a save game.
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	// Runs only if the component is allowed to tick, which the constructor has to enable. The
	// polled states and the time limit of the pending item depend on time passing and not on an
	// event, so they would stand still without it.
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	// Binds the relays to the pawn's character (the third-person one for a first-person pawn);
	// the controller's possession calls it.
	UFUNCTION()
	void AttachToTarget(APawn* Pawn);
	// Unbinds everything the attach bound; Pawn is ignored, the hub always leaves Target.
	UFUNCTION(BlueprintCallable, Category = "HUD")
	void DetachFromTarget(APawn* Pawn);
	// The partner whose health, rank, name and curses the Remote delegates follow.
	void SetRemotePlayer(ABasePlayerCharacter* NewRemoteTarget);
	// Replays the partner's binding for widgets made after it.
	UFUNCTION(BlueprintCallable, Category = "HUD")
	void RetriggerRemoteTargetEvents();

	// Getters.
	UFUNCTION(BlueprintPure, Category = "HUD")
	ACorvainPlayerController* GetOwnerPlayerController() const;
	// Returns Target unchanged, including null. Since it is inline and const, it costs nothing to
	// call from a widget each frame.
	UFUNCTION(BlueprintPure, Category = "HUD")
	ACorvainCharacter* GetTargetCharacter() const { return Target; }
	// Target is typed as the more general character class, so this result needs its own null check
	// even when GetTargetCharacter gives an object.
	UFUNCTION(BlueprintPure, Category = "HUD")
	APlayerCharacter* GetTargetPlayerCharacter() const;
	UFUNCTION(BlueprintPure, Category = "HUD")
	APlayerCharacter* GetRemoteTargetPlayerCharacter() const;
	UFUNCTION(BlueprintPure, Category = "HUD")
	UInventory* GetTargetInventory() const;
	// The two non-const references become output pins in Blueprint. Nothing is returned to say
	// whether there was a target to read from, so a caller that cares should test
	// GetTargetCharacter first.
	UFUNCTION(BlueprintPure, Category = "HUD")
	void GetPlayerTransform(FVector& Location, FRotator& Rotation) const;
	UFUNCTION(BlueprintPure, Category = "HUD")
	void GetCameraTransform(FVector& Location, FRotator& Rotation) const;
	UFUNCTION(BlueprintPure, Category = "HUD")
	void GetDamageModifierDisplayPercent(float& Weapon, float& Melee) const;

	// One pending menu item, databank or weapon trait, lives 7 s and is read once.
	UFUNCTION(BlueprintCallable, Category = "HUD")
	void SetPendingDatabankMenuItem(FName ItemName);
	// BlueprintCallable and not BlueprintPure on purpose of use: reading consumes the item, and a
	// pure node can be evaluated again for each node that uses its outputs. The first evaluation
	// would then take the item and the second would find nothing.
	UFUNCTION(BlueprintCallable, Category = "HUD")
	void GetPendingDatabankMenuItem(bool& bDefined, FName& ItemName);
	// Takes a uint8 because that is the integer width Blueprint knows as a byte. Widening it into
	// the int32 field loses nothing.
	UFUNCTION(BlueprintCallable, Category = "HUD")
	void SetPendingWeaponTraitItem(uint8 TraitType);
	// Test bDefined before using TraitType. The byte has no spare value for "none", so a TraitType
	// of 0 on its own cannot be told from a real type 0.
	UFUNCTION(BlueprintCallable, Category = "HUD")
	void GetPendingWeaponTraitItem(bool& bDefined, uint8& TraitType);

	// Raisers called by the HUD, the controller and content.
	UFUNCTION(BlueprintCallable, Category = "HUD")
	void HUDBootAnimationReady();
	// State is pushed in from outside here, unlike the relays below, which are bound to a source's
	// delegate.
	UFUNCTION(BlueprintCallable, Category = "HUD")
	void PlayerFireAllowedChanged(bool bFireAllowed);
	// From here to the end of the public section the methods carry no UFUNCTION, so they can be
	// called from C++ but not from a Blueprint graph, and a dynamic delegate cannot bind to them.
	void AddLogMessage(const FText& Message, EHUDLogMessageType Type);
	void CommunicationDone(UObject* Widget);
	void NotifyPauseMenuOpened();
	// The tethering of this hub's own controller changed; the host's hub hears of the client's
	// through ClientTetheringStateChanged.
	void NotifyTetheringStateChanged(UPlayerTetheringComponent* TetheringComponent);
	void TetheringStateChanged(UPlayerTetheringComponent* TetheringComponent);
	// The component passed belongs to the client's player, not to the owner of this hub. Its state
	// must not be shown as the local player's, which has OnTetheringStateChanged.
	void ClientTetheringStateChanged(UPlayerTetheringComponent* TetheringComponent);

protected:
	// Relays of the controller and the run's managers.
	UFUNCTION()
	void PlayerStateReplicated();
	// Relays need their UFUNCTION: a dynamic delegate stores an object and a function name and
	// finds the function through reflection, so without the macro the bind fails at run time. The
	// parameter list has to match the source delegate exactly, even for values the relay does not
	// pass on. Renaming a relay means renaming it where it is bound and unbound too.
	UFUNCTION()
	void CinematicStart(UCinematicManagerComponent* CineMan);
	UFUNCTION()
	void TutorialQueued(UCorvainTutorialWidget* TutorialWidget);
	UFUNCTION()
	void BiomeChanged(EBiome NewBiome);
	UFUNCTION()
	void MultiplayerClientLeft();
	UFUNCTION()
	void ChallengeModeBegin(USocialChallengeGameMode* GameMode);
	UFUNCTION()
	void ChallengeModeEnd(USocialChallengeGameMode* GameMode);
	UFUNCTION()
	void SecretAreaFound();
	UFUNCTION()
	void RoomCleared(int32 RoomIndex);
	// PlayerState tells whose room changed. In a co-op run there is more than one player state, so
	// the two room indexes mean nothing for the HUD until the owner is known.
	UFUNCTION()
	void PlayerRoomChanged(APlayerState* PlayerState, int32 NewRoomIndex, int32 OldRoomIndex);
	UFUNCTION()
	void ItemDiscovered(UObject* Item, bool bStatsDiscovered);
	UFUNCTION()
	void GameplayStarted();
	UFUNCTION()
	void HandleRoomLockdownChanged(int32 RoomIndex, bool bLocked, UObject* Source);
	UFUNCTION()
	void EliteEnemyAggroed(AEnemyBase* Enemy);
	UFUNCTION()
	void ClarityChanged(float Delta, float Total);
	UFUNCTION()
	void GameplayFlagChanged(UCorvainSaveGame* SaveGame, FName Flag);
	// Both values come along, so a first entry can be told from a later one without a counter
	// here: 0 to 1 is a first, 3 to 4 is not. The struct's full definition has to be included,
	// because the generated reflection code stores parameters by value; classes passed as pointers
	// can make do with a forward declaration.
	UFUNCTION()
	void ThingStatsChanged(const FUpdateThingStatsParams& ThingParams, int32 ValueBefore, int32 ValueAfter);

	// Health of the target.
	UFUNCTION()
	void HealthChanged(UHealthComponent* HealthComponent);
	// Receives the component and not a number, so the new maximum is read from it at the time of
	// the call. The same holds for the other health relays that take just a component.
	UFUNCTION()
	void MaxHealthChanged(UHealthComponent* HealthComponent);
	// The health component decides when low health begins and ends. The hub takes the flag as
	// given, so thresholds are changed there and not in a widget that compares Health with
	// MaxHealth.
	UFUNCTION()
	void LowHealthModeChanged(UHealthComponent* HealthComponent, bool bIsLowHealth);
	UFUNCTION()
	void CriticalHealthModeChanged(UHealthComponent* HealthComponent, bool bIsCriticalHealth);
	UFUNCTION()
	void DamageTaken(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent);
	// Has the same parameters as DamageTaken, so the compiler will not notice if one is bound
	// where the other belongs.
	UFUNCTION()
	void Death(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent);
	UFUNCTION()
	void ReviveStarted();
	UFUNCTION()
	void ReviveCompleted();

	// Lock-on, proficiency, proximity.
	UFUNCTION()
	void LockOnStateChanged(bool bIsLockedOn, bool bIsPointingAtTarget, ULockOnComponent* LockOnComponent);
	UFUNCTION()
	void LockOnTargetChanged(ULockOnComponent* LockOnComponent, ULockOnTargetComponent* TargetComponent);
	UFUNCTION()
	void LockOnLostLineOfSight();
	UFUNCTION()
	void LockOnLosingLineOfSight(float Phase);
	UFUNCTION()
	void LockOnRequestFailed();
	UFUNCTION()
	void ProficiencyPointsChanged(UProficiencyComponent* Proficiency, int32 DeltaPoints);
	// A level can fall as well as rise, and bIncreased tells which. The new level itself is not an
	// argument and has to come from the component.
	UFUNCTION()
	void ProficiencyLevelChanged(UProficiencyComponent* Proficiency, bool bIncreased);
	UFUNCTION()
	void ProficiencyBeginPlay(UProficiencyComponent* ProficiencyComponent);
	UFUNCTION()
	void ProximityEnter(const FPOIProximityParams& Params);
	UFUNCTION()
	void ProximityExit(const FPOIProximityParams& Params);

	// The player character's own events.
	UFUNCTION()
	void DashCooldownChanged(float CooldownProgress);
	UFUNCTION()
	void DashDisableDebuffActive(bool bActive);
	// Delivers the whole list, not the difference, so a listener has to rebuild its view or
	// compare with what it had. The reference is good for the duration of the call; keeping the
	// list means copying it.
	UFUNCTION()
	void MetaModifiersChanged(const TArray<UMetaModifierComponent*>& MetaModifiers);
	UFUNCTION()
	void EnemyDodged(EEnemyTargetDodgeEventType EventType);
	UFUNCTION()
	void EnemyDamageEvent(AEnemyBase* Enemy, const FCorvainDamageEvent& DamageEvent, bool bCriticalHit);
	// The client-side form of the damage event. It brings a general AActor and no critical-hit
	// flag, so unlike EnemyDamageEvent it cannot tell from its arguments whether the hit was
	// critical.
	UFUNCTION()
	void EnemyDamageEventClientSim(AActor* Enemy, const FCorvainDamageEvent& DamageEvent);
	UFUNCTION()
	void EnemyKilled(AActor* Enemy, const FCorvainDamageEvent& DamageEvent, bool bCriticalHit);
	UFUNCTION()
	void ItemCollected(ACollectibleBase* Item, bool bManually);
	UFUNCTION()
	void ImmobilizedStateChanged(UObject* Hazard, bool bCaught);
	UFUNCTION()
	void ExtraLifeConsumed(UMetaModifierComponent* MetaModifier);
	// One event covers being down and being helped up, so it can repeat with the same bIsDowned
	// while ReviveProgress moves. A downed player may have nobody reviving them; check
	// bIsBeingRevived and the pointer before using BeingRevivedBy.
	UFUNCTION()
	void DownedStateChanged(bool bIsDowned, APlayerCharacter* BeingRevivedBy, bool bIsBeingRevived, float ReviveProgress);
	UFUNCTION()
	void RevivingStateChanged(bool bIsReviving, APlayerCharacter* BeingRevived, float ReviveProgress);
	UFUNCTION()
	void PlayerJumped();

	// Adrenaline and pockets.
	UFUNCTION()
	void EnemyKilledTowardsAdrenaline(int32 NewEnemiesKilledCount);
	UFUNCTION()
	void AdrenalineReset();
	UFUNCTION()
	void AdrenalineMetaModifierAdded(int32 NewLevel, FName MetaModName, FName ChildMetaModName);
	UFUNCTION()
	void AdrenalineLevelChanged(int32 OldLevel, int32 NewLevel);
	// The order in which components begin play is not something to rely on, so the adrenaline
	// component may start after the hub has attached. This event is the chance to take its
	// starting values then.
	UFUNCTION()
	void AdrenalineBeginPlay(UAdrenalineComponent* AdrenalineComponent);
	UFUNCTION()
	void HandlePocketCountChanged(UPocketsComponent* PocketsComponent);
	UFUNCTION()
	void HandleSelectedPocketChanged(UPocketsComponent* PocketsComponent, int32 Modification);
	// On a client the contents of a pocket arrive by replication, possibly later than the count or
	// the selection, so a widget that drew the pocket earlier needs this signal to draw it again.
	UFUNCTION()
	void PocketItemReplicated(UPocketsComponent* PocketsComponent, int32 PocketIndex);

	// Meta-modifier connections.
	UFUNCTION()
	void MetaModifierConnectionAdded(UMetaModifierConnectionComponent* ConnectionComp, UMetaModifierBaseComponent* MetaModifier);
	UFUNCTION()
	void MetaModifierConnectionRemoved(UMetaModifierConnectionComponent* ConnectionComp, UMetaModifierBaseComponent* MetaModifier);
	UFUNCTION()
	void MetaModifierConnectionChanged(UMetaModifierConnectionComponent* ConnectionComp, UMetaModifierBaseComponent* MetaModifier);

	// Weapons.
	UFUNCTION()
	void MainWeaponChanged(APlayerGun* NewWeapon, APlayerGun* OldWeapon);
	// Both weapons are passed because the relays have to move from one to the other. Unlink the
	// old weapon before linking the new one: BoundMeleeWeapon has room for a single weapon, and
	// overwriting it first would leave the old weapon bound and still reporting to the HUD. Either
	// argument may be null, when a first weapon is picked up or the last one is lost.
	UFUNCTION()
	void MeleeWeaponChanged(AMeleeWeaponBase* NewWeapon, AMeleeWeaponBase* OldWeapon);
	UFUNCTION()
	void WeaponUpgraded(APlayerWeapon* Weapon);
	UFUNCTION()
	void HandleWeaponUpgradeRemoved(APlayerWeapon* Weapon);
	UFUNCTION()
	void WeaponFired(APlayerWeapon* Weapon);
	UFUNCTION()
	void MainWeaponClipStatusChanged(APlayerWeapon* Weapon, float BulletsInClip, float ClipPercent);
	UFUNCTION()
	void MainWeaponReloadStarted(float ReloadTime);
	UFUNCTION()
	void MainWeaponReloadDone();
	// This relay and the failure relay take no arguments, so which of them ran is the sole record
	// of the outcome. Swapping the two bindings would compile and report each result as the other.
	UFUNCTION()
	void MainWeaponReloadMinigameSuccess();
	UFUNCTION()
	void MainWeaponReloadMinigameFail();
	UFUNCTION()
	void WeaponTimedUpgradeActivated(const FTimedGunUpgrades& Upgrade);
	UFUNCTION()
	void WeaponTimedUpgradePending(const FTimedGunUpgrades& Upgrade);
	UFUNCTION()
	void WeaponTraitLevelUnlocked(uint8 TraitType, int32 NewLevel);
	UFUNCTION()
	void WeaponTraitUnlockProgress(uint8 TraitType, int32 TraitLevel, int32 UnlockGoal, int32 UnlockProgress);
	// On a client the traits replicate separately from the weapon, so a trait list read when the
	// weapon changed may be incomplete. This is the signal to read it again.
	UFUNCTION()
	void WeaponTraitsReplicated(APlayerGun* Weapon);
	UFUNCTION()
	void MeleeWeaponClipStatusChanged(APlayerWeapon* Weapon, float BulletsInClip, float ClipPercent);

	// Maximum-health upgrades.
	UFUNCTION()
	void MaxHealthUpgradeChanged(USimpleAttributeComponent* Attribute, float OldValue);
	UFUNCTION()
	void MaxHealthUpgradeMaxReached(USimpleAttributeComponent* Attribute);
	UFUNCTION()
	void MaxHealthUpgradeConsumed(USimpleAttributeComponent* Attribute);
	// The upper bound moved, which is not the same as the value moving: 2 of 3 can become 2 of 5
	// with nothing collected. A widget that draws one slot per step has to rebuild its slots here,
	// not just fill them.
	UFUNCTION()
	void MaxHealthUpgradeMaxChanged(USimpleAttributeComponent* Attribute);

	// Inventory, sanity, player state.
	UFUNCTION()
	void KeyAmountChanged(EInventoryKeyType KeyType, int32 Amount, int32 Delta);
	// With two curses active, lifting one arrives with bStillCursed true and lifting the other
	// with false. Clear the cursed look on the flag, not on the event alone.
	UFUNCTION()
	void CurseLifted(FName CodeName, bool bStillCursed);
	UFUNCTION()
	void ArtefactRemoved(FName CodeName);
	UFUNCTION()
	void UnlockItemCollected(FName ItemClassName);
	// Brings a class, not a placed item, so what can be read is the class's default values and
	// nothing that belongs to one instance.
	UFUNCTION()
	void ItemUnlocked(TSubclassOf<ACollectibleBase> ItemClass);
	UFUNCTION()
	void UnlockItemsRemoved();
	UFUNCTION()
	void XrayCollected(TSubclassOf<ACollectibleBase> ItemClass);
	// UZRNInventoryComponent is a different type from the UInventory that GetTargetInventory
	// returns and that the no-consume relays receive; the two are not interchangeable.
	UFUNCTION()
	void HandleInventoryChanged(UZRNInventoryComponent* Inventory);
	UFUNCTION()
	void NoConsumeKey(UInventory* Inventory, EInventoryKeyType KeyType);
	UFUNCTION()
	void NoConsumeConsumable(UInventory* Inventory, UConsumableComponent* Consumable);
	UFUNCTION()
	void HandleInventoryThingDestroyed(const FInventoryThingDestruction& Destruction);
	// Sanity can move many times within one state. bSanityStateChanged marks the calls that
	// entered a new one, so effects meant to play on a state change should depend on it and not on
	// NewSanityState being set.
	UFUNCTION()
	void SanityChanged(float DeltaSanity, float SanityPercent, bool bSanityStateChanged, const ASanityState* NewSanityState);
	// Bound to the player state, as is WeaponUpgradeCollected. On a client the player state
	// arrives by replication and can come after the pawn, so an attach may find none;
	// PlayerStateReplicated is where the binding can still be made up.
	UFUNCTION()
	void ArtefactCollected(FName CodeName);
	UFUNCTION()
	void WeaponUpgradeCollected(const FText& Name, EWeaponCategory WeaponCategory);

	// Abilities.
	UFUNCTION()
	void AltFireReady(bool bActive);
	// An attempt that did not succeed is reported as well, with bSuccess false, so a cooldown
	// display should not start on the event alone.
	UFUNCTION()
	void AltFireUsed(bool bSuccess, float Cooldown);
	UFUNCTION()
	void AltFireActiveChanged(bool bActive);
	UFUNCTION()
	void AltFirePreparationChanged(bool bActive);
	UFUNCTION()
	void FocusAimStatusChanged(bool bIsFocusAiming);
	UFUNCTION()
	void DashStarted(UDashAbilityComponent* DashComponent, bool bPerfectDodge, int32 DashLevel);
	// Together with DashStarted this feeds the one delegate OnDashStateChanged, so the two relays
	// have to be bound and unbound as a pair. With this one missing, the HUD would stay in its
	// dashing state.
	UFUNCTION()
	void DashEnded(bool bPerfectDodge, bool bHitWall);
	UFUNCTION()
	void HookShotStart(UHookShotAbilityComponent* HookShotComponent, int32 HookShotLevel);
	UFUNCTION()
	void HookShotStop(bool bCancelled);

	// Objectives, discovery, co-op rank and rewards.
	UFUNCTION()
	void ObjectiveAdded(UObjectiveSystemComponent* ObjectiveSystem, UObjectiveComponent* Objective);
	UFUNCTION()
	void ObjectiveModified(UObjectiveSystemComponent* ObjectiveSystem, UObjectiveComponent* Objective);
	UFUNCTION()
	void ObjectiveRemoved(UObjectiveSystemComponent* ObjectiveSystem, UObjectiveComponent* Objective);
	// A child comes with its parent so that a widget can place it under the right entry. Children
	// have relays for being added and removed but none of their own for being modified.
	UFUNCTION()
	void ChildObjectiveAdded(UObjectiveSystemComponent* ObjectiveSystem, UObjectiveComponent* ParentObjective, UObjectiveComponent* ChildObjective);
	UFUNCTION()
	void ChildObjectiveRemoved(UObjectiveSystemComponent* ObjectiveSystem, UObjectiveComponent* ParentObjective, UObjectiveComponent* ChildObjective);
	UFUNCTION()
	void HandleBeginDiscovery(UDiscoverableComponent* Discoverable);
	UFUNCTION()
	void HandleEndDiscovery(UDiscoverableComponent* Discoverable);
	UFUNCTION()
	void MultiplayerRankChanged(const UMultiplayerRankComponent* MultiplayerRankComponent);
	// The component is const, so the relay can read rank and progress from it but not alter them.
	// The const is part of the signature and has to stay the same as in the source's delegate.
	UFUNCTION()
	void MultiplayerRankProgress(const UMultiplayerRankComponent* MultiplayerRankComponent);
	UFUNCTION()
	void MultiplayerRankRewards(int32 Rank, int32 Clarity);
	UFUNCTION()
	void MultiplayerRewardsTierChanged(const UMultiplayerRewardsComponent* MultiplayerRewardsComponent);
	UFUNCTION()
	void MultiplayerRewardsProgress(const UMultiplayerRewardsComponent* MultiplayerRewardsComponent);

	// The partner.
	UFUNCTION()
	void RemotePlayerNameReplicated(ABasePlayerCharacter* PlayerCharacter);
	// Has the same signature as HealthChanged. The argument does not say which player it is about;
	// that is known just from which relay was bound. Binding the partner's component to the local
	// relay would compile and put the partner's health into Health.
	UFUNCTION()
	void RemoteHealthChanged(UHealthComponent* HealthComponent);
	UFUNCTION()
	void RemoteMaxHealthChanged(UHealthComponent* HealthComponent);
	UFUNCTION()
	void RemoteLowHealthModeChanged(UHealthComponent* HealthComponent, bool bIsLowHealth);
	UFUNCTION()
	void RemoteCriticalHealthModeChanged(UHealthComponent* HealthComponent, bool bIsCriticalHealth);
	UFUNCTION()
	void RemoteDeath(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent);
	UFUNCTION()
	void RemoteMetaModifierConnectionAdded(UMetaModifierConnectionComponent* ConnectionComp, UMetaModifierBaseComponent* MetaModifier);
	// Connections added and removed are what can alter the partner's curse count. A connection
	// that merely changed has a relay for the target but none for the partner.
	UFUNCTION()
	void RemoteMetaModifierConnectionRemoved(UMetaModifierConnectionComponent* ConnectionComp, UMetaModifierBaseComponent* MetaModifier);
	UFUNCTION()
	void RemoteMultiplayerRankChanged(const UMultiplayerRankComponent* MultiplayerRankComponent);
	UFUNCTION()
	void RemoteMultiplayerRankProgress(const UMultiplayerRankComponent* MultiplayerRankComponent);
	UFUNCTION()
	void RemoteDownedStateChanged(bool bIsDowned, APlayerCharacter* BeingRevivedBy, bool bIsBeingRevived, float ReviveProgress);
	UFUNCTION()
	void RemoteMaxHealthUpgradeChanged(USimpleAttributeComponent* Attribute, float OldValue);
	UFUNCTION()
	void RemoteMaxHealthUpgradeMaxReached(USimpleAttributeComponent* Attribute);
	UFUNCTION()
	void RemoteMaxHealthUpgradeConsumed(USimpleAttributeComponent* Attribute);
	UFUNCTION()
	void RemoteMaxHealthUpgradeMaxChanged(USimpleAttributeComponent* Attribute);

private:
	// Passing the direction as a parameter keeps attach and detach in step: a new relay added to a
	// Link function is unbound by the same entry that bound it. A separate detach list could miss
	// one and leave an old character driving the HUD.
	enum class ELink : uint8
	{
		Bind,
		// Removing a dynamic binding that is not there does nothing, so a Link function can run in
		// this mode over a source that was bound in part or not at all.
		Unbind,
	};

	// Each source's bindings, listed once for attaching and detaching alike.
	void LinkRunSources(ELink Mode);
	void LinkHealth(UHealthComponent* HealthComponent, ELink Mode);
	// A reference parameter puts the null check on the caller, who must hold a live character
	// before calling. The functions that take a pointer leave that question to their own bodies.
	void LinkCharacterComponents(ACorvainCharacter& Character, ELink Mode);
	// This and the two functions after it need an APlayerCharacter, while LinkCharacterComponents
	// takes the more general class. A target that is not a player character can have just the
	// general part linked.
	void LinkPlayerEvents(APlayerCharacter& Player, ELink Mode);
	void LinkPlayerComponents(APlayerCharacter& Player, ELink Mode);
	void LinkPlayerAbilities(APlayerCharacter& Player, ELink Mode);
	void LinkInventory(UInventory* Inventory, ELink Mode);
	void LinkObjectives(UObjectiveSystemComponent* Objectives, ELink Mode);
	// Works differently from the by-name bindings: native delegates are removed by the handle they
	// returned, and they do not refuse a second binding of the same function. Binding twice
	// without an unbind between would overwrite the first handle, and that binding could no longer
	// be removed by it.
	void LinkAbilitySystem(APlayerCharacter& Player, ELink Mode);
	// Binds the local rank relays. The partner's rank component has its own relays and must not be
	// passed here, or the partner's progress would show as the player's.
	void LinkRank(UMultiplayerRankComponent* Rank, ELink Mode);
	void LinkRewards(UMultiplayerRewardsComponent* Rewards, ELink Mode);
	// Takes no save game, so unbinding has to rely on BoundSaveGame. If the game has moved on to
	// another save object since, unbinding from the current one would leave the relays on the old.
	void LinkSaveGame(ELink Mode);
	void LinkMainWeapon(APlayerGun* Gun, ELink Mode);
	void LinkMeleeWeapon(AMeleeWeaponBase* Weapon, ELink Mode);
	void LinkRemote(ABasePlayerCharacter& Partner, ELink Mode);

	// The announcements an attach makes once, after binding.
	void AnnounceHealthOnAttach(UHealthComponent* HealthComponent);
	// Announcing after binding leaves no gap: if a listener's reaction to an announcement changes
	// the player, the relay is already in place to report it. In the reverse order that change
	// would be lost, and the HUD would show the older value until the next one.
	void AnnouncePlayerOnAttach(APlayerCharacter& Player);
	void AnnounceInventoryOnAttach(UInventory* Inventory);
	void AnnounceAbilitiesOnAttach(APlayerCharacter& Player);
	void AnnounceRemoteOnBind(ABasePlayerCharacter& Partner);
	// With no partner yet, binds the other player's character already possessed here (any but
	// Own, the target just attached).
	void BindPartnerPossessedBefore(const ACorvainCharacter& Own);

	// Every binding of the target's, without announcing anything.
	void UnlinkTarget(ACorvainCharacter& OldTarget);
	// The target's new character: the third-person one for a first-person pawn.
	ACorvainCharacter* ResolveAttachTarget(ACorvainCharacter* NewTarget) const;
	// Covers target states that are compared with a cached value instead of being reported by an
	// event. bAlwaysAnnounce is for a fresh target, whose state may equal what was cached for the
	// previous one although its widgets have yet to hear it.
	void PollTargetState(bool bAlwaysAnnounce);

	// Takes the common weapon base, so one method serves guns and melee weapons; it has to find
	// out which of the two weapon delegates applies.
	void BroadcastWeaponChanged(APlayerWeapon* Weapon);
	void UpdateExtraLives();
	void UpdateProficiencyGain();
	// Gets the component and no plus or minus one, so the count is taken from the connections
	// themselves. A repeated or missed event then cannot leave the number drifting. Compared with
	// the initial -1, a partner with 0 curses still counts as a change.
	void UpdateRemoteCurseCount(UMetaModifierConnectionComponent* ConnectionComp);
	// bFirst separates a new entry, OnDataBankEntryAdded, from one that gained something,
	// OnDataBankEntryUpdated.
	void NotifyDataBankEntry(FName Name, bool bFirst);
	// A mural set that the name completes raises OnCipherarchiveSetComplete (and the achievement once).
	void CheckMuralSetComplete(FName Name);

	// Native handles of the ability system's events, removed on detach.
	TWeakObjectPtr<UAbilitySystemComponent> BoundAbilitySystem;
	// Valid just for the ability system that issued it, the one in BoundAbilitySystem. Pointer and
	// handles have to be set and cleared together.
	FDelegateHandle GameplayTagChangedHandle;
	FDelegateHandle AbilityLevelChangedHandle;
	// Needs no UFUNCTION because it is bound natively, by function pointer. NewCount is how many
	// times the tag is held: 0 means it is gone, while going from 2 to 1 leaves it in place, so
	// test for above zero and not for a fall.
	void HandleGameplayTagChanged(const FGameplayTag Tag, int32 NewCount);
	void HandleAbilityLevelChanged(TSubclassOf<UGameplayAbility> AbilityClass, int32 NewLevel);

	// The weapons whose own events are bound (the target's current ones).
	TWeakObjectPtr<APlayerGun> BoundMainWeapon;
	// Weak, so a weapon destroyed while bound reads as null here instead of leaving a dangling
	// pointer, and there is then nothing left to unbind.
	TWeakObjectPtr<AMeleeWeaponBase> BoundMeleeWeapon;
	// The save game the flag and statistics relays are bound to.
	TWeakObjectPtr<UCorvainSaveGame> BoundSaveGame;
	// The player state the artefact and upgrade relays are bound to.
	TWeakObjectPtr<ACorvainPlayerState> BoundPlayerState;
};
