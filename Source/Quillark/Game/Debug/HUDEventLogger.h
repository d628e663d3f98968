/*
 * Turns the broadcasts of one player's HUD hub into short text lines. Listen attaches the object
 * to a hub; from then on a broadcast arrives at the handler of the same name, is turned into text
 * there and goes on to Record together with the delegate's name, until StopListening ends it. Hub,
 * bWriteLog and Lines are the state the calls share, while the handlers keep nothing between
 * events, so the text of an event depends on its own arguments alone. The static functions put
 * loggers on hubs by the console variable; a test can instead make a logger, call Listen and read
 * Lines.
 */
#pragma once

#include "Containers/RecordedCalls.h"
#include "CoreMinimal.h"
#include "Game/Player/PlayerHUDInfo.h"
#include "UObject/Object.h"
#include "UObject/WeakObjectPtr.h"
#include "HUDEventLogger.generated.h"

/*
 * A listener of one HUD event hub that writes each event as "HUD: <delegate> <values>" (with
 * "Quillark.HUD.LogEvents 1" every local player's hub gets one), so that a tester sees what the
 * widgets would be told. It has one handler per delegate of the hub, named after it, and keeps
 * the latest lines it wrote.
 */
UCLASS()
class QUILLARK_API UHUDEventLogger : public UObject
{
	// Reflection code from the generated header expands here, which is why that header has to be
	// the last include. The macro leaves the access level at private, so the "public:" below is
	// needed for Listen and the handlers to be reachable.
	GENERATED_BODY()

public:
	// Binds every handler to the hub's delegate of its name; false for no hub.
	bool Listen(UPlayerHUDInfo* InHub);
	// Removes the handlers from the hub they were bound to.
	void StopListening();
	// Resolves the weak pointer anew on each call. The result is null before a hub is set and
	// again once the hub has been destroyed, so test it and do not store the raw pointer for
	// later.
	UPlayerHUDInfo* GetHub() const { return Hub.Get(); }

	// Gives the hub a logger of its own while "Quillark.HUD.LogEvents" is on (the hub's target and
	// partner are bound again for it); nothing when it has one.
	static void ListenIfEnabled(UPlayerHUDInfo* Hub);
	// Every hub's logger on or off as the console variable says.
	static void ApplyConsoleVariable();

	// Write each line to the log (the console variable's loggers do; a test's need not).
	bool bWriteLog = true;
	// The lines written, "<delegate> <values>", latest last.
	TRecordedCalls<FString> Lines{512};

	// UFUNCTION registers the handler with the reflection system under its name. A dynamic
	// delegate stores an object and a function name and calls through these, so a handler without
	// the macro cannot be bound to one. The parameter list has to agree with the delegate's
	// signature in types and order, and reflection allows no overloads, so two handlers can never
	// share a name.
	UFUNCTION()
	void OnPlayerChanged(ACorvainCharacter* NewPlayer, ACorvainCharacter* OldPlayer);
	// Takes the same two pointers as OnPlayerChanged, so the compiler cannot notice if the two are
	// mixed up; the name is what separates them.
	UFUNCTION()
	void OnPlayerBinded(ACorvainCharacter* NewPlayer, ACorvainCharacter* OldPlayer);
	// Written as "<health> of <maximum>", a form shared with OnRemoteHealthChanged alone; the
	// other handlers with parameters list their values.
	UFUNCTION()
	void OnHealthChanged(float Health, float MaxHealth, bool IsMaxHealthAtMaximum);
	UFUNCTION()
	void OnMaxHealthChanged(float MaxHealth, bool bIsMaxHealthAtMaximum, bool bIncreased);
	// The struct comes by const reference and belongs to the caller, so it is read during the call
	// and no pointer or reference to it is kept by the handler.
	UFUNCTION()
	void OnDamageTaken(const FCorvainDamageEvent& DamageEvent);
	UFUNCTION()
	void OnLowHealthModeChanged(UHealthComponent* HealthComponent, bool bIsLowHealth);
	UFUNCTION()
	void OnCriticalHealthModeChanged(UHealthComponent* HealthComponent, bool bIsCriticalHealth);
	UFUNCTION()
	void OnDashStateChanged(bool bIsDashing);
	UFUNCTION()
	void OnDashCooldownChanged(float CooldownProgress);
	UFUNCTION()
	void OnMainWeaponChanged(APlayerGun* NewWeapon, APlayerGun* OldWeapon);
	UFUNCTION()
	void OnMeleeWeaponChanged(AMeleeWeaponBase* NewWeapon, AMeleeWeaponBase* OldWeapon);
	UFUNCTION()
	void OnWeaponFired(APlayerWeapon* Weapon);
	// The handler name, spelling included, is what the written line shows, so a change here has to
	// be made in the definition, in its text literal and wherever the handler is bound.
	UFUNCTION()
	void ObLockOnStateChanged(bool bIsLockedOn, bool bIsPointingAtTarget, ULockOnComponent* LockOnComponent);
	UFUNCTION()
	void OnLockOnTargetChanged(ULockOnTargetComponent* TargetComponent);
	UFUNCTION()
	void OnLockOnLostLineOfSight();
	UFUNCTION()
	void OnLockOnLosingLineOfSight(float Phase);
	UFUNCTION()
	void OnLockOnRequestFailed();
	UFUNCTION()
	void OnEnemyKilledTowardsAdrenaline(UAdrenalineComponent* AdrenalineComponent);
	UFUNCTION()
	void OnPocketCountChanged(UPocketsComponent* PocketsComponent);
	UFUNCTION()
	void OnSelectedPocketChanged(UPocketsComponent* PocketsComponent, int32 Modification);
	UFUNCTION()
	void OnPocketItemReplicated(UPocketsComponent* PocketsComponent, int32 PocketIndex);
	UFUNCTION()
	void OnMetaModifiersChanged();
	UFUNCTION()
	void OnMetaModifierConnectionAdded(UMetaModifierConnectionComponent* ConnectionComp, UMetaModifierBaseComponent* MetaModifier);
	UFUNCTION()
	void OnMetaModifierConnectionRemoved(UMetaModifierConnectionComponent* ConnectionComp, UMetaModifierBaseComponent* MetaModifier);
	UFUNCTION()
	void OnMetaModifierConnectionChanged(UMetaModifierConnectionComponent* ConnectionComp, UMetaModifierBaseComponent* MetaModifier);
	UFUNCTION()
	void OnAdrenalineBeginPlay(UAdrenalineComponent* AdrenalineComponent);
	UFUNCTION()
	void OnAdrenalineReset();
	// The two names are FNames, which are identifiers and not display text, so they stay the same
	// whatever language the game runs in.
	UFUNCTION()
	void OnAdrenalineMetaModifierAdded(int32 NewLevel, FName MetaModeName, FName ChildMetaModName);
	UFUNCTION()
	void OnAdrenalineLevelChanged(int32 NewLevel, UAdrenalineComponent* AdrenalineComponent);
	UFUNCTION()
	void OnTimedWeaponUpgradeActivated(const FTimedGunUpgrades& Upgrade);
	UFUNCTION()
	void OnTimedWeaponUpgradePending(const FTimedGunUpgrades& Upgrade);
	UFUNCTION()
	void OnKeyAmountChanged(EInventoryKeyType KeyType, int32 Amount, int32 Delta);
	UFUNCTION()
	void OnClarityAmountChanged(int32 Amount, int32 Delta);
	UFUNCTION()
	void OnArtefactCollected(FName CodeName, bool bIsCurse);
	UFUNCTION()
	void OnArtefactRemoved(FName CodeName);
	// Name is an FText and can be localized. A test that compares the whole line therefore depends
	// on the language it runs in, which it does not for handlers that carry FNames or numbers.
	UFUNCTION()
	void OnWeaponUpgradeCollected(const FText& Name, EWeaponCategory WeaponCategory);
	UFUNCTION()
	void OnUnlockItemCollected(FName ItemClassName);
	// Receives a class and not a spawned object, so there is no instance whose state could be read
	// here.
	UFUNCTION()
	void OnUnlockItemApplied(TSubclassOf<ACollectibleBase> ItemClass);
	UFUNCTION()
	void OnUnlockItemsRemoved();
	UFUNCTION()
	void OnXrayCollected(TSubclassOf<ACollectibleBase> ItemClass);
	UFUNCTION()
	void OnLogMessage(const FText& Message, EHUDLogMessageType Type);
	UFUNCTION()
	void OnCurseStateChanged(bool bCursed);
	UFUNCTION()
	void OnCurseLifted(FName CodeName);
	UFUNCTION()
	void OnMainWeaponClipStatusChanged(APlayerWeapon* Weapon, float BulletsInClip, float ClipPercent);
	UFUNCTION()
	void OnSanityChanged(float DeltaSanity, float SanityPercent, bool bSanityStateChanged, ASanityState* SanityState);
	// The parameter is a UMetaModifierComponent, where the three connection handlers above take a
	// UMetaModifierBaseComponent; the types follow the delegates and should not be evened out.
	UFUNCTION()
	void OnExtraLifeConsumed(UMetaModifierComponent* MetaModifier);
	UFUNCTION()
	void OnMainWeaponReloadStarted(float ReloadTime);
	UFUNCTION()
	void OnMainWeaponReloadDone();
	UFUNCTION()
	void OnMainWeaponReloadMinigameDone(bool bWasSuccessful);
	UFUNCTION()
	void OnInteractionProgress(float Progress);
	UFUNCTION()
	void OnProficiencyBeginPlay(UProficiencyComponent* ProficiencyComponent);
	UFUNCTION()
	void OnProficiencyPointsChanged(UProficiencyComponent* Proficiency, int32 DeltaPoints);
	UFUNCTION()
	void OnProficiencyLevelChanged(UProficiencyComponent* Proficiency, bool bIncreased);
	UFUNCTION()
	void OnProficiencyGainChanged(bool bEnabled);
	UFUNCTION()
	void OnEnemyDodged(EEnemyTargetDodgeEventType Type);
	UFUNCTION()
	void OnSecretAreaFound();
	UFUNCTION()
	void OnPlayerRoomChanged(int32 RoomIndex, bool bRoomCleared);
	UFUNCTION()
	void OnPlayerFireAllowedChanged(bool Allowed);
	UFUNCTION()
	void OnPlayerLookOnAllowedChanged(bool Allowed);
	UFUNCTION()
	void OnRoomCleared();
	// Enemy is typed as a plain UObject, so nothing about it beyond the UObject interface may be
	// assumed without a cast. OnEliteEnemyAggroed below gets an AEnemyBase instead.
	UFUNCTION()
	void OnEnemyDamaged(UObject* Enemy, const FCorvainDamageEvent& DamageEvent, bool bCriticalHit);
	UFUNCTION()
	void OnEnemyKilled(UObject* Enemy, const FCorvainDamageEvent& DamageEvent, bool bCriticalHit);
	UFUNCTION()
	void OnEliteEnemyAggroed(AEnemyBase* Enemy);
	UFUNCTION()
	void OnItemCollected(ACollectibleBase* Collectible, bool bManually);
	UFUNCTION()
	void OnDataBankEntryAdded(UShipLogEntry* LogEntry);
	UFUNCTION()
	void OnDataBankEntryUpdated(const FText& ItemText);
	UFUNCTION()
	void OnShipLogEntryAdded(const FText& ItemText);
	UFUNCTION()
	void OnCipherarchiveSetComplete();
	UFUNCTION()
	void OnReceivedMetaModDamage(UMetaModifierComponent* MetaModifier);
	UFUNCTION()
	void OnShowHealth();
	UFUNCTION()
	void OnHideHealth();
	UFUNCTION()
	void OnInventoryChanged(UObject* Inventory);
	UFUNCTION()
	void OnInventoryThingDestroyed(const FInventoryThingDestruction& Destruction);
	UFUNCTION()
	void OnMaxHealthUpgradeChanged(USimpleAttributeComponent* Attribute, float OldValue);
	UFUNCTION()
	void OnMaxHealthUpgradeMaxReached(USimpleAttributeComponent* Attribute);
	UFUNCTION()
	void OnMaxHealthUpgradeConsumed(USimpleAttributeComponent* Attribute);
	UFUNCTION()
	void OnMaxHealthUpgradeMaxChanged(USimpleAttributeComponent* Attribute);
	// The four Remote handlers from here repeat the four above them with the same parameter types.
	// They need names of their own because the arguments do not say which of the two players is
	// meant.
	UFUNCTION()
	void OnRemoteMaxHealthUpgradeChanged(USimpleAttributeComponent* Attribute, float OldValue);
	UFUNCTION()
	void OnRemoteMaxHealthUpgradeMaxReached(USimpleAttributeComponent* Attribute);
	UFUNCTION()
	void OnRemoteMaxHealthUpgradeConsumed(USimpleAttributeComponent* Attribute);
	UFUNCTION()
	void OnRemoteMaxHealthUpgradeMaxChanged(USimpleAttributeComponent* Attribute);
	UFUNCTION()
	void OnGameplayFlagChanged(FName Flag, bool bValue);
	UFUNCTION()
	void OnImmobilizedStateChanged(UObject* Hazard, bool bCaught);
	UFUNCTION()
	void OnMeleeCooldownChanged(float Percent);
	UFUNCTION()
	void OnAltFireUsed(bool bSuccess, float Cooldown);
	UFUNCTION()
	void OnAltFireActiveChanged(bool bActive);
	UFUNCTION()
	void OnAltFirePreparationChanged(bool bActive);
	UFUNCTION()
	void OnAltFireReady(bool bActive);
	UFUNCTION()
	void OnFocusAimStatusChanged(bool bIsFocusAiming);
	UFUNCTION()
	void OnAimStatusChanged(bool bIsAiming);
	UFUNCTION()
	void OnHookShotStart(UHookShotTargetComponent* Target);
	UFUNCTION()
	void OnHookShotStop();
	UFUNCTION()
	void OnGameplayStarted();
	UFUNCTION()
	void OnHUDBootAnimationReady();
	UFUNCTION()
	void OnCinematicStart();
	UFUNCTION()
	void OnPlayerReviveStarted();
	UFUNCTION()
	void OnPlayerRevived();
	UFUNCTION()
	void OnCommunicationDone(UObject* Widget);
	UFUNCTION()
	void OnRoomLockdownChanged(int32 RoomIndex, bool bLocked, UObject* Source);
	UFUNCTION()
	void OnItemDiscovered(UObject* Item);
	// This event and its Remote twin carry the full state on each call, both flags, the other
	// character and the progress, so a line can be read without the ones before it.
	UFUNCTION()
	void OnPlayerDownStateChanged(bool bIsDowned, APlayerCharacter* BeingRevivedBy, bool bIsBeingRevived, float ReviveProgress);
	UFUNCTION()
	void OnRemotePlayerDownStateChanged(bool bIsDowned, APlayerCharacter* BeingRevivedBy, bool bIsBeingRevived, float ReviveProgress);
	UFUNCTION()
	void OnPlayerRevivingStateChanged(bool bIsReviving, APlayerCharacter* BeingRevived, float ReviveProgress);
	UFUNCTION()
	void OnObjectiveAdded(UObjectiveSystemComponent* ObjectiveSystem, UObjectiveComponent* Objective);
	UFUNCTION()
	void OnObjectiveRemoved(UObjectiveSystemComponent* ObjectiveSystem, UObjectiveComponent* Objective);
	UFUNCTION()
	void OnObjectiveModified(UObjectiveSystemComponent* ObjectiveSystem, UObjectiveComponent* Objective);
	UFUNCTION()
	void OnChildObjectiveAdded(UObjectiveSystemComponent* ObjectiveSystem, UObjectiveComponent* ParentObjective, UObjectiveComponent* ChildObjective);
	UFUNCTION()
	void OnChildObjectiveRemoved(UObjectiveSystemComponent* ObjectiveSystem, UObjectiveComponent* ParentObjective, UObjectiveComponent* ChildObjective);
	// The tag is passed by value, so the handler has its own copy and does not depend on the
	// sender's.
	UFUNCTION()
	void OnGameplayTagChanged(FGameplayTag TagChange, int32 NewCount);
	// TraitType is a bare uint8: the enum it may stem from is not part of the signature, and
	// neither the compiler nor the reader of a line is told its name.
	UFUNCTION()
	void OnWeaponTraitLevelUnlocked(uint8 TraitType, int32 NewLevel);
	UFUNCTION()
	void OnWeaponTraitUnlockProgress(uint8 TraitType, int32 TraitLevel, int32 UnlockGoal, int32 UnlockProgress);
	UFUNCTION()
	void OnMainWeaponTraitsReplicated(APlayerGun* Weapon);
	UFUNCTION()
	void OnBeginDiscovery(UDiscoverableComponent* Discoverable);
	UFUNCTION()
	void OnEndDiscovery(UDiscoverableComponent* Discoverable);
	UFUNCTION()
	void OnPauseMenuOpened();
	UFUNCTION()
	void OnDashDisableDebuffChanged(bool bActive);
	UFUNCTION()
	void OnPlayerJumped();
	UFUNCTION()
	void OnTutorialQueued(UCorvainTutorialWidget* TutorialWidget);
	UFUNCTION()
	void OnBiomeChanged(EBiome NewBiome);
	UFUNCTION()
	void OnChallengeModeBegin();
	UFUNCTION()
	void OnChallengeModeEnd();
	UFUNCTION()
	void OnExtraLivesChanged(int32 ExtraLives);
	UFUNCTION()
	void OnGameplayAbilityLevelChanged(TSubclassOf<UGameplayAbility> AbilityClass, int32 NewLevel);
	UFUNCTION()
	void OnNoConsumeKey(EInventoryKeyType KeyType);
	UFUNCTION()
	void OnNoConsumeConsumable(UConsumableComponent* Consumable);
	UFUNCTION()
	void OnMultiplayerRankChanged(int32 Rank, bool bAtMaximum);
	UFUNCTION()
	void OnMultiplayerRankProgress(int32 Progress, int32 RequiredPoints);
	UFUNCTION()
	void OnMultiplayerRankRewards(int32 Rank, int32 Clarity);
	UFUNCTION()
	void OnMultiplayerRewardsTierChanged(int32 Tier);
	UFUNCTION()
	void OnMultiplayerRewardsProgress(int32 Progress, int32 RequiredPoints);
	// This event has no parameters, so its line cannot say which player was bound; GetHub gives
	// the hub to ask while it is alive.
	UFUNCTION()
	void OnRemoteTargetBound();
	UFUNCTION()
	void OnRemoteTargetUnbound();
	UFUNCTION()
	void OnRemotePlayerNameChanged(const FText& PlayerName);
	UFUNCTION()
	void OnRemoteHealthChanged(float Health, float MaxHealth, bool IsMaxHealthAtMaximum);
	UFUNCTION()
	void OnRemoteMaxHealthChanged(float MaxHealth, bool bIsMaxHealthAtMaximum, bool bIncreased);
	UFUNCTION()
	void OnRemoteLowHealthModeChanged(UHealthComponent* HealthComponent, bool bIsLowHealth);
	UFUNCTION()
	void OnRemoteCriticalHealthModeChanged(UHealthComponent* HealthComponent, bool bIsCriticalHealth);
	UFUNCTION()
	void OnRemoteMultiplayerRankChanged(int32 Rank, bool bAtMaximum);
	UFUNCTION()
	void OnRemoteMultiplayerRankProgress(int32 Progress, int32 RequiredPoints);
	// A count and not a flag, in contrast to OnCurseStateChanged, so a change from 2 curses to 1
	// can be told from one that ends at 0.
	UFUNCTION()
	void OnRemoteCurseStatusChanged(int32 CurseCount);
	UFUNCTION()
	void OnTetheringStateChanged(UPlayerTetheringComponent* TetheringComponent);
	UFUNCTION()
	void OnClientTetheringStateChanged(UPlayerTetheringComponent* TetheringComponent);
	UFUNCTION()
	void OnHealthRegenStateChanged(bool bActive);
	UFUNCTION()
	void OnMultiplayerClientLeft();

private:
	// The handlers' common exit, called once for each event. DelegateName is the bare name without
	// the "HUD: " prefix, and Values is an empty string for delegates without parameters. Having
	// one exit means that a change to how lines are kept or written is made in one place and not
	// in every handler.
	void Record(const TCHAR* DelegateName, const FString& Values);

	// Weak, so that a logger does not keep its hub alive: the hub can be garbage collected while
	// the logger still exists, and the pointer then resolves to null instead of dangling. Code
	// that uses it has to cope with that, above all when removing the handlers.
	TWeakObjectPtr<UPlayerHUDInfo> Hub;
};
