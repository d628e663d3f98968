// The HUD event logger's handlers, one line an event.
#include "Game/Debug/HUDEventLogger.h"

#include "Game/Debug/HUDEventLoggerFormat.h"
#include "Game/Components/AdrenalineComponent.h"
#include "Game/Components/ConsumableComponent.h"
#include "Game/Components/DiscoverableComponent.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/HookShotTargetComponent.h"
#include "Game/Components/LockOnComponent.h"
#include "Game/Components/LockOnTargetComponent.h"
#include "Game/Components/MetaModifierConnectionComponent.h"
#include "Game/Components/ObjectiveComponent.h"
#include "Game/Components/ObjectiveSystemComponent.h"
#include "Game/Components/PlayerTetheringComponent.h"
#include "Game/Components/PocketsComponent.h"
#include "Game/Components/ProficiencyComponent.h"
#include "Game/Components/SimpleAttributeComponent.h"
#include "Game/Components/ThingDestructionTypes.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Pickups/CollectibleBase.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Progression/SanityState.h"
#include "Game/Progression/ShipLogEntry.h"
#include "Game/Weapons/GunUpgrades.h"
#include "Game/Weapons/MeleeWeaponBase.h"
#include "Game/Weapons/PlayerGun.h"
#include "GameplayAbility.h"
#include "UI/CorvainTutorialWidget.h"

// One handler per delegate of the hub: each names its delegate and the values it carries.

using namespace HUDEventLoggerFormat;

// The other handlers follow this shape: Describe turns each argument into text, Join puts the
// pieces together and Record takes the result. The pieces stand in the order of the parameters,
// here the new player before the old one. Parameter names are not passed on, so the position is
// what tells a reader which value is which.
void UHUDEventLogger::OnPlayerChanged(ACorvainCharacter* NewPlayer, ACorvainCharacter* OldPlayer)
{
	// The delegate's name is a literal and does not follow a rename of the handler, so the two
	// have to be edited together. The elements of a braced list are evaluated from left to right,
	// which keeps the Describe calls in the written order too.
	Record(TEXT("OnPlayerChanged"), Join({Describe(NewPlayer), Describe(OldPlayer)}));
}

void UHUDEventLogger::OnPlayerBinded(ACorvainCharacter* NewPlayer, ACorvainCharacter* OldPlayer)
{
	// The values are built just as for OnPlayerChanged, so this literal is the one difference
	// between the two texts. When a handler is copied to make a new one, the literal is the part
	// that the compiler will not check.
	Record(TEXT("OnPlayerBinded"), Join({Describe(NewPlayer), Describe(OldPlayer)}));
}

void UHUDEventLogger::OnHealthChanged(float Health, float MaxHealth, bool IsMaxHealthAtMaximum)
{
	// Printf's %s wants a character pointer, hence the * before each Describe call. The temporary
	// strings live until the whole statement is done, so the pointers stay valid while the text is
	// built. If Describe gives "75" and "100", the values read "75 of 100". IsMaxHealthAtMaximum
	// is not part of this text; OnMaxHealthChanged writes its own flag of that kind.
	Record(TEXT("OnHealthChanged"), FString::Printf(TEXT("%s of %s"), *Describe(Health), *Describe(MaxHealth)));
}

void UHUDEventLogger::OnMaxHealthChanged(float MaxHealth, bool bIsMaxHealthAtMaximum, bool bIncreased)
{
	// Two flags stand next to each other: first whether the maximum is at its limit, then whether
	// it went up. The old maximum is not among the arguments, so the last flag is what shows the
	// direction of the change.
	Record(TEXT("OnMaxHealthChanged"), Join({Describe(MaxHealth), Describe(bIsMaxHealthAtMaximum), Describe(bIncreased)}));
}

void UHUDEventLogger::OnDamageTaken(const FCorvainDamageEvent& DamageEvent)
{
	// The whole struct goes through one Describe overload, shared with OnEnemyDamaged and
	// OnEnemyKilled. A change to what is shown of a damage event therefore alters the lines of all
	// three.
	Record(TEXT("OnDamageTaken"), Join({Describe(DamageEvent)}));
}

void UHUDEventLogger::OnLowHealthModeChanged(UHealthComponent* HealthComponent, bool bIsLowHealth)
{
	// One delegate reports both directions, true for entering the mode and false for leaving it,
	// so the line would be of no use without the flag.
	Record(TEXT("OnLowHealthModeChanged"), Join({Describe(HealthComponent), Describe(bIsLowHealth)}));
}

void UHUDEventLogger::OnCriticalHealthModeChanged(UHealthComponent* HealthComponent, bool bIsCriticalHealth)
{
	Record(TEXT("OnCriticalHealthModeChanged"), Join({Describe(HealthComponent), Describe(bIsCriticalHealth)}));
}

void UHUDEventLogger::OnDashStateChanged(bool bIsDashing)
{
	Record(TEXT("OnDashStateChanged"), Join({Describe(bIsDashing)}));
}

void UHUDEventLogger::OnDashCooldownChanged(float CooldownProgress)
{
	// The value is neither rounded nor filtered here, and equal values in a row are not merged. An
	// event that is sent often gives a line for each call and so pushes older lines out of those
	// that are kept.
	Record(TEXT("OnDashCooldownChanged"), Join({Describe(CooldownProgress)}));
}

void UHUDEventLogger::OnMainWeaponChanged(APlayerGun* NewWeapon, APlayerGun* OldWeapon)
{
	// The handler neither tests nor reads the two pointers; it hands them on as they are, the new
	// weapon first. What a line shows for a null pointer is thus settled in Describe alone.
	Record(TEXT("OnMainWeaponChanged"), Join({Describe(NewWeapon), Describe(OldWeapon)}));
}

void UHUDEventLogger::OnMeleeWeaponChanged(AMeleeWeaponBase* NewWeapon, AMeleeWeaponBase* OldWeapon)
{
	Record(TEXT("OnMeleeWeaponChanged"), Join({Describe(NewWeapon), Describe(OldWeapon)}));
}

void UHUDEventLogger::OnWeaponFired(APlayerWeapon* Weapon)
{
	Record(TEXT("OnWeaponFired"), Join({Describe(Weapon)}));
}

void UHUDEventLogger::ObLockOnStateChanged(bool bIsLockedOn, bool bIsPointingAtTarget, ULockOnComponent* LockOnComponent)
{
	// The literal has the same spelling as the handler, so a search for this event has to use
	// "ObLockOnStateChanged". The component comes last here, while in OnLowHealthModeChanged it
	// comes first, as each follows its own delegate.
	Record(TEXT("ObLockOnStateChanged"), Join({Describe(bIsLockedOn), Describe(bIsPointingAtTarget), Describe(LockOnComponent)}));
}

void UHUDEventLogger::OnLockOnTargetChanged(ULockOnTargetComponent* TargetComponent)
{
	Record(TEXT("OnLockOnTargetChanged"), Join({Describe(TargetComponent)}));
}

void UHUDEventLogger::OnLockOnLostLineOfSight()
{
	// A delegate without parameters has nothing to describe. Record has no default for its second
	// argument, so an empty string is passed and the name is all the event contributes to the
	// line.
	Record(TEXT("OnLockOnLostLineOfSight"), FString());
}

void UHUDEventLogger::OnLockOnLosingLineOfSight(float Phase)
{
	Record(TEXT("OnLockOnLosingLineOfSight"), Join({Describe(Phase)}));
}

void UHUDEventLogger::OnLockOnRequestFailed()
{
	Record(TEXT("OnLockOnRequestFailed"), FString());
}

void UHUDEventLogger::OnEnemyKilledTowardsAdrenaline(UAdrenalineComponent* AdrenalineComponent)
{
	Record(TEXT("OnEnemyKilledTowardsAdrenaline"), Join({Describe(AdrenalineComponent)}));
}

void UHUDEventLogger::OnPocketCountChanged(UPocketsComponent* PocketsComponent)
{
	Record(TEXT("OnPocketCountChanged"), Join({Describe(PocketsComponent)}));
}

void UHUDEventLogger::OnSelectedPocketChanged(UPocketsComponent* PocketsComponent, int32 Modification)
{
	// Modification is signed, so a step of -1 is passed on as -1 and stays distinct from a step of
	// 1.
	Record(TEXT("OnSelectedPocketChanged"), Join({Describe(PocketsComponent), Describe(Modification)}));
}

void UHUDEventLogger::OnPocketItemReplicated(UPocketsComponent* PocketsComponent, int32 PocketIndex)
{
	// The index is written as received, with no shift to counting from one: index 0 is described
	// as 0.
	Record(TEXT("OnPocketItemReplicated"), Join({Describe(PocketsComponent), Describe(PocketIndex)}));
}

void UHUDEventLogger::OnMetaModifiersChanged()
{
	// Tells that something about the modifiers changed but not what. The three connection events
	// that follow do name the connection and the modifier.
	Record(TEXT("OnMetaModifiersChanged"), FString());
}

void UHUDEventLogger::OnMetaModifierConnectionAdded(UMetaModifierConnectionComponent* ConnectionComp, UMetaModifierBaseComponent* MetaModifier)
{
	// Added, Removed and Changed have the same parameter types and build their values in the same
	// way. Binding one handler to another's delegate would compile and run, and would show up as
	// nothing but a wrong name in the line.
	Record(TEXT("OnMetaModifierConnectionAdded"), Join({Describe(ConnectionComp), Describe(MetaModifier)}));
}

void UHUDEventLogger::OnMetaModifierConnectionRemoved(UMetaModifierConnectionComponent* ConnectionComp, UMetaModifierBaseComponent* MetaModifier)
{
	Record(TEXT("OnMetaModifierConnectionRemoved"), Join({Describe(ConnectionComp), Describe(MetaModifier)}));
}

void UHUDEventLogger::OnMetaModifierConnectionChanged(UMetaModifierConnectionComponent* ConnectionComp, UMetaModifierBaseComponent* MetaModifier)
{
	Record(TEXT("OnMetaModifierConnectionChanged"), Join({Describe(ConnectionComp), Describe(MetaModifier)}));
}

void UHUDEventLogger::OnAdrenalineBeginPlay(UAdrenalineComponent* AdrenalineComponent)
{
	Record(TEXT("OnAdrenalineBeginPlay"), Join({Describe(AdrenalineComponent)}));
}

void UHUDEventLogger::OnAdrenalineReset()
{
	Record(TEXT("OnAdrenalineReset"), FString());
}

void UHUDEventLogger::OnAdrenalineMetaModifierAdded(int32 NewLevel, FName MetaModeName, FName ChildMetaModName)
{
	// Both names are FNames, so swapping them would compile unnoticed; the order is level,
	// MetaModeName, ChildMetaModName. An FName that was never set holds NAME_None and is not an
	// empty string.
	Record(TEXT("OnAdrenalineMetaModifierAdded"), Join({Describe(NewLevel), Describe(MetaModeName), Describe(ChildMetaModName)}));
}

void UHUDEventLogger::OnAdrenalineLevelChanged(int32 NewLevel, UAdrenalineComponent* AdrenalineComponent)
{
	// The level comes before the component, the reverse of OnProficiencyLevelChanged, so do not
	// read the two kinds of line by the same positions.
	Record(TEXT("OnAdrenalineLevelChanged"), Join({Describe(NewLevel), Describe(AdrenalineComponent)}));
}

void UHUDEventLogger::OnTimedWeaponUpgradeActivated(const FTimedGunUpgrades& Upgrade)
{
	// Shares its struct and Describe overload with OnTimedWeaponUpgradePending, so the same
	// upgrade gives the same values in both and the two lines can be matched by them.
	Record(TEXT("OnTimedWeaponUpgradeActivated"), Join({Describe(Upgrade)}));
}

void UHUDEventLogger::OnTimedWeaponUpgradePending(const FTimedGunUpgrades& Upgrade)
{
	Record(TEXT("OnTimedWeaponUpgradePending"), Join({Describe(Upgrade)}));
}

void UHUDEventLogger::OnKeyAmountChanged(EInventoryKeyType KeyType, int32 Amount, int32 Delta)
{
	// Amount and Delta are both int32 and come in that order. A call with Amount 2 and Delta -1
	// puts the key type first, then 2, then -1. The two numbers are not checked against each
	// other.
	Record(TEXT("OnKeyAmountChanged"), Join({Describe(KeyType), Describe(Amount), Describe(Delta)}));
}

void UHUDEventLogger::OnClarityAmountChanged(int32 Amount, int32 Delta)
{
	Record(TEXT("OnClarityAmountChanged"), Join({Describe(Amount), Describe(Delta)}));
}

void UHUDEventLogger::OnArtefactCollected(FName CodeName, bool bIsCurse)
{
	Record(TEXT("OnArtefactCollected"), Join({Describe(CodeName), Describe(bIsCurse)}));
}

void UHUDEventLogger::OnArtefactRemoved(FName CodeName)
{
	// The curse flag that OnArtefactCollected writes is missing from this delegate. To learn
	// whether a removed artefact was a curse, look for the earlier line with the same CodeName.
	Record(TEXT("OnArtefactRemoved"), Join({Describe(CodeName)}));
}

void UHUDEventLogger::OnWeaponUpgradeCollected(const FText& Name, EWeaponCategory WeaponCategory)
{
	Record(TEXT("OnWeaponUpgradeCollected"), Join({Describe(Name), Describe(WeaponCategory)}));
}

void UHUDEventLogger::OnUnlockItemCollected(FName ItemClassName)
{
	// The item is given by the name of its class here but by the class itself in
	// OnUnlockItemApplied. These go through different Describe overloads, so do not count on one
	// item being spelled alike in both lines.
	Record(TEXT("OnUnlockItemCollected"), Join({Describe(ItemClassName)}));
}

void UHUDEventLogger::OnUnlockItemApplied(TSubclassOf<ACollectibleBase> ItemClass)
{
	Record(TEXT("OnUnlockItemApplied"), Join({Describe(ItemClass)}));
}

void UHUDEventLogger::OnUnlockItemsRemoved()
{
	// No item is named, so this line cannot be paired with a single OnUnlockItemApplied line.
	Record(TEXT("OnUnlockItemsRemoved"), FString());
}

void UHUDEventLogger::OnXrayCollected(TSubclassOf<ACollectibleBase> ItemClass)
{
	Record(TEXT("OnXrayCollected"), Join({Describe(ItemClass)}));
}

void UHUDEventLogger::OnLogMessage(const FText& Message, EHUDLogMessageType Type)
{
	// In spite of its name this is an ordinary hub event carrying a message for the HUD. It has
	// nothing to do with bWriteLog, which governs whether the logger's own lines go to the log.
	Record(TEXT("OnLogMessage"), Join({Describe(Message), Describe(Type)}));
}

void UHUDEventLogger::OnCurseStateChanged(bool bCursed)
{
	Record(TEXT("OnCurseStateChanged"), Join({Describe(bCursed)}));
}

void UHUDEventLogger::OnCurseLifted(FName CodeName)
{
	Record(TEXT("OnCurseLifted"), Join({Describe(CodeName)}));
}

void UHUDEventLogger::OnMainWeaponClipStatusChanged(APlayerWeapon* Weapon, float BulletsInClip, float ClipPercent)
{
	// BulletsInClip is a float like ClipPercent, so both go through the same Describe overload and
	// a swap would not be caught. ClipPercent is not scaled here; the line shows it in whatever
	// range the hub sends.
	Record(TEXT("OnMainWeaponClipStatusChanged"), Join({Describe(Weapon), Describe(BulletsInClip), Describe(ClipPercent)}));
}

void UHUDEventLogger::OnSanityChanged(float DeltaSanity, float SanityPercent, bool bSanityStateChanged, ASanityState* SanityState)
{
	// The change comes first and the resulting share second: a DeltaSanity of -0.1 with a
	// SanityPercent of 0.6 is passed on as -0.1, then 0.6. The state object is included whether or
	// not bSanityStateChanged is true.
	Record(TEXT("OnSanityChanged"), Join({Describe(DeltaSanity), Describe(SanityPercent), Describe(bSanityStateChanged), Describe(SanityState)}));
}

void UHUDEventLogger::OnExtraLifeConsumed(UMetaModifierComponent* MetaModifier)
{
	Record(TEXT("OnExtraLifeConsumed"), Join({Describe(MetaModifier)}));
}

void UHUDEventLogger::OnMainWeaponReloadStarted(float ReloadTime)
{
	// Nothing is remembered between this event and OnMainWeaponReloadDone, so a start without a
	// matching end is neither noticed nor reported. It has to be read from the lines.
	Record(TEXT("OnMainWeaponReloadStarted"), Join({Describe(ReloadTime)}));
}

void UHUDEventLogger::OnMainWeaponReloadDone()
{
	Record(TEXT("OnMainWeaponReloadDone"), FString());
}

void UHUDEventLogger::OnMainWeaponReloadMinigameDone(bool bWasSuccessful)
{
	Record(TEXT("OnMainWeaponReloadMinigameDone"), Join({Describe(bWasSuccessful)}));
}

void UHUDEventLogger::OnInteractionProgress(float Progress)
{
	Record(TEXT("OnInteractionProgress"), Join({Describe(Progress)}));
}

void UHUDEventLogger::OnProficiencyBeginPlay(UProficiencyComponent* ProficiencyComponent)
{
	Record(TEXT("OnProficiencyBeginPlay"), Join({Describe(ProficiencyComponent)}));
}

void UHUDEventLogger::OnProficiencyPointsChanged(UProficiencyComponent* Proficiency, int32 DeltaPoints)
{
	// The delegate gives the change in points but not the new total, so DeltaPoints of several
	// lines have to be added up to follow the progress. Deltas of 10, 5 and -3 make 12 in all.
	Record(TEXT("OnProficiencyPointsChanged"), Join({Describe(Proficiency), Describe(DeltaPoints)}));
}

void UHUDEventLogger::OnProficiencyLevelChanged(UProficiencyComponent* Proficiency, bool bIncreased)
{
	Record(TEXT("OnProficiencyLevelChanged"), Join({Describe(Proficiency), Describe(bIncreased)}));
}

void UHUDEventLogger::OnProficiencyGainChanged(bool bEnabled)
{
	Record(TEXT("OnProficiencyGainChanged"), Join({Describe(bEnabled)}));
}

void UHUDEventLogger::OnEnemyDodged(EEnemyTargetDodgeEventType Type)
{
	Record(TEXT("OnEnemyDodged"), Join({Describe(Type)}));
}

void UHUDEventLogger::OnSecretAreaFound()
{
	Record(TEXT("OnSecretAreaFound"), FString());
}

void UHUDEventLogger::OnPlayerRoomChanged(int32 RoomIndex, bool bRoomCleared)
{
	// The index and the cleared flag belong together here, whereas OnRoomCleared carries no index
	// and so does not name its room.
	Record(TEXT("OnPlayerRoomChanged"), Join({Describe(RoomIndex), Describe(bRoomCleared)}));
}

void UHUDEventLogger::OnPlayerFireAllowedChanged(bool Allowed)
{
	Record(TEXT("OnPlayerFireAllowedChanged"), Join({Describe(Allowed)}));
}

void UHUDEventLogger::OnPlayerLookOnAllowedChanged(bool Allowed)
{
	// The literal follows the handler's name, "LookOn" included; searching the lines for
	// "LockOnAllowed" would find nothing.
	Record(TEXT("OnPlayerLookOnAllowedChanged"), Join({Describe(Allowed)}));
}

void UHUDEventLogger::OnRoomCleared()
{
	Record(TEXT("OnRoomCleared"), FString());
}

void UHUDEventLogger::OnEnemyDamaged(UObject* Enemy, const FCorvainDamageEvent& DamageEvent, bool bCriticalHit)
{
	// Enemy has the static type UObject, and that is what picks the Describe overload, whatever
	// class the object really has. The critical flag follows the damage event, as it is a separate
	// argument and not taken from the struct.
	Record(TEXT("OnEnemyDamaged"), Join({Describe(Enemy), Describe(DamageEvent), Describe(bCriticalHit)}));
}

void UHUDEventLogger::OnEnemyKilled(UObject* Enemy, const FCorvainDamageEvent& DamageEvent, bool bCriticalHit)
{
	Record(TEXT("OnEnemyKilled"), Join({Describe(Enemy), Describe(DamageEvent), Describe(bCriticalHit)}));
}

void UHUDEventLogger::OnEliteEnemyAggroed(AEnemyBase* Enemy)
{
	Record(TEXT("OnEliteEnemyAggroed"), Join({Describe(Enemy)}));
}

void UHUDEventLogger::OnItemCollected(ACollectibleBase* Collectible, bool bManually)
{
	Record(TEXT("OnItemCollected"), Join({Describe(Collectible), Describe(bManually)}));
}

void UHUDEventLogger::OnDataBankEntryAdded(UShipLogEntry* LogEntry)
{
	// The entry object is passed here, but OnDataBankEntryUpdated passes an FText. A line for an
	// update is thus matched by its text and not by an object.
	Record(TEXT("OnDataBankEntryAdded"), Join({Describe(LogEntry)}));
}

void UHUDEventLogger::OnDataBankEntryUpdated(const FText& ItemText)
{
	Record(TEXT("OnDataBankEntryUpdated"), Join({Describe(ItemText)}));
}

void UHUDEventLogger::OnShipLogEntryAdded(const FText& ItemText)
{
	Record(TEXT("OnShipLogEntryAdded"), Join({Describe(ItemText)}));
}

void UHUDEventLogger::OnCipherarchiveSetComplete()
{
	Record(TEXT("OnCipherarchiveSetComplete"), FString());
}

void UHUDEventLogger::OnReceivedMetaModDamage(UMetaModifierComponent* MetaModifier)
{
	Record(TEXT("OnReceivedMetaModDamage"), Join({Describe(MetaModifier)}));
}

void UHUDEventLogger::OnShowHealth()
{
	// Showing and hiding are two delegates without parameters instead of one with a flag, so the
	// name alone has to carry the direction.
	Record(TEXT("OnShowHealth"), FString());
}

void UHUDEventLogger::OnHideHealth()
{
	Record(TEXT("OnHideHealth"), FString());
}

void UHUDEventLogger::OnInventoryChanged(UObject* Inventory)
{
	Record(TEXT("OnInventoryChanged"), Join({Describe(Inventory)}));
}

void UHUDEventLogger::OnInventoryThingDestroyed(const FInventoryThingDestruction& Destruction)
{
	Record(TEXT("OnInventoryThingDestroyed"), Join({Describe(Destruction)}));
}

void UHUDEventLogger::OnMaxHealthUpgradeChanged(USimpleAttributeComponent* Attribute, float OldValue)
{
	// OldValue is what the attribute had before; the new value is not an argument and would have
	// to come from the component. Someone reading the line should not take the number for the
	// current value.
	Record(TEXT("OnMaxHealthUpgradeChanged"), Join({Describe(Attribute), Describe(OldValue)}));
}

void UHUDEventLogger::OnMaxHealthUpgradeMaxReached(USimpleAttributeComponent* Attribute)
{
	Record(TEXT("OnMaxHealthUpgradeMaxReached"), Join({Describe(Attribute)}));
}

void UHUDEventLogger::OnMaxHealthUpgradeConsumed(USimpleAttributeComponent* Attribute)
{
	Record(TEXT("OnMaxHealthUpgradeConsumed"), Join({Describe(Attribute)}));
}

void UHUDEventLogger::OnMaxHealthUpgradeMaxChanged(USimpleAttributeComponent* Attribute)
{
	Record(TEXT("OnMaxHealthUpgradeMaxChanged"), Join({Describe(Attribute)}));
}

void UHUDEventLogger::OnRemoteMaxHealthUpgradeChanged(USimpleAttributeComponent* Attribute, float OldValue)
{
	// The arguments have the same types as for the local player's event, so "Remote" in the
	// literal is what tells the two apart for certain.
	Record(TEXT("OnRemoteMaxHealthUpgradeChanged"), Join({Describe(Attribute), Describe(OldValue)}));
}

void UHUDEventLogger::OnRemoteMaxHealthUpgradeMaxReached(USimpleAttributeComponent* Attribute)
{
	Record(TEXT("OnRemoteMaxHealthUpgradeMaxReached"), Join({Describe(Attribute)}));
}

void UHUDEventLogger::OnRemoteMaxHealthUpgradeConsumed(USimpleAttributeComponent* Attribute)
{
	Record(TEXT("OnRemoteMaxHealthUpgradeConsumed"), Join({Describe(Attribute)}));
}

void UHUDEventLogger::OnRemoteMaxHealthUpgradeMaxChanged(USimpleAttributeComponent* Attribute)
{
	Record(TEXT("OnRemoteMaxHealthUpgradeMaxChanged"), Join({Describe(Attribute)}));
}

void UHUDEventLogger::OnGameplayFlagChanged(FName Flag, bool bValue)
{
	Record(TEXT("OnGameplayFlagChanged"), Join({Describe(Flag), Describe(bValue)}));
}

void UHUDEventLogger::OnImmobilizedStateChanged(UObject* Hazard, bool bCaught)
{
	Record(TEXT("OnImmobilizedStateChanged"), Join({Describe(Hazard), Describe(bCaught)}));
}

void UHUDEventLogger::OnMeleeCooldownChanged(float Percent)
{
	Record(TEXT("OnMeleeCooldownChanged"), Join({Describe(Percent)}));
}

void UHUDEventLogger::OnAltFireUsed(bool bSuccess, float Cooldown)
{
	// The flag leads and the cooldown follows in either case, so a failed use gives a line of the
	// same form, with whatever cooldown was sent along.
	Record(TEXT("OnAltFireUsed"), Join({Describe(bSuccess), Describe(Cooldown)}));
}

void UHUDEventLogger::OnAltFireActiveChanged(bool bActive)
{
	Record(TEXT("OnAltFireActiveChanged"), Join({Describe(bActive)}));
}

void UHUDEventLogger::OnAltFirePreparationChanged(bool bActive)
{
	Record(TEXT("OnAltFirePreparationChanged"), Join({Describe(bActive)}));
}

void UHUDEventLogger::OnAltFireReady(bool bActive)
{
	// Ready has a flag as well, so it can also be sent with false. The name on its own does not
	// mean that the alternative fire is ready; read the value.
	Record(TEXT("OnAltFireReady"), Join({Describe(bActive)}));
}

void UHUDEventLogger::OnFocusAimStatusChanged(bool bIsFocusAiming)
{
	Record(TEXT("OnFocusAimStatusChanged"), Join({Describe(bIsFocusAiming)}));
}

void UHUDEventLogger::OnAimStatusChanged(bool bIsAiming)
{
	Record(TEXT("OnAimStatusChanged"), Join({Describe(bIsAiming)}));
}

void UHUDEventLogger::OnHookShotStart(UHookShotTargetComponent* Target)
{
	Record(TEXT("OnHookShotStart"), Join({Describe(Target)}));
}

void UHUDEventLogger::OnHookShotStop()
{
	// The target is not repeated at the stop. It stands in the OnHookShotStart line that came
	// before.
	Record(TEXT("OnHookShotStop"), FString());
}

void UHUDEventLogger::OnGameplayStarted()
{
	Record(TEXT("OnGameplayStarted"), FString());
}

void UHUDEventLogger::OnHUDBootAnimationReady()
{
	Record(TEXT("OnHUDBootAnimationReady"), FString());
}

void UHUDEventLogger::OnCinematicStart()
{
	Record(TEXT("OnCinematicStart"), FString());
}

void UHUDEventLogger::OnPlayerReviveStarted()
{
	Record(TEXT("OnPlayerReviveStarted"), FString());
}

void UHUDEventLogger::OnPlayerRevived()
{
	Record(TEXT("OnPlayerRevived"), FString());
}

void UHUDEventLogger::OnCommunicationDone(UObject* Widget)
{
	Record(TEXT("OnCommunicationDone"), Join({Describe(Widget)}));
}

void UHUDEventLogger::OnRoomLockdownChanged(int32 RoomIndex, bool bLocked, UObject* Source)
{
	Record(TEXT("OnRoomLockdownChanged"), Join({Describe(RoomIndex), Describe(bLocked), Describe(Source)}));
}

void UHUDEventLogger::OnItemDiscovered(UObject* Item)
{
	Record(TEXT("OnItemDiscovered"), Join({Describe(Item)}));
}

void UHUDEventLogger::OnPlayerDownStateChanged(bool bIsDowned, APlayerCharacter* BeingRevivedBy, bool bIsBeingRevived, float ReviveProgress)
{
	// All four values are written whatever the flags say, with no branch for a player who is not
	// being revived. This keeps each value at a fixed position, so the progress is always the
	// fourth.
	Record(TEXT("OnPlayerDownStateChanged"), Join({Describe(bIsDowned), Describe(BeingRevivedBy), Describe(bIsBeingRevived), Describe(ReviveProgress)}));
}

void UHUDEventLogger::OnRemotePlayerDownStateChanged(bool bIsDowned, APlayerCharacter* BeingRevivedBy, bool bIsBeingRevived, float ReviveProgress)
{
	Record(TEXT("OnRemotePlayerDownStateChanged"), Join({Describe(bIsDowned), Describe(BeingRevivedBy), Describe(bIsBeingRevived), Describe(ReviveProgress)}));
}

void UHUDEventLogger::OnPlayerRevivingStateChanged(bool bIsReviving, APlayerCharacter* BeingRevived, float ReviveProgress)
{
	// The reviving player's side of the event: three values, with the character being revived in
	// second place, where the down state events have the one who revives.
	Record(TEXT("OnPlayerRevivingStateChanged"), Join({Describe(bIsReviving), Describe(BeingRevived), Describe(ReviveProgress)}));
}

void UHUDEventLogger::OnObjectiveAdded(UObjectiveSystemComponent* ObjectiveSystem, UObjectiveComponent* Objective)
{
	Record(TEXT("OnObjectiveAdded"), Join({Describe(ObjectiveSystem), Describe(Objective)}));
}

void UHUDEventLogger::OnObjectiveRemoved(UObjectiveSystemComponent* ObjectiveSystem, UObjectiveComponent* Objective)
{
	Record(TEXT("OnObjectiveRemoved"), Join({Describe(ObjectiveSystem), Describe(Objective)}));
}

void UHUDEventLogger::OnObjectiveModified(UObjectiveSystemComponent* ObjectiveSystem, UObjectiveComponent* Objective)
{
	Record(TEXT("OnObjectiveModified"), Join({Describe(ObjectiveSystem), Describe(Objective)}));
}

void UHUDEventLogger::OnChildObjectiveAdded(UObjectiveSystemComponent* ObjectiveSystem, UObjectiveComponent* ParentObjective, UObjectiveComponent* ChildObjective)
{
	// Parent and child have the same type, so the compiler would accept them in the wrong order.
	// The parent has to stay ahead of the child, as in OnChildObjectiveRemoved, for the two lines
	// to be comparable.
	Record(TEXT("OnChildObjectiveAdded"), Join({Describe(ObjectiveSystem), Describe(ParentObjective), Describe(ChildObjective)}));
}

void UHUDEventLogger::OnChildObjectiveRemoved(UObjectiveSystemComponent* ObjectiveSystem, UObjectiveComponent* ParentObjective, UObjectiveComponent* ChildObjective)
{
	Record(TEXT("OnChildObjectiveRemoved"), Join({Describe(ObjectiveSystem), Describe(ParentObjective), Describe(ChildObjective)}));
}

void UHUDEventLogger::OnGameplayTagChanged(FGameplayTag TagChange, int32 NewCount)
{
	// NewCount is the count after the change and not a difference. A count of 0 is written like
	// any other, with no special line for a tag that is gone.
	Record(TEXT("OnGameplayTagChanged"), Join({Describe(TagChange), Describe(NewCount)}));
}

void UHUDEventLogger::OnWeaponTraitLevelUnlocked(uint8 TraitType, int32 NewLevel)
{
	Record(TEXT("OnWeaponTraitLevelUnlocked"), Join({Describe(TraitType), Describe(NewLevel)}));
}

void UHUDEventLogger::OnWeaponTraitUnlockProgress(uint8 TraitType, int32 TraitLevel, int32 UnlockGoal, int32 UnlockProgress)
{
	// The goal comes before the progress: a trait at level 2 with 4 of 10 points gives the type,
	// then 2, 10 and 4. The multiplayer progress events have it the other way round, progress
	// first.
	Record(TEXT("OnWeaponTraitUnlockProgress"), Join({Describe(TraitType), Describe(TraitLevel), Describe(UnlockGoal), Describe(UnlockProgress)}));
}

void UHUDEventLogger::OnMainWeaponTraitsReplicated(APlayerGun* Weapon)
{
	Record(TEXT("OnMainWeaponTraitsReplicated"), Join({Describe(Weapon)}));
}

void UHUDEventLogger::OnBeginDiscovery(UDiscoverableComponent* Discoverable)
{
	Record(TEXT("OnBeginDiscovery"), Join({Describe(Discoverable)}));
}

void UHUDEventLogger::OnEndDiscovery(UDiscoverableComponent* Discoverable)
{
	Record(TEXT("OnEndDiscovery"), Join({Describe(Discoverable)}));
}

void UHUDEventLogger::OnPauseMenuOpened()
{
	Record(TEXT("OnPauseMenuOpened"), FString());
}

void UHUDEventLogger::OnDashDisableDebuffChanged(bool bActive)
{
	Record(TEXT("OnDashDisableDebuffChanged"), Join({Describe(bActive)}));
}

void UHUDEventLogger::OnPlayerJumped()
{
	Record(TEXT("OnPlayerJumped"), FString());
}

void UHUDEventLogger::OnTutorialQueued(UCorvainTutorialWidget* TutorialWidget)
{
	Record(TEXT("OnTutorialQueued"), Join({Describe(TutorialWidget)}));
}

void UHUDEventLogger::OnBiomeChanged(EBiome NewBiome)
{
	Record(TEXT("OnBiomeChanged"), Join({Describe(NewBiome)}));
}

void UHUDEventLogger::OnChallengeModeBegin()
{
	Record(TEXT("OnChallengeModeBegin"), FString());
}

void UHUDEventLogger::OnChallengeModeEnd()
{
	Record(TEXT("OnChallengeModeEnd"), FString());
}

void UHUDEventLogger::OnExtraLivesChanged(int32 ExtraLives)
{
	Record(TEXT("OnExtraLivesChanged"), Join({Describe(ExtraLives)}));
}

void UHUDEventLogger::OnGameplayAbilityLevelChanged(TSubclassOf<UGameplayAbility> AbilityClass, int32 NewLevel)
{
	// The ability is named by its class and no object is involved, so two players' instances of
	// one ability would be described alike.
	Record(TEXT("OnGameplayAbilityLevelChanged"), Join({Describe(AbilityClass), Describe(NewLevel)}));
}

void UHUDEventLogger::OnNoConsumeKey(EInventoryKeyType KeyType)
{
	Record(TEXT("OnNoConsumeKey"), Join({Describe(KeyType)}));
}

void UHUDEventLogger::OnNoConsumeConsumable(UConsumableComponent* Consumable)
{
	Record(TEXT("OnNoConsumeConsumable"), Join({Describe(Consumable)}));
}

void UHUDEventLogger::OnMultiplayerRankChanged(int32 Rank, bool bAtMaximum)
{
	Record(TEXT("OnMultiplayerRankChanged"), Join({Describe(Rank), Describe(bAtMaximum)}));
}

void UHUDEventLogger::OnMultiplayerRankProgress(int32 Progress, int32 RequiredPoints)
{
	// Progress first, requirement second: 30 of 100 points is passed on as 30, then 100. They are
	// plain integers joined as a list, not the "of" form used for health.
	Record(TEXT("OnMultiplayerRankProgress"), Join({Describe(Progress), Describe(RequiredPoints)}));
}

void UHUDEventLogger::OnMultiplayerRankRewards(int32 Rank, int32 Clarity)
{
	// Rank and Clarity are both int32 with no label between them. For rank 3 and a reward of 50
	// the order is 3, then 50.
	Record(TEXT("OnMultiplayerRankRewards"), Join({Describe(Rank), Describe(Clarity)}));
}

void UHUDEventLogger::OnMultiplayerRewardsTierChanged(int32 Tier)
{
	Record(TEXT("OnMultiplayerRewardsTierChanged"), Join({Describe(Tier)}));
}

void UHUDEventLogger::OnMultiplayerRewardsProgress(int32 Progress, int32 RequiredPoints)
{
	Record(TEXT("OnMultiplayerRewardsProgress"), Join({Describe(Progress), Describe(RequiredPoints)}));
}

void UHUDEventLogger::OnRemoteTargetBound()
{
	Record(TEXT("OnRemoteTargetBound"), FString());
}

void UHUDEventLogger::OnRemoteTargetUnbound()
{
	Record(TEXT("OnRemoteTargetUnbound"), FString());
}

void UHUDEventLogger::OnRemotePlayerNameChanged(const FText& PlayerName)
{
	Record(TEXT("OnRemotePlayerNameChanged"), Join({Describe(PlayerName)}));
}

void UHUDEventLogger::OnRemoteHealthChanged(float Health, float MaxHealth, bool IsMaxHealthAtMaximum)
{
	// Built like OnHealthChanged, so a test can expect the same text from both for the same
	// numbers. If the form of one is changed, the other has to follow to keep that true.
	Record(TEXT("OnRemoteHealthChanged"), FString::Printf(TEXT("%s of %s"), *Describe(Health), *Describe(MaxHealth)));
}

void UHUDEventLogger::OnRemoteMaxHealthChanged(float MaxHealth, bool bIsMaxHealthAtMaximum, bool bIncreased)
{
	Record(TEXT("OnRemoteMaxHealthChanged"), Join({Describe(MaxHealth), Describe(bIsMaxHealthAtMaximum), Describe(bIncreased)}));
}

void UHUDEventLogger::OnRemoteLowHealthModeChanged(UHealthComponent* HealthComponent, bool bIsLowHealth)
{
	Record(TEXT("OnRemoteLowHealthModeChanged"), Join({Describe(HealthComponent), Describe(bIsLowHealth)}));
}

void UHUDEventLogger::OnRemoteCriticalHealthModeChanged(UHealthComponent* HealthComponent, bool bIsCriticalHealth)
{
	Record(TEXT("OnRemoteCriticalHealthModeChanged"), Join({Describe(HealthComponent), Describe(bIsCriticalHealth)}));
}

void UHUDEventLogger::OnRemoteMultiplayerRankChanged(int32 Rank, bool bAtMaximum)
{
	Record(TEXT("OnRemoteMultiplayerRankChanged"), Join({Describe(Rank), Describe(bAtMaximum)}));
}

void UHUDEventLogger::OnRemoteMultiplayerRankProgress(int32 Progress, int32 RequiredPoints)
{
	Record(TEXT("OnRemoteMultiplayerRankProgress"), Join({Describe(Progress), Describe(RequiredPoints)}));
}

void UHUDEventLogger::OnRemoteCurseStatusChanged(int32 CurseCount)
{
	// The number is written even when it is 0, which is how this event shows that no curse is
	// left.
	Record(TEXT("OnRemoteCurseStatusChanged"), Join({Describe(CurseCount)}));
}

void UHUDEventLogger::OnTetheringStateChanged(UPlayerTetheringComponent* TetheringComponent)
{
	Record(TEXT("OnTetheringStateChanged"), Join({Describe(TetheringComponent)}));
}

void UHUDEventLogger::OnClientTetheringStateChanged(UPlayerTetheringComponent* TetheringComponent)
{
	// Passes on the same kind of component as OnTetheringStateChanged, and the state itself is not
	// an argument. The line shows no more of it than Describe draws from the component.
	Record(TEXT("OnClientTetheringStateChanged"), Join({Describe(TetheringComponent)}));
}

void UHUDEventLogger::OnHealthRegenStateChanged(bool bActive)
{
	Record(TEXT("OnHealthRegenStateChanged"), Join({Describe(bActive)}));
}

void UHUDEventLogger::OnMultiplayerClientLeft()
{
	// Carries no player, so the line records that a client left but not which one.
	Record(TEXT("OnMultiplayerClientLeft"), FString());
}
