// The HUD event hub's reflected surface, which widgets and content bind by name: its delegates
// (names, parameter names and types, in order) and its relays.
#include "Game/Player/PlayerHUDInfo.h"
#include "UObject/Class.h"
#include "UObject/MulticastDelegateProperty.h"
#include "UObject/UnrealType.h"

#include <gtest/gtest.h>

namespace
{
	// One expected row, used by both tables but with two notations for Params. DelegateRows holds
	// "Name Type" pairs parted by a comma and a space; RelayRows holds bare names parted by single
	// spaces. The parameters are compared as one string, so a row's separators and order matter as
	// much as its words.
	struct FHubRow
	{
		// For a delegate the name is checked at the row's position in the table; for a relay it is
		// the key the function is looked up by, so the relay rows may stand in any order.
		const TCHAR* Name;
		// "Name Type, Name Type": the types as written for content (an "object", a "class").
		const TCHAR* Params;
	};

	// The delegates in declaration order.
	const FHubRow DelegateRows[] = {
		{TEXT("OnPlayerChanged"), TEXT("NewPlayer ACorvainCharacter, OldPlayer ACorvainCharacter")},
		{TEXT("OnPlayerBinded"), TEXT("NewPlayer ACorvainCharacter, OldPlayer ACorvainCharacter")},
		{TEXT("OnHealthChanged"), TEXT("Health float, MaxHealth float, IsMaxHealthAtMaximum bool")},
		{TEXT("OnMaxHealthChanged"), TEXT("MaxHealth float, bIsMaxHealthAtMaximum bool, bIncreased bool")},
		{TEXT("OnDamageTaken"), TEXT("DamageEvent FCorvainDamageEvent")},
		{TEXT("OnLowHealthModeChanged"), TEXT("HealthComponent UHealthComponent, bIsLowHealth bool")},
		{TEXT("OnCriticalHealthModeChanged"), TEXT("HealthComponent UHealthComponent, bIsCriticalHealth bool")},
		{TEXT("OnDashStateChanged"), TEXT("bIsDashing bool")},
		{TEXT("OnDashCooldownChanged"), TEXT("CooldownProgress float")},
		{TEXT("OnMainWeaponChanged"), TEXT("NewWeapon APlayerGun, OldWeapon APlayerGun")},
		{TEXT("OnMeleeWeaponChanged"), TEXT("NewWeapon AMeleeWeaponBase, OldWeapon AMeleeWeaponBase")},
		{TEXT("OnWeaponFired"), TEXT("Weapon APlayerWeapon")},
		{TEXT("ObLockOnStateChanged"), TEXT("bIsLockedOn bool, bIsPointingAtTarget bool, LockOnComponent ULockOnComponent")},
		{TEXT("OnLockOnTargetChanged"), TEXT("TargetComponent ULockOnTargetComponent")},
		{TEXT("OnLockOnLostLineOfSight"), TEXT("")},
		{TEXT("OnLockOnLosingLineOfSight"), TEXT("Phase float")},
		{TEXT("OnLockOnRequestFailed"), TEXT("")},
		{TEXT("OnEnemyKilledTowardsAdrenaline"), TEXT("AdrenalineComponent UAdrenalineComponent")},
		{TEXT("OnPocketCountChanged"), TEXT("PocketsComponent UPocketsComponent")},
		{TEXT("OnSelectedPocketChanged"), TEXT("PocketsComponent UPocketsComponent, Modification int32")},
		{TEXT("OnPocketItemReplicated"), TEXT("PocketsComponent UPocketsComponent, PocketIndex int32")},
		{TEXT("OnMetaModifiersChanged"), TEXT("")},
		{TEXT("OnMetaModifierConnectionAdded"), TEXT("ConnectionComp UMetaModifierConnectionComponent, MetaModifier UMetaModifierBaseComponent")},
		{TEXT("OnMetaModifierConnectionRemoved"), TEXT("ConnectionComp UMetaModifierConnectionComponent, MetaModifier UMetaModifierBaseComponent")},
		{TEXT("OnMetaModifierConnectionChanged"), TEXT("ConnectionComp UMetaModifierConnectionComponent, MetaModifier UMetaModifierBaseComponent")},
		{TEXT("OnAdrenalineBeginPlay"), TEXT("AdrenalineComponent UAdrenalineComponent")},
		{TEXT("OnAdrenalineReset"), TEXT("")},
		{TEXT("OnAdrenalineMetaModifierAdded"), TEXT("NewLevel int32, MetaModeName FName, ChildMetaModName FName")},
		{TEXT("OnAdrenalineLevelChanged"), TEXT("NewLevel int32, AdrenalineComponent UAdrenalineComponent")},
		{TEXT("OnTimedWeaponUpgradeActivated"), TEXT("Upgrade FTimedGunUpgrades")},
		{TEXT("OnTimedWeaponUpgradePending"), TEXT("Upgrade FTimedGunUpgrades")},
		{TEXT("OnKeyAmountChanged"), TEXT("KeyType EInventoryKeyType, Amount int32, Delta int32")},
		{TEXT("OnClarityAmountChanged"), TEXT("Amount int32, Delta int32")},
		{TEXT("OnArtefactCollected"), TEXT("CodeName FName, bIsCurse bool")},
		{TEXT("OnArtefactRemoved"), TEXT("CodeName FName")},
		{TEXT("OnWeaponUpgradeCollected"), TEXT("Name FText, WeaponCategory EWeaponCategory")},
		{TEXT("OnUnlockItemCollected"), TEXT("ItemClassName FName")},
		{TEXT("OnUnlockItemApplied"), TEXT("ItemClass class of ACollectibleBase")},
		{TEXT("OnUnlockItemsRemoved"), TEXT("")},
		{TEXT("OnXrayCollected"), TEXT("ItemClass class of ACollectibleBase")},
		{TEXT("OnLogMessage"), TEXT("Message FText, Type EHUDLogMessageType")},
		{TEXT("OnCurseStateChanged"), TEXT("bCursed bool")},
		{TEXT("OnCurseLifted"), TEXT("CodeName FName")},
		{TEXT("OnMainWeaponClipStatusChanged"), TEXT("Weapon APlayerWeapon, BulletsInClip float, ClipPercent float")},
		{TEXT("OnSanityChanged"), TEXT("DeltaSanity float, SanityPercent float, bSanityStateChanged bool, SanityState ASanityState")},
		{TEXT("OnExtraLifeConsumed"), TEXT("MetaModifier UMetaModifierComponent")},
		{TEXT("OnMainWeaponReloadStarted"), TEXT("ReloadTime float")},
		{TEXT("OnMainWeaponReloadDone"), TEXT("")},
		{TEXT("OnMainWeaponReloadMinigameDone"), TEXT("bWasSuccessful bool")},
		{TEXT("OnInteractionProgress"), TEXT("Progress float")},
		{TEXT("OnProficiencyBeginPlay"), TEXT("ProficiencyComponent UProficiencyComponent")},
		{TEXT("OnProficiencyPointsChanged"), TEXT("Proficiency UProficiencyComponent, DeltaPoints int32")},
		{TEXT("OnProficiencyLevelChanged"), TEXT("Proficiency UProficiencyComponent, bIncreased bool")},
		{TEXT("OnProficiencyGainChanged"), TEXT("bEnabled bool")},
		{TEXT("OnEnemyDodged"), TEXT("Type EEnemyTargetDodgeEventType")},
		{TEXT("OnSecretAreaFound"), TEXT("")},
		{TEXT("OnPlayerRoomChanged"), TEXT("RoomIndex int32, bRoomCleared bool")},
		{TEXT("OnPlayerFireAllowedChanged"), TEXT("Allowed bool")},
		{TEXT("OnPlayerLookOnAllowedChanged"), TEXT("Allowed bool")},
		{TEXT("OnRoomCleared"), TEXT("")},
		{TEXT("OnEnemyDamaged"), TEXT("Enemy object, DamageEvent FCorvainDamageEvent, bCriticalHit bool")},
		{TEXT("OnEnemyKilled"), TEXT("Enemy object, DamageEvent FCorvainDamageEvent, bCriticalHit bool")},
		{TEXT("OnEliteEnemyAggroed"), TEXT("Enemy AEnemyBase")},
		{TEXT("OnItemCollected"), TEXT("Collectible ACollectibleBase, bManually bool")},
		{TEXT("OnDataBankEntryAdded"), TEXT("LogEntry UShipLogEntry")},
		{TEXT("OnDataBankEntryUpdated"), TEXT("ItemText FText")},
		{TEXT("OnShipLogEntryAdded"), TEXT("ItemText FText")},
		{TEXT("OnCipherarchiveSetComplete"), TEXT("")},
		{TEXT("OnReceivedMetaModDamage"), TEXT("MetaModifier UMetaModifierComponent")},
		{TEXT("OnShowHealth"), TEXT("")},
		{TEXT("OnHideHealth"), TEXT("")},
		{TEXT("OnInventoryChanged"), TEXT("Inventory object")},
		{TEXT("OnInventoryThingDestroyed"), TEXT("Destruction FInventoryThingDestruction")},
		{TEXT("OnMaxHealthUpgradeChanged"), TEXT("Attribute USimpleAttributeComponent, OldValue float")},
		{TEXT("OnMaxHealthUpgradeMaxReached"), TEXT("Attribute USimpleAttributeComponent")},
		{TEXT("OnMaxHealthUpgradeConsumed"), TEXT("Attribute USimpleAttributeComponent")},
		{TEXT("OnMaxHealthUpgradeMaxChanged"), TEXT("Attribute USimpleAttributeComponent")},
		{TEXT("OnRemoteMaxHealthUpgradeChanged"), TEXT("Attribute USimpleAttributeComponent, OldValue float")},
		{TEXT("OnRemoteMaxHealthUpgradeMaxReached"), TEXT("Attribute USimpleAttributeComponent")},
		{TEXT("OnRemoteMaxHealthUpgradeConsumed"), TEXT("Attribute USimpleAttributeComponent")},
		{TEXT("OnRemoteMaxHealthUpgradeMaxChanged"), TEXT("Attribute USimpleAttributeComponent")},
		{TEXT("OnGameplayFlagChanged"), TEXT("Flag FName, bValue bool")},
		{TEXT("OnImmobilizedStateChanged"), TEXT("Hazard object, bCaught bool")},
		{TEXT("OnMeleeCooldownChanged"), TEXT("Percent float")},
		{TEXT("OnAltFireUsed"), TEXT("bSuccess bool, Cooldown float")},
		{TEXT("OnAltFireActiveChanged"), TEXT("bActive bool")},
		{TEXT("OnAltFirePreparationChanged"), TEXT("bActive bool")},
		{TEXT("OnAltFireReady"), TEXT("bActive bool")},
		{TEXT("OnFocusAimStatusChanged"), TEXT("bIsFocusAiming bool")},
		{TEXT("OnAimStatusChanged"), TEXT("bIsAiming bool")},
		{TEXT("OnHookShotStart"), TEXT("Target UHookShotTargetComponent")},
		{TEXT("OnHookShotStop"), TEXT("")},
		{TEXT("OnGameplayStarted"), TEXT("")},
		{TEXT("OnHUDBootAnimationReady"), TEXT("")},
		{TEXT("OnCinematicStart"), TEXT("")},
		{TEXT("OnPlayerReviveStarted"), TEXT("")},
		{TEXT("OnPlayerRevived"), TEXT("")},
		{TEXT("OnCommunicationDone"), TEXT("Widget object")},
		{TEXT("OnRoomLockdownChanged"), TEXT("RoomIndex int32, bLocked bool, Source object")},
		{TEXT("OnItemDiscovered"), TEXT("Item object")},
		{TEXT("OnPlayerDownStateChanged"), TEXT("bIsDowned bool, BeingRevivedBy APlayerCharacter, bIsBeingRevived bool, ReviveProgress float")},
		{TEXT("OnRemotePlayerDownStateChanged"), TEXT("bIsDowned bool, BeingRevivedBy APlayerCharacter, bIsBeingRevived bool, ReviveProgress float")},
		{TEXT("OnPlayerRevivingStateChanged"), TEXT("bIsReviving bool, BeingRevived APlayerCharacter, ReviveProgress float")},
		{TEXT("OnObjectiveAdded"), TEXT("ObjectiveSystem UObjectiveSystemComponent, Objective UObjectiveComponent")},
		{TEXT("OnObjectiveRemoved"), TEXT("ObjectiveSystem UObjectiveSystemComponent, Objective UObjectiveComponent")},
		{TEXT("OnObjectiveModified"), TEXT("ObjectiveSystem UObjectiveSystemComponent, Objective UObjectiveComponent")},
		{TEXT("OnChildObjectiveAdded"), TEXT("ObjectiveSystem UObjectiveSystemComponent, ParentObjective UObjectiveComponent, ChildObjective UObjectiveComponent")},
		{TEXT("OnChildObjectiveRemoved"), TEXT("ObjectiveSystem UObjectiveSystemComponent, ParentObjective UObjectiveComponent, ChildObjective UObjectiveComponent")},
		{TEXT("OnGameplayTagChanged"), TEXT("TagChange FGameplayTag, NewCount int32")},
		{TEXT("OnWeaponTraitLevelUnlocked"), TEXT("TraitType uint8, NewLevel int32")},
		{TEXT("OnWeaponTraitUnlockProgress"), TEXT("TraitType uint8, TraitLevel int32, UnlockGoal int32, UnlockProgress int32")},
		{TEXT("OnMainWeaponTraitsReplicated"), TEXT("Weapon APlayerGun")},
		{TEXT("OnBeginDiscovery"), TEXT("Discoverable UDiscoverableComponent")},
		{TEXT("OnEndDiscovery"), TEXT("Discoverable UDiscoverableComponent")},
		{TEXT("OnPauseMenuOpened"), TEXT("")},
		{TEXT("OnDashDisableDebuffChanged"), TEXT("bActive bool")},
		{TEXT("OnPlayerJumped"), TEXT("")},
		{TEXT("OnTutorialQueued"), TEXT("TutorialWidget UCorvainTutorialWidget")},
		{TEXT("OnBiomeChanged"), TEXT("NewBiome EBiome")},
		{TEXT("OnChallengeModeBegin"), TEXT("")},
		{TEXT("OnChallengeModeEnd"), TEXT("")},
		{TEXT("OnExtraLivesChanged"), TEXT("ExtraLives int32")},
		{TEXT("OnGameplayAbilityLevelChanged"), TEXT("AbilityClass class, NewLevel int32")},
		{TEXT("OnNoConsumeKey"), TEXT("KeyType EInventoryKeyType")},
		{TEXT("OnNoConsumeConsumable"), TEXT("Consumable UConsumableComponent")},
		{TEXT("OnMultiplayerRankChanged"), TEXT("Rank int32, bAtMaximum bool")},
		{TEXT("OnMultiplayerRankProgress"), TEXT("Progress int32, RequiredPoints int32")},
		{TEXT("OnMultiplayerRankRewards"), TEXT("Rank int32, Clarity int32")},
		{TEXT("OnMultiplayerRewardsTierChanged"), TEXT("Tier int32")},
		{TEXT("OnMultiplayerRewardsProgress"), TEXT("Progress int32, RequiredPoints int32")},
		{TEXT("OnRemoteTargetBound"), TEXT("")},
		{TEXT("OnRemoteTargetUnbound"), TEXT("")},
		{TEXT("OnRemotePlayerNameChanged"), TEXT("PlayerName FText")},
		{TEXT("OnRemoteHealthChanged"), TEXT("Health float, MaxHealth float, IsMaxHealthAtMaximum bool")},
		{TEXT("OnRemoteMaxHealthChanged"), TEXT("MaxHealth float, bIsMaxHealthAtMaximum bool, bIncreased bool")},
		{TEXT("OnRemoteLowHealthModeChanged"), TEXT("HealthComponent UHealthComponent, bIsLowHealth bool")},
		{TEXT("OnRemoteCriticalHealthModeChanged"), TEXT("HealthComponent UHealthComponent, bIsCriticalHealth bool")},
		{TEXT("OnRemoteMultiplayerRankChanged"), TEXT("Rank int32, bAtMaximum bool")},
		{TEXT("OnRemoteMultiplayerRankProgress"), TEXT("Progress int32, RequiredPoints int32")},
		{TEXT("OnRemoteCurseStatusChanged"), TEXT("CurseCount int32")},
		{TEXT("OnTetheringStateChanged"), TEXT("TetheringComponent UPlayerTetheringComponent")},
		{TEXT("OnClientTetheringStateChanged"), TEXT("TetheringComponent UPlayerTetheringComponent")},
		{TEXT("OnHealthRegenStateChanged"), TEXT("bActive bool")},
		{TEXT("OnMultiplayerClientLeft"), TEXT("")},
	};

	// The relays and their parameter names.
	const FHubRow RelayRows[] = {
		{TEXT("AdrenalineBeginPlay"), TEXT("AdrenalineComponent")},
		{TEXT("AdrenalineLevelChanged"), TEXT("OldLevel NewLevel")},
		{TEXT("AdrenalineMetaModifierAdded"), TEXT("NewLevel MetaModName ChildMetaModName")},
		{TEXT("AdrenalineReset"), TEXT("")},
		{TEXT("AltFireActiveChanged"), TEXT("bActive")},
		{TEXT("AltFirePreparationChanged"), TEXT("bActive")},
		{TEXT("AltFireReady"), TEXT("bActive")},
		{TEXT("AltFireUsed"), TEXT("bSuccess Cooldown")},
		{TEXT("ArtefactCollected"), TEXT("CodeName")},
		{TEXT("ArtefactRemoved"), TEXT("CodeName")},
		{TEXT("BiomeChanged"), TEXT("NewBiome")},
		{TEXT("ChallengeModeBegin"), TEXT("GameMode")},
		{TEXT("ChallengeModeEnd"), TEXT("GameMode")},
		{TEXT("ChildObjectiveAdded"), TEXT("ObjectiveSystem ParentObjective ChildObjective")},
		{TEXT("ChildObjectiveRemoved"), TEXT("ObjectiveSystem ParentObjective ChildObjective")},
		{TEXT("CinematicStart"), TEXT("CineMan")},
		{TEXT("ClarityChanged"), TEXT("Delta Total")},
		{TEXT("CriticalHealthModeChanged"), TEXT("HealthComponent bIsCriticalHealth")},
		{TEXT("CurseLifted"), TEXT("CodeName bStillCursed")},
		{TEXT("DamageTaken"), TEXT("DamagedActor DamageEvent")},
		{TEXT("DashCooldownChanged"), TEXT("CooldownProgress")},
		{TEXT("DashDisableDebuffActive"), TEXT("bActive")},
		{TEXT("DashEnded"), TEXT("bPerfectDodge bHitWall")},
		{TEXT("DashStarted"), TEXT("DashComponent bPerfectDodge DashLevel")},
		{TEXT("Death"), TEXT("DamagedActor DamageEvent")},
		{TEXT("DownedStateChanged"), TEXT("bIsDowned BeingRevivedBy bIsBeingRevived ReviveProgress")},
		{TEXT("EliteEnemyAggroed"), TEXT("Enemy")},
		{TEXT("EnemyDamageEvent"), TEXT("Enemy DamageEvent bCriticalHit")},
		{TEXT("EnemyDamageEventClientSim"), TEXT("Enemy DamageEvent")},
		{TEXT("EnemyDodged"), TEXT("EventType")},
		{TEXT("EnemyKilled"), TEXT("Enemy DamageEvent bCriticalHit")},
		{TEXT("EnemyKilledTowardsAdrenaline"), TEXT("NewEnemiesKilledCount")},
		{TEXT("ExtraLifeConsumed"), TEXT("MetaModifier")},
		{TEXT("FocusAimStatusChanged"), TEXT("bIsFocusAiming")},
		{TEXT("GameplayFlagChanged"), TEXT("SaveGame Flag")},
		{TEXT("GameplayStarted"), TEXT("")},
		{TEXT("HandleBeginDiscovery"), TEXT("Discoverable")},
		{TEXT("HandleEndDiscovery"), TEXT("Discoverable")},
		{TEXT("HandleInventoryChanged"), TEXT("Inventory")},
		{TEXT("HandleInventoryThingDestroyed"), TEXT("Destruction")},
		{TEXT("HandlePocketCountChanged"), TEXT("PocketsComponent")},
		{TEXT("HandleRoomLockdownChanged"), TEXT("RoomIndex bLocked Source")},
		{TEXT("HandleSelectedPocketChanged"), TEXT("PocketsComponent Modification")},
		{TEXT("HandleWeaponUpgradeRemoved"), TEXT("Weapon")},
		{TEXT("HealthChanged"), TEXT("HealthComponent")},
		{TEXT("HookShotStart"), TEXT("HookShotComponent HookShotLevel")},
		{TEXT("HookShotStop"), TEXT("bCancelled")},
		{TEXT("HUDBootAnimationReady"), TEXT("")},
		{TEXT("ImmobilizedStateChanged"), TEXT("Hazard bCaught")},
		{TEXT("ItemCollected"), TEXT("Item bManually")},
		{TEXT("ItemDiscovered"), TEXT("Item bStatsDiscovered")},
		{TEXT("ItemUnlocked"), TEXT("ItemClass")},
		{TEXT("KeyAmountChanged"), TEXT("KeyType Amount Delta")},
		{TEXT("LockOnLosingLineOfSight"), TEXT("Phase")},
		{TEXT("LockOnLostLineOfSight"), TEXT("")},
		{TEXT("LockOnRequestFailed"), TEXT("")},
		{TEXT("LockOnStateChanged"), TEXT("bIsLockedOn bIsPointingAtTarget LockOnComponent")},
		{TEXT("LockOnTargetChanged"), TEXT("LockOnComponent TargetComponent")},
		{TEXT("LowHealthModeChanged"), TEXT("HealthComponent bIsLowHealth")},
		{TEXT("MainWeaponChanged"), TEXT("NewWeapon OldWeapon")},
		{TEXT("MainWeaponClipStatusChanged"), TEXT("Weapon BulletsInClip ClipPercent")},
		{TEXT("MainWeaponReloadDone"), TEXT("")},
		{TEXT("MainWeaponReloadMinigameFail"), TEXT("")},
		{TEXT("MainWeaponReloadMinigameSuccess"), TEXT("")},
		{TEXT("MainWeaponReloadStarted"), TEXT("ReloadTime")},
		{TEXT("MaxHealthChanged"), TEXT("HealthComponent")},
		{TEXT("MaxHealthUpgradeChanged"), TEXT("Attribute OldValue")},
		{TEXT("MaxHealthUpgradeConsumed"), TEXT("Attribute")},
		{TEXT("MaxHealthUpgradeMaxChanged"), TEXT("Attribute")},
		{TEXT("MaxHealthUpgradeMaxReached"), TEXT("Attribute")},
		{TEXT("MeleeWeaponChanged"), TEXT("NewWeapon OldWeapon")},
		{TEXT("MeleeWeaponClipStatusChanged"), TEXT("Weapon BulletsInClip ClipPercent")},
		{TEXT("MetaModifierConnectionAdded"), TEXT("ConnectionComp MetaModifier")},
		{TEXT("MetaModifierConnectionChanged"), TEXT("ConnectionComp MetaModifier")},
		{TEXT("MetaModifierConnectionRemoved"), TEXT("ConnectionComp MetaModifier")},
		{TEXT("MetaModifiersChanged"), TEXT("MetaModifiers")},
		{TEXT("MultiplayerClientLeft"), TEXT("")},
		{TEXT("MultiplayerRankChanged"), TEXT("MultiplayerRankComponent")},
		{TEXT("MultiplayerRankProgress"), TEXT("MultiplayerRankComponent")},
		{TEXT("MultiplayerRankRewards"), TEXT("Rank Clarity")},
		{TEXT("MultiplayerRewardsProgress"), TEXT("MultiplayerRewardsComponent")},
		{TEXT("MultiplayerRewardsTierChanged"), TEXT("MultiplayerRewardsComponent")},
		{TEXT("NoConsumeConsumable"), TEXT("Inventory Consumable")},
		{TEXT("NoConsumeKey"), TEXT("Inventory KeyType")},
		{TEXT("ObjectiveAdded"), TEXT("ObjectiveSystem Objective")},
		{TEXT("ObjectiveModified"), TEXT("ObjectiveSystem Objective")},
		{TEXT("ObjectiveRemoved"), TEXT("ObjectiveSystem Objective")},
		{TEXT("PlayerFireAllowedChanged"), TEXT("bFireAllowed")},
		{TEXT("PlayerJumped"), TEXT("")},
		{TEXT("PlayerRoomChanged"), TEXT("PlayerState NewRoomIndex OldRoomIndex")},
		{TEXT("PlayerStateReplicated"), TEXT("")},
		{TEXT("PocketItemReplicated"), TEXT("PocketsComponent PocketIndex")},
		{TEXT("ProficiencyBeginPlay"), TEXT("ProficiencyComponent")},
		{TEXT("ProficiencyLevelChanged"), TEXT("Proficiency bIncreased")},
		{TEXT("ProficiencyPointsChanged"), TEXT("Proficiency DeltaPoints")},
		{TEXT("ProximityEnter"), TEXT("Params")},
		{TEXT("ProximityExit"), TEXT("Params")},
		{TEXT("RemoteCriticalHealthModeChanged"), TEXT("HealthComponent bIsCriticalHealth")},
		{TEXT("RemoteLowHealthModeChanged"), TEXT("HealthComponent bIsLowHealth")},
		{TEXT("RemoteDeath"), TEXT("DamagedActor DamageEvent")},
		{TEXT("RemoteDownedStateChanged"), TEXT("bIsDowned BeingRevivedBy bIsBeingRevived ReviveProgress")},
		{TEXT("RemoteHealthChanged"), TEXT("HealthComponent")},
		{TEXT("RemoteMaxHealthChanged"), TEXT("HealthComponent")},
		{TEXT("RemoteMaxHealthUpgradeChanged"), TEXT("Attribute OldValue")},
		{TEXT("RemoteMaxHealthUpgradeConsumed"), TEXT("Attribute")},
		{TEXT("RemoteMaxHealthUpgradeMaxChanged"), TEXT("Attribute")},
		{TEXT("RemoteMaxHealthUpgradeMaxReached"), TEXT("Attribute")},
		{TEXT("RemoteMetaModifierConnectionAdded"), TEXT("ConnectionComp MetaModifier")},
		{TEXT("RemoteMetaModifierConnectionRemoved"), TEXT("ConnectionComp MetaModifier")},
		{TEXT("RemoteMultiplayerRankChanged"), TEXT("MultiplayerRankComponent")},
		{TEXT("RemoteMultiplayerRankProgress"), TEXT("MultiplayerRankComponent")},
		{TEXT("RemotePlayerNameReplicated"), TEXT("PlayerCharacter")},
		{TEXT("ReviveCompleted"), TEXT("")},
		{TEXT("ReviveStarted"), TEXT("")},
		{TEXT("RevivingStateChanged"), TEXT("bIsReviving BeingRevived ReviveProgress")},
		{TEXT("RoomCleared"), TEXT("RoomIndex")},
		{TEXT("SanityChanged"), TEXT("DeltaSanity SanityPercent bSanityStateChanged NewSanityState")},
		{TEXT("SecretAreaFound"), TEXT("")},
		{TEXT("ThingStatsChanged"), TEXT("ThingParams ValueBefore ValueAfter")},
		{TEXT("TutorialQueued"), TEXT("TutorialWidget")},
		{TEXT("UnlockItemCollected"), TEXT("ItemClassName")},
		{TEXT("UnlockItemsRemoved"), TEXT("")},
		{TEXT("WeaponFired"), TEXT("Weapon")},
		{TEXT("WeaponTimedUpgradeActivated"), TEXT("Upgrade")},
		{TEXT("WeaponTimedUpgradePending"), TEXT("Upgrade")},
		{TEXT("WeaponTraitLevelUnlocked"), TEXT("TraitType NewLevel")},
		{TEXT("WeaponTraitsReplicated"), TEXT("Weapon")},
		{TEXT("WeaponTraitUnlockProgress"), TEXT("TraitType TraitLevel UnlockGoal UnlockProgress")},
		{TEXT("WeaponUpgradeCollected"), TEXT("Name WeaponCategory")},
		{TEXT("WeaponUpgraded"), TEXT("Weapon")},
		{TEXT("XrayCollected"), TEXT("ItemClass")},
	};

	// The C++ type a type written for content stands for.
	FString CppTypeOf(const FString& Type)
	{
		// "Enemy object" in a row thus stands for a parameter reported as "Enemy UObject*".
		if (Type == TEXT("object"))
		{
			return TEXT("UObject*");
		}
		// The bare word has one fixed meaning, the ability class that
		// OnGameplayAbilityLevelChanged passes. A parameter with another base class has to be
		// written as "class of" that base, or it would be expected as an ability class.
		if (Type == TEXT("class"))
		{
			return TEXT("TSubclassOf<UGameplayAbility>");
		}
		if (Type.StartsWith(TEXT("class of ")))
		{
			// The 9 is the length of "class of " with its trailing space, so prefix and number
			// must change together. "class of ACollectibleBase" leaves "ACollectibleBase" and
			// becomes "TSubclassOf<ACollectibleBase>".
			return FString::Printf(TEXT("TSubclassOf<%s>"), *Type.RightChop(9));
		}
		// Object classes are told by their prefix: an A or U followed by a second capital.
		// "ACorvainCharacter" and "UHealthComponent" pass; "uint8" fails on its small u, "FText"
		// and "EBiome" on their first letter. The length is tested first so that Type[1] is never
		// read from a shorter text.
		const bool bObjectClass = Type.Len() > 1 && (Type[0] == TEXT('A') || Type[0] == TEXT('U')) && FChar::IsUpper(Type[1]);
		// Object classes are written without the star in the tables and gain it here: "APlayerGun"
		// becomes "APlayerGun*". Whatever is left, such as "float", "FName" or "EWeaponCategory",
		// passes through unchanged and so must be spelled in the table just as reflection reports
		// it.
		return bObjectClass ? Type + TEXT("*") : Type;
	}

	// Turns a reflected function's parameters into the notation of the tables, in the order the
	// function declares them. With types the result reads "Health float, MaxHealth float", to be
	// compared with ExpectedParams; without types it reads "OldLevel NewLevel", to be compared
	// with a relay row as it stands. A function without parameters gives an empty string.
	FString DescribeParams(const UFunction* Function, bool bWithTypes)
	{
		TArray<FString> Params;
		// Parameters come first among a function's properties, so the loop may stop at the first
		// one that lacks CPF_Parm. A return value carries that flag too: a function that began to
		// return something would show one more name here and no longer match its row.
		for (TFieldIterator<FProperty> It(Function); It && It->HasAnyPropertyFlags(CPF_Parm); ++It)
		{
			// GetCPPType names the bare type, without const or reference marks. A struct passed by
			// const reference is therefore listed as "FCorvainDamageEvent", and the tables spell
			// it that way.
			Params.Add(bWithTypes ? FString::Printf(TEXT("%s %s"), *It->GetName(), *It->GetCPPType()) : It->GetName());
		}
		// The separator follows the notation: a comma and space between pairs, since a pair
		// already has a space inside it, and a single space between bare names.
		return FString::Join(Params, bWithTypes ? TEXT(", ") : TEXT(" "));
	}

	// Rewrites a delegate row into the text DescribeParams gives for a matching signature.
	// "ItemClass class of ACollectibleBase" becomes "ItemClass TSubclassOf<ACollectibleBase>", and
	// "Weapon APlayerGun, OldValue float" would become "Weapon APlayerGun*, OldValue float". Only
	// the types are translated; names and order are kept.
	FString ExpectedParams(const TCHAR* Params)
	{
		TArray<FString> Parts;
		// Empty pieces are culled by default, so a row without parameters yields no parts and the
		// loop below has nothing to do. The comma is the sole divider, which means a type written
		// in a row cannot contain a comma and space itself.
		FString(Params).ParseIntoArray(Parts, TEXT(", "));
		// The parts are taken by reference because each is replaced in place before they are
		// joined again.
		for (FString& Part : Parts)
		{
			FString Name;
			FString Type;
			// The split falls at the first space, so the name is one word and the type keeps its
			// own spaces: "ItemClass class of ACollectibleBase" gives "ItemClass" and "class of
			// ACollectibleBase". A part without a space leaves both texts empty and cannot match a
			// real parameter.
			Part.Split(TEXT(" "), &Name, &Type);
			Part = FString::Printf(TEXT("%s %s"), *Name, *CppTypeOf(Type));
		}
		// Joined with the same divider DescribeParams uses when it lists types; the two have to
		// stay alike for the comparison to hold.
		return FString::Join(Parts, TEXT(", "));
	}
}

// The class is walked once and compared with DelegateRows position by position. A delegate that is
// added, removed, renamed or moved in UPlayerHUDInfo needs the same change at the same place in
// the table, and a changed parameter needs its row's Params rewritten.
TEST(HUDEventHubReflection, TheDelegatesAreTheHubsInOrderWithTheirSignatures)
{
	// The delegates are gathered before they are compared, so that their number can be checked
	// first and each can then be paired with its row by index.
	TArray<FMulticastDelegateProperty*> Delegates;
	// ExcludeSuper leaves out what a parent class declares. An inherited delegate would otherwise
	// add to the count and upset the pairing by position.
	for (TFieldIterator<FMulticastDelegateProperty> It(UPlayerHUDInfo::StaticClass(), EFieldIteratorFlags::ExcludeSuper); It; ++It)
	{
		Delegates.Add(*It);
	}
	// The loop below indexes DelegateRows by the class's own count, so a class with more delegates
	// than rows would read past the table's end. The assertion ends the test before that. The cast
	// gives both sides the same signed type for the comparison.
	ASSERT_EQ(Delegates.Num(), static_cast<int32>(UE_ARRAY_COUNT(DelegateRows)));
	for (int32 Index = 0; Index < Delegates.Num(); ++Index)
	{
		const FHubRow& Row = DelegateRows[Index];
		const FMulticastDelegateProperty* Delegate = Delegates[Index];
		// These checks do not stop the loop, so one run reports each row that is off. If two
		// neighbours swap places, the count still agrees and both positions fail here, with their
		// index counted from zero.
		EXPECT_EQ(Delegate->GetName(), FString(Row.Name)) << "at " << Index;
		// Both flags are required, not either one: BlueprintAssignable lets widgets bind to the
		// delegate, and Transient keeps its bindings from being saved with the object.
		EXPECT_TRUE(Delegate->HasAllPropertyFlags(CPF_BlueprintAssignable | CPF_Transient)) << Row.Name;
		const UFunction* Signature = Delegate->GetSignatureFunction();
		// DescribeParams walks the signature, so a missing one ends the test here instead of being
		// followed.
		ASSERT_NE(Signature, nullptr) << Row.Name;
		// For OnPlayerChanged both sides read "NewPlayer ACorvainCharacter*, OldPlayer
		// ACorvainCharacter*". Names count as well as types, so renaming a parameter fails even
		// when its type and place stay the same.
		EXPECT_EQ(DescribeParams(Signature, true), ExpectedParams(Row.Params)) << Row.Name;
	}
}

// The check runs from the table to the class: each row has to find its function. A relay added to
// the hub is covered once it has a row in RelayRows, and unlike the delegates it may be declared
// anywhere in the class.
TEST(HUDEventHubReflection, EveryRelayIsANativeFunctionWithTheSourcesParameterNames)
{
	for (const FHubRow& Row : RelayRows)
	{
		// The lookup also searches parent classes by default, so a relay that moves up to a base
		// of UPlayerHUDInfo is still found. This differs from the delegates, which must be
		// declared by the class itself.
		const UFunction* Relay = UPlayerHUDInfo::StaticClass()->FindFunctionByName(Row.Name);
		// The checks below use the function, so the first name that is not found ends the test and
		// the rows after it go unchecked in that run.
		ASSERT_NE(Relay, nullptr) << Row.Name;
		// The flag marks a function with a C++ body. An event left for a blueprint to implement
		// would be found by name but fail here.
		EXPECT_TRUE(Relay->HasAnyFunctionFlags(FUNC_Native)) << Row.Name;
		// Content calls only these two; the rest are bound to their sources alone.
		const bool bCallable = FString(Row.Name) == TEXT("HUDBootAnimationReady") || FString(Row.Name) == TEXT("PlayerFireAllowedChanged");
		// Comparing with bCallable checks both directions. PlayerFireAllowedChanged fails if it
		// loses BlueprintCallable, and HealthChanged, for which bCallable is false, fails if it
		// gains it. A further relay opened to content has to be added to the condition above.
		EXPECT_EQ(Relay->HasAnyFunctionFlags(FUNC_BlueprintCallable), bCallable) << Row.Name;
		// Names and their order are compared here, not types. For DashStarted the function has to
		// give "DashComponent bPerfectDodge DashLevel"; swapping two parameters or renaming one
		// fails, while a new type under the same name does not show.
		EXPECT_EQ(DescribeParams(Relay, false), FString(Row.Params)) << Row.Name;
	}
}
