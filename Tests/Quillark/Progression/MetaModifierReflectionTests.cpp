/*
 * Pins down the reflected properties of the modifier component and its base class against two
 * hand-written tables. ExpectRows takes a class and a table, finds each row's property by name,
 * and compares its kind, default, replication and access flags, using KindOf and DefaultOf to turn
 * the reflected data into the tables' text. It also requires the rows to follow the order of
 * declaration, so a row can't be added at an arbitrary place. Properties that no row lists are
 * ignored. Defaults the tables can't express as text are checked one by one in the last test.
 */
#include "Game/Components/MetaModifierBaseComponent.h"
#include "Game/Components/MetaModifierComponent.h"
#include "UObject/BoolProperty.h"
#include "UObject/EnumProperty.h"
#include "UObject/NumericProperty.h"
#include "UObject/ObjectProperty.h"
#include "UObject/ClassProperty.h"
#include "UObject/ArrayProperty.h"
#include "UObject/StructProperty.h"
#include "UObject/UnrealType.h"
#include "gtest/gtest.h"

namespace
{
	// One reflected property as the design lists it. Kind: float, int32, bool, FName, FString,
	// class, struct, enum, array or object. Default: the class default's value as text (empty
	// where the kind has no plain text). Rep: '-' none, 'R' replicated without a notify, 'N'
	// replicated with OnRep_UntilRemoved ('D' with OnRep_RepData, 'S' with the notify that re-attaches
	// the chosen disabled modifier). Access: 'E' editable and
	// Blueprint read-only, 'V' visible only, 'H' neither editable nor Blueprint-visible, 'W'
	// Blueprint read-write only, 'X' editable and Blueprint read-write, 'T' transient.
	struct FPropertyRow
	{
		// Looked up as an FName, which ignores case, and used as the label of a failed check.
		const TCHAR* Name;
		// Must be one of the texts KindOf returns. Besides the kinds named above, the base table
		// uses "FText", "soft" and "set".
		const TCHAR* Kind;
		// An empty text switches the default check off for that row. Numbers are compared by
		// value, so "0" matches a float printed as "0.0", while names, enum values and booleans
		// are compared as text.
		const TCHAR* Default;
		// Selects both the net flag and the exact name of the notify function. 'R' demands that
		// there be no notify, so a property that gains one needs a different letter here.
		char Rep;
		// Each letter stands for a combination of property flags, tested in the switch in
		// ExpectRows. 'T' looks only at the transient flag and says nothing about editing.
		char Access;
	};

	// The properties the modifier declares itself, in the order of its declaration; inherited ones
	// belong in BaseRows. Take BossKillsUntilRemoved: its kind must come out as "int32", its
	// default as "0", it must be replicated with OnRep_UntilRemoved, and it must be editable and
	// read-only to Blueprint. A new property leaves the test passing without a row, but it is then
	// unchecked. Its row has to go between those of its neighbours in the class.
	const FPropertyRow ModifierRows[] = {
		{TEXT("DamageMultiplier"), TEXT("float"), TEXT("1.0"), '-', 'E'},
		{TEXT("FullHealthDamageMultiplier"), TEXT("float"), TEXT("1.0"), '-', 'E'},
		{TEXT("LowHealthDamageMultiplier"), TEXT("float"), TEXT("1.0"), '-', 'E'},
		{TEXT("StandingStillDamageMultiplier"), TEXT("float"), TEXT("1.0"), '-', 'E'},
		{TEXT("MidAirDamageMultiplier"), TEXT("float"), TEXT("1.0"), '-', 'E'},
		{TEXT("LockOnDamageMultiplier"), TEXT("float"), TEXT("1.0"), '-', 'E'},
		{TEXT("CriticalShotDamageMultiplier"), TEXT("float"), TEXT("1.0"), '-', 'E'},
		{TEXT("PosWeaponModDamageMultiplierWhileCursed"), TEXT("float"), TEXT("1.0"), '-', 'E'},
		{TEXT("PositiveClarityDamageMultiplier"), TEXT("float"), TEXT("1.0"), '-', 'E'},
		{TEXT("NegativeClarityDamageMultiplier"), TEXT("float"), TEXT("1.0"), '-', 'E'},
		{TEXT("MeleeDamageMultiplier"), TEXT("float"), TEXT("1.0"), '-', 'E'},
		{TEXT("TargetWeakPointDamageMultiplier"), TEXT("float"), TEXT("1.0"), '-', 'E'},
		{TEXT("ClarityThreshold"), TEXT("float"), TEXT("0"), '-', 'E'},
		{TEXT("DamageToHealthConversionMultiplier"), TEXT("float"), TEXT("0"), '-', 'E'},
		{TEXT("DamageTargetLowHealthMultiplier"), TEXT("float"), TEXT("0"), '-', 'E'},
		{TEXT("BulletDamageTypeMultiplier"), TEXT("float"), TEXT("0"), '-', 'E'},
		{TEXT("DamageTargetLowHealthPercent"), TEXT("float"), TEXT("-1.0"), '-', 'E'},
		{TEXT("BulletDamageTypeMultiplierClass"), TEXT("class"), TEXT(""), '-', 'E'},
		{TEXT("DamageIncreaseByMoneyMultiplier"), TEXT("float"), TEXT("0"), '-', 'E'},
		{TEXT("DamageIncreaseByMoneyMultiplierMaximum"), TEXT("float"), TEXT("5.0"), '-', 'E'},
		{TEXT("ValueMultiplier"), TEXT("struct"), TEXT(""), '-', 'E'},
		{TEXT("CriticalHitDamageMultiplierLifeTime"), TEXT("float"), TEXT("0"), '-', 'H'},
		{TEXT("MaxHealthDelta"), TEXT("float"), TEXT("0"), '-', 'E'},
		{TEXT("HealMultiplier"), TEXT("float"), TEXT("1.0"), '-', 'E'},
		{TEXT("HealthWhenRemoved"), TEXT("float"), TEXT("0"), '-', 'E'},
		{TEXT("DamageInvulnerabilityTimeDelta"), TEXT("float"), TEXT("0"), '-', 'E'},
		{TEXT("CriticalHitReceiveDamage"), TEXT("float"), TEXT("0"), '-', 'E'},
		{TEXT("CriticalHitGainHealth"), TEXT("float"), TEXT("0"), '-', 'E'},
		{TEXT("OwnerHitInstigatorHealAmount"), TEXT("float"), TEXT("0"), '-', 'E'},
		{TEXT("MaxHealthUpgradeIncreaseAmount"), TEXT("float"), TEXT("0"), '-', 'E'},
		{TEXT("SelfDamageChanceOnFireBullet"), TEXT("float"), TEXT("0"), '-', 'E'},
		{TEXT("SelfDamageAmountOnFireBullet"), TEXT("float"), TEXT("0"), '-', 'E'},
		{TEXT("SelfDamagePercentOnFireBullet"), TEXT("float"), TEXT("0"), '-', 'E'},
		{TEXT("DamageOnHardLanding"), TEXT("float"), TEXT("0"), '-', 'E'},
		{TEXT("DamageOnManualCollecting"), TEXT("float"), TEXT("0"), '-', 'E'},
		{TEXT("DamageOnKeyUse"), TEXT("float"), TEXT("0"), '-', 'E'},
		{TEXT("DamageReceivedModifierPercent"), TEXT("int32"), TEXT("0"), '-', 'E'},
		{TEXT("bInvincibility"), TEXT("bool"), TEXT("false"), '-', 'E'},
		{TEXT("bNoHealing"), TEXT("bool"), TEXT("false"), '-', 'E'},
		{TEXT("bDamageOnHealthCollecting"), TEXT("bool"), TEXT("false"), '-', 'E'},
		{TEXT("bDieFromNextDamage"), TEXT("bool"), TEXT("false"), '-', 'E'},
		{TEXT("bAbsorbAllDamage"), TEXT("bool"), TEXT("false"), '-', 'E'},
		{TEXT("bFullHealthOnUpgrade"), TEXT("bool"), TEXT("false"), '-', 'E'},
		{TEXT("bFullHealthOnKeyUse"), TEXT("bool"), TEXT("false"), '-', 'E'},
		{TEXT("bFullHealthOnDoorUnlock"), TEXT("bool"), TEXT("false"), '-', 'E'},
		{TEXT("bAbsorbAllDamageHandled"), TEXT("bool"), TEXT("false"), '-', 'H'},
		{TEXT("ReplaceDamageImpactType"), TEXT("enum"), TEXT("None"), '-', 'E'},
		{TEXT("ReplaceDamageImpactTypeWith"), TEXT("enum"), TEXT("None"), '-', 'E'},
		{TEXT("ReplaceDamageImpactTypeProbability"), TEXT("float"), TEXT("0"), '-', 'E'},
		{TEXT("HealthRegenPerSecond"), TEXT("float"), TEXT("0"), '-', 'E'},
		{TEXT("HealthRegenBeginThreshold"), TEXT("float"), TEXT("0"), '-', 'E'},
		{TEXT("HealthRegenEndThreshold"), TEXT("float"), TEXT("1.0"), '-', 'E'},
		{TEXT("bHealthRegenOnlyActiveWhenIdle"), TEXT("bool"), TEXT("false"), '-', 'E'},
		{TEXT("bHealthRegenOnlyActiveWhenNotShooting"), TEXT("bool"), TEXT("false"), '-', 'E'},
		{TEXT("bHealthRegenOnlyActiveWhenInAir"), TEXT("bool"), TEXT("false"), '-', 'E'},
		{TEXT("HealthDrainPerSecond"), TEXT("float"), TEXT("0"), '-', 'E'},
		{TEXT("HealthDrainBeginThreshold"), TEXT("float"), TEXT("1.0"), '-', 'E'},
		{TEXT("HealthDrainEndThreshold"), TEXT("float"), TEXT("0"), '-', 'E'},
		{TEXT("bHealthDrainOnlyActiveWhenMoving"), TEXT("bool"), TEXT("false"), '-', 'E'},
		{TEXT("bHealthDrainOnlyActiveWhenShooting"), TEXT("bool"), TEXT("false"), '-', 'E'},
		{TEXT("bHealthDrainOnlyActiveWhenOnGround"), TEXT("bool"), TEXT("false"), '-', 'E'},
		{TEXT("HealEffect"), TEXT("class"), TEXT(""), '-', 'E'},
		{TEXT("HealEffectSharedTag"), TEXT("FName"), TEXT("None"), '-', 'E'},
		{TEXT("bHealthRegenActive"), TEXT("bool"), TEXT("false"), '-', 'H'},
		{TEXT("bHealthDrainActive"), TEXT("bool"), TEXT("false"), '-', 'H'},
		{TEXT("bNoLockon"), TEXT("bool"), TEXT("false"), '-', 'E'},
		{TEXT("bNoFocusAim"), TEXT("bool"), TEXT("false"), '-', 'E'},
		{TEXT("bNoShooting"), TEXT("bool"), TEXT("false"), '-', 'E'},
		{TEXT("bNoStartingWeapon"), TEXT("bool"), TEXT("false"), '-', 'E'},
		{TEXT("bRemoveCurses"), TEXT("bool"), TEXT("false"), '-', 'E'},
		{TEXT("bEnableDoubleJump"), TEXT("bool"), TEXT("false"), '-', 'E'},
		{TEXT("bShowAllMapPOIs"), TEXT("bool"), TEXT("false"), '-', 'E'},
		{TEXT("bNoWeaponPickups"), TEXT("bool"), TEXT("false"), '-', 'E'},
		{TEXT("bDisableNegativeWeaponMods"), TEXT("bool"), TEXT("false"), '-', 'E'},
		{TEXT("bBlocksAltFire"), TEXT("bool"), TEXT("false"), '-', 'E'},
		{TEXT("bCriticalHitEnabled"), TEXT("bool"), TEXT("true"), '-', 'E'},
		{TEXT("bReloadMinigameEnabled"), TEXT("bool"), TEXT("true"), '-', 'E'},
		{TEXT("bShopRestockEnabled"), TEXT("bool"), TEXT("false"), '-', 'E'},
		{TEXT("bDisableWeaponTrait"), TEXT("bool"), TEXT("false"), '-', 'E'},
		{TEXT("bDisableSkillNode"), TEXT("bool"), TEXT("false"), '-', 'E'},
		{TEXT("DisableCollectClass"), TEXT("class"), TEXT(""), '-', 'E'},
		{TEXT("DisableSkillNodeCodeName"), TEXT("FName"), TEXT("None"), '-', 'E'},
		{TEXT("DisabledSkillNodeComponent"), TEXT("object"), TEXT(""), '-', 'H'},
		{TEXT("DashCooldownDelta"), TEXT("float"), TEXT("0"), '-', 'E'},
		{TEXT("DashCooldownMultiplier"), TEXT("float"), TEXT("1.0"), '-', 'E'},
		{TEXT("MovementSpeedMultiplier"), TEXT("float"), TEXT("1.0"), '-', 'E'},
		{TEXT("SprintSpeedMultiplier"), TEXT("float"), TEXT("1.0"), '-', 'E'},
		{TEXT("MovementAccelerationMultiplier"), TEXT("float"), TEXT("1.0"), '-', 'E'},
		{TEXT("MovementDecelerationMultiplier"), TEXT("float"), TEXT("1.0"), '-', 'E'},
		{TEXT("GravityModifier"), TEXT("float"), TEXT("1.0"), '-', 'E'},
		{TEXT("LandingBounceFactor"), TEXT("float"), TEXT("1.0"), '-', 'E'},
		{TEXT("LandingBounceMinimumVelocity"), TEXT("float"), TEXT("1.0"), '-', 'E'},
		{TEXT("WorldTimeDilation"), TEXT("float"), TEXT("1.0"), '-', 'E'},
		{TEXT("WorldTimeDilationWhenMoving"), TEXT("float"), TEXT("1.0"), '-', 'E'},
		{TEXT("ImpulseScaleOnWeaponFire"), TEXT("float"), TEXT("0"), '-', 'E'},
		{TEXT("JumpStartVelocity"), TEXT("float"), TEXT("0"), '-', 'H'},
		{TEXT("WeaponCooldownAdditive"), TEXT("float"), TEXT("0"), '-', 'E'},
		{TEXT("MeleeCooldownAdditive"), TEXT("float"), TEXT("0"), '-', 'E'},
		{TEXT("MeleeCooldownMultiplier"), TEXT("float"), TEXT("1.0"), '-', 'E'},
		{TEXT("MeleeReachMultiplier"), TEXT("float"), TEXT("0"), '-', 'E'},
		{TEXT("WeaponFireRateMultiplier"), TEXT("float"), TEXT("0"), '-', 'E'},
		{TEXT("AltFireCooldownAdditive"), TEXT("float"), TEXT("0"), '-', 'E'},
		{TEXT("AltFireCooldownOneOffAdjustment"), TEXT("float"), TEXT("0"), '-', 'E'},
		{TEXT("WeaponCooldownTag"), TEXT("FName"), TEXT("None"), '-', 'E'},
		{TEXT("BulletsExplodeUponDeath"), TEXT("bool"), TEXT("false"), '-', 'E'},
		{TEXT("BulletsExplodeUponDeathRadius"), TEXT("float"), TEXT("500.0"), '-', 'E'},
		{TEXT("BulletsExplodeUponDeathDamageMultiplier"), TEXT("float"), TEXT("10.0"), '-', 'E'},
		{TEXT("BulletsExplodeUponDeathVfx"), TEXT("FName"), TEXT("Explosions.SimpleExplosion.SimpleExplosionSpawner"), '-', 'E'},
		{TEXT("ExtraLifeProbability"), TEXT("float"), TEXT("0"), 'R', 'E'},
		{TEXT("ExtraLives"), TEXT("int32"), TEXT("0"), 'R', 'E'},
		{TEXT("ExtraLifeHealth"), TEXT("float"), TEXT("0"), 'R', 'E'},
		{TEXT("bExtraLifeTransform"), TEXT("bool"), TEXT("false"), 'R', 'E'},
		{TEXT("ExtraLifeTransform"), TEXT("struct"), TEXT(""), 'R', 'E'},
		{TEXT("ExtraLifeBiome"), TEXT("enum"), TEXT("NoBiome"), 'R', 'E'},
		{TEXT("ExtraLifeActor"), TEXT("object"), TEXT(""), 'R', 'E'},
		{TEXT("ExtraLifeGuid"), TEXT("struct"), TEXT(""), 'R', 'E'},
		{TEXT("ExtraLifePriority"), TEXT("int32"), TEXT("0"), 'R', 'E'},
		{TEXT("bExtraLifeObjectComponentRequired"), TEXT("bool"), TEXT("false"), 'R', 'E'},
		{TEXT("bExtraLifeShared"), TEXT("bool"), TEXT("false"), '-', 'E'},
		{TEXT("ModifySanity"), TEXT("float"), TEXT("0"), '-', 'E'},
		{TEXT("ModifySanityOneShot"), TEXT("float"), TEXT("0"), '-', 'E'},
		{TEXT("SanityValueMultiplierNeg"), TEXT("float"), TEXT("1.0"), '-', 'E'},
		{TEXT("SanityValueMultiplierPos"), TEXT("float"), TEXT("1.0"), '-', 'E'},
		{TEXT("SanityValueMinDelta"), TEXT("float"), TEXT("0"), '-', 'E'},
		{TEXT("SanityValueMaxDelta"), TEXT("float"), TEXT("0"), '-', 'E'},
		{TEXT("SanityModifiedPerCoinCollected"), TEXT("float"), TEXT("0"), '-', 'E'},
		{TEXT("SanityValueDeltaPerSecond"), TEXT("float"), TEXT("0"), '-', 'E'},
		{TEXT("KillComboModifySanity"), TEXT("float"), TEXT("0"), '-', 'E'},
		{TEXT("MainWeaponUpgradeModifySanity"), TEXT("float"), TEXT("0"), '-', 'E'},
		{TEXT("KillEliteModifySanity"), TEXT("float"), TEXT("0"), '-', 'E'},
		{TEXT("KillBossModifySanity"), TEXT("float"), TEXT("0"), '-', 'E'},
		{TEXT("HealthDeltaModifySanity"), TEXT("float"), TEXT("0"), '-', 'E'},
		{TEXT("HealthDeltaMin"), TEXT("float"), TEXT("-1.0"), '-', 'E'},
		{TEXT("HealthDeltaMax"), TEXT("float"), TEXT("-1.0"), '-', 'E'},
		{TEXT("ModifySanityWhenDetached"), TEXT("float"), TEXT("0"), '-', 'E'},
		{TEXT("DamageReceivedModifySanity"), TEXT("float"), TEXT("0"), '-', 'E'},
		{TEXT("ActiveReloadModifySanity"), TEXT("float"), TEXT("0"), '-', 'E'},
		{TEXT("CriticalHitModifySanity"), TEXT("float"), TEXT("0"), '-', 'E'},
		{TEXT("PerfectDodgeModifySanity"), TEXT("float"), TEXT("0"), '-', 'E'},
		{TEXT("MaxHealthUpgradeModifyMaxSanity"), TEXT("float"), TEXT("0"), '-', 'E'},
		{TEXT("ModifyProficiency"), TEXT("int32"), TEXT("0"), '-', 'E'},
		{TEXT("bResetProficiencyOnMainGunUpgrade"), TEXT("bool"), TEXT("false"), '-', 'E'},
		{TEXT("ProficiencyMultiplicativePos"), TEXT("float"), TEXT("1.0"), '-', 'E'},
		{TEXT("bProficiencyGainHalted"), TEXT("bool"), TEXT("false"), '-', 'E'},
		{TEXT("ProficiencyAdditivePos"), TEXT("int32"), TEXT("0"), '-', 'E'},
		{TEXT("ProficiencyMultiplicativeNeg"), TEXT("float"), TEXT("1.0"), '-', 'E'},
		{TEXT("ProficiencyAdditiveNeg"), TEXT("int32"), TEXT("0"), '-', 'E'},
		{TEXT("AdrenalineRequiredLevel"), TEXT("int32"), TEXT("-1"), '-', 'E'},
		{TEXT("AdrenalineChildModToSpawnOnEachAdrenalineLevelGain"), TEXT("FName"), TEXT("None"), '-', 'E'},
		{TEXT("AdrenalineChildModToSpawnOnAdrenalineLevelReset"), TEXT("FName"), TEXT("None"), '-', 'E'},
		{TEXT("HitsRequiredToDrainAdrenaline"), TEXT("int32"), TEXT("0"), '-', 'E'},
		{TEXT("AddAdrenalineEnemyKillsRequired"), TEXT("int32"), TEXT("0"), '-', 'E'},
		{TEXT("MinAcceptableHealthPercentage"), TEXT("float"), TEXT("-1.0"), '-', 'E'},
		{TEXT("MaxAcceptableHealthPercentage"), TEXT("float"), TEXT("-1.0"), '-', 'E'},
		{TEXT("RequiresUpgrades"), TEXT("int32"), TEXT("-1"), '-', 'E'},
		{TEXT("RequiresParasites"), TEXT("int32"), TEXT("-1"), '-', 'E'},
		{TEXT("RequiresImpossibleFragments"), TEXT("int32"), TEXT("0"), '-', 'E'},
		{TEXT("MinAcceptableMoney"), TEXT("int32"), TEXT("0"), '-', 'E'},
		{TEXT("MaxAcceptableMoney"), TEXT("int32"), TEXT("0"), '-', 'E'},
		{TEXT("MinAcceptableCurseCount"), TEXT("int32"), TEXT("0"), '-', 'E'},
		{TEXT("MaxAcceptableCurseCount"), TEXT("int32"), TEXT("0"), '-', 'E'},
		{TEXT("LowHealthStateRequired"), TEXT("int32"), TEXT("-1"), '-', 'E'},
		{TEXT("MinAcceptableSanityPercent"), TEXT("float"), TEXT("-3.4028235e38"), '-', 'E'},
		{TEXT("MaxAcceptableSanityPercent"), TEXT("float"), TEXT("-3.4028235e38"), '-', 'E'},
		{TEXT("CurseProbability"), TEXT("float"), TEXT("1.0"), '-', 'E'},
		{TEXT("CursedCurrencyProbability"), TEXT("float"), TEXT("0"), '-', 'E'},
		{TEXT("CursedHealthProbability"), TEXT("float"), TEXT("0"), '-', 'E'},
		{TEXT("CursedChestProbability"), TEXT("float"), TEXT("0"), '-', 'E'},
		{TEXT("PsychoticEpisodeProbability"), TEXT("float"), TEXT("0"), '-', 'E'},
		{TEXT("EliteEnemyProbability"), TEXT("float"), TEXT("0"), '-', 'E'},
		{TEXT("ConsumeKeyProbability"), TEXT("float"), TEXT("1.0"), '-', 'E'},
		{TEXT("ConsumeConsumableProbability"), TEXT("float"), TEXT("1.0"), '-', 'E'},
		{TEXT("FeatureEnabledProbability"), TEXT("float"), TEXT("1.0"), '-', 'E'},
		{TEXT("FeatureDisabledProbability"), TEXT("float"), TEXT("1.0"), '-', 'E'},
		{TEXT("NextShopClosedChance"), TEXT("float"), TEXT("0"), '-', 'E'},
		{TEXT("ConsumeKeyTypes"), TEXT("array"), TEXT(""), '-', 'E'},
		{TEXT("FeatureEnabled"), TEXT("FName"), TEXT("None"), '-', 'E'},
		{TEXT("FeatureDisabled"), TEXT("FName"), TEXT("None"), '-', 'E'},
		{TEXT("ItemDropRateModifier"), TEXT("float"), TEXT("0"), '-', 'E'},
		{TEXT("EnemyAltDropGroupChanceModifier"), TEXT("float"), TEXT("0"), '-', 'E'},
		{TEXT("EnemyKillCoinDropMultiplier"), TEXT("float"), TEXT("1.0"), '-', 'E'},
		{TEXT("LootSubCountMultiplierRadius"), TEXT("float"), TEXT("0"), '-', 'E'},
		{TEXT("LootSubCountMultiplier"), TEXT("float"), TEXT("1.0"), '-', 'E'},
		{TEXT("LoseMoneyPercentOnDamage"), TEXT("float"), TEXT("0"), '-', 'E'},
		{TEXT("MoneyDrainPerSecond"), TEXT("float"), TEXT("0"), '-', 'E'},
		{TEXT("HealthRegainedByMoneyCollected"), TEXT("float"), TEXT("0"), '-', 'E'},
		{TEXT("CurrencyAdditionalLifeSpan"), TEXT("float"), TEXT("0"), '-', 'E'},
		{TEXT("CollectibleSuckRadiusMultiplier"), TEXT("float"), TEXT("1.0"), '-', 'E'},
		{TEXT("LootSpawnWeightAdditive"), TEXT("float"), TEXT("0"), '-', 'E'},
		{TEXT("LootSpawnWeightMultiplicative"), TEXT("float"), TEXT("1.0"), '-', 'E'},
		{TEXT("ShopPriceModifierPercent"), TEXT("int32"), TEXT("0"), '-', 'E'},
		{TEXT("ShopPriceFragmentModifierPercent"), TEXT("int32"), TEXT("0"), '-', 'E'},
		{TEXT("IncreasePocketCount"), TEXT("int32"), TEXT("0"), '-', 'E'},
		{TEXT("ArtefactSlotCount"), TEXT("int32"), TEXT("1"), '-', 'E'},
		{TEXT("LootOverride"), TEXT("struct"), TEXT(""), '-', 'E'},
		{TEXT("AltLootOverride"), TEXT("struct"), TEXT(""), '-', 'E'},
		{TEXT("LootSubCountMultiplierSourceClass"), TEXT("class"), TEXT(""), '-', 'E'},
		{TEXT("LootSubCountMultiplierType"), TEXT("enum"), TEXT("UNKNOWN"), '-', 'E'},
		{TEXT("LootSubCountMultiplierGroup"), TEXT("enum"), TEXT("UNKNOWN"), '-', 'E'},
		{TEXT("LootSpawnWeightGroup"), TEXT("enum"), TEXT("UNKNOWN"), '-', 'E'},
		{TEXT("LootSpawnWeightActorClass"), TEXT("class"), TEXT(""), '-', 'E'},
		{TEXT("bActivateOnSpawnWeigtedLoot"), TEXT("bool"), TEXT("false"), '-', 'E'},
		{TEXT("SpawnOnItemCollectClass"), TEXT("class"), TEXT(""), '-', 'E'},
		{TEXT("SpawnOnItemCollectChildName"), TEXT("FName"), TEXT("None"), '-', 'E'},
		{TEXT("EnemyMovementSpeedModifierPercent"), TEXT("int32"), TEXT("0"), '-', 'E'},
		{TEXT("EnemyAggressionModifierPercent"), TEXT("float"), TEXT("0"), '-', 'E'},
		{TEXT("bEnemiesSplitOnDeath"), TEXT("bool"), TEXT("false"), '-', 'E'},
		{TEXT("MaxEnemySplitRecursion"), TEXT("int32"), TEXT("0"), '-', 'E'},
		{TEXT("EnemyKillSpawnActor"), TEXT("class"), TEXT(""), '-', 'E'},
		{TEXT("EnemyKillSpawnActorLifeSpan"), TEXT("float"), TEXT("0"), '-', 'E'},
		{TEXT("bEnemyKillSpawnActorOnGround"), TEXT("bool"), TEXT("false"), '-', 'E'},
		{TEXT("DashEnemyCollisionCauseDamage"), TEXT("float"), TEXT("0"), '-', 'E'},
		{TEXT("DashEnemyCollisionCauseDamageTypeClass"), TEXT("class"), TEXT(""), '-', 'E'},
		{TEXT("DashEnemyCollisionCauseDamageEffect"), TEXT("class"), TEXT(""), '-', 'E'},
		{TEXT("CriticalHitEnemyExplosionDamage"), TEXT("float"), TEXT("0"), '-', 'E'},
		{TEXT("CriticalHitEnemyExplosionRadius"), TEXT("float"), TEXT("0"), '-', 'E'},
		{TEXT("PerfectDodgeExplosionDamage"), TEXT("float"), TEXT("0"), '-', 'E'},
		{TEXT("PerfectDodgeExplosionRadius"), TEXT("float"), TEXT("0"), '-', 'E'},
		{TEXT("PerfectDodgeExplosionEffectName"), TEXT("FName"), TEXT("None"), '-', 'E'},
		{TEXT("SimultaneousKillsInterval"), TEXT("float"), TEXT("0.25"), '-', 'E'},
		{TEXT("SimultaneousKillsRequiredCount"), TEXT("int32"), TEXT("0"), '-', 'E'},
		{TEXT("BossKillsUntilRemoved"), TEXT("int32"), TEXT("0"), 'N', 'E'},
		{TEXT("ActiveReloadsUntilRemoved"), TEXT("int32"), TEXT("0"), 'N', 'E'},
		{TEXT("DamageCountUntilRemoved"), TEXT("int32"), TEXT("0"), 'N', 'E'},
		{TEXT("BoughtItemsUntilRemoved"), TEXT("int32"), TEXT("0"), 'N', 'E'},
		{TEXT("KeysUsedUntilRemoved"), TEXT("int32"), TEXT("0"), 'N', 'E'},
		{TEXT("KeysCollectedUntilRemoved"), TEXT("int32"), TEXT("0"), 'N', 'E'},
		{TEXT("KillsUntilRemoved"), TEXT("int32"), TEXT("0"), 'N', 'E'},
		{TEXT("ItemsCollectedUntilRemoved"), TEXT("int32"), TEXT("0"), 'N', 'E'},
		{TEXT("CriticalHitsUntilRemoved"), TEXT("int32"), TEXT("0"), 'N', 'E'},
		{TEXT("GunUpgradesUntilRemoved"), TEXT("int32"), TEXT("0"), 'N', 'E'},
		{TEXT("ModsCollectedUntilRemoved"), TEXT("int32"), TEXT("0"), 'N', 'E'},
		{TEXT("MaxHealthUpgradeAmountUntilRemoved"), TEXT("int32"), TEXT("0"), 'N', 'E'},
		{TEXT("ConsumeItemsUntilRemoved"), TEXT("int32"), TEXT("0"), 'N', 'E'},
		{TEXT("InteractsUntilRemoved"), TEXT("int32"), TEXT("0"), 'N', 'E'},
		{TEXT("PerfectDodgesUntilRemoved"), TEXT("int32"), TEXT("0"), 'N', 'E'},
		{TEXT("SimultaneousKillsUntilRemoved"), TEXT("int32"), TEXT("0"), 'N', 'E'},
		{TEXT("EventAActivationsUntilRemoved"), TEXT("int32"), TEXT("0"), 'N', 'E'},
		{TEXT("EventBActivationsUntilRemoved"), TEXT("int32"), TEXT("0"), 'N', 'E'},
		{TEXT("DamageReceivedUntilRemoved"), TEXT("float"), TEXT("0"), 'N', 'E'},
		{TEXT("HealthSacrificedUntilRemoved"), TEXT("float"), TEXT("0"), 'N', 'E'},
		{TEXT("SanityGainedUntilRemoved"), TEXT("float"), TEXT("0"), 'N', 'E'},
		{TEXT("ClarityUntilRemoved"), TEXT("float"), TEXT("0"), 'N', 'E'},
		{TEXT("KeysCollectedUntilRemovedKeyType"), TEXT("enum"), TEXT("UNKNOWN"), '-', 'E'},
		{TEXT("ItemsCollectedUntilRemovedClass"), TEXT("class"), TEXT(""), '-', 'E'},
		{TEXT("ItemsCollectedExcludedClasses"), TEXT("array"), TEXT(""), '-', 'E'},
		{TEXT("ItemsCollectedExcludedTypes"), TEXT("array"), TEXT(""), '-', 'E'},
		{TEXT("ModsCollectedUntilRemovedTypes"), TEXT("array"), TEXT(""), '-', 'E'},
		{TEXT("MaxHealthUpgradeAmountSign"), TEXT("int32"), TEXT("0"), '-', 'E'},
		{TEXT("MaxHealthUpgradeAdd"), TEXT("int32"), TEXT("0"), '-', 'E'},
		{TEXT("ConsumeItemClass"), TEXT("class"), TEXT(""), '-', 'E'},
		{TEXT("InteractsUntilRemovedClass"), TEXT("class"), TEXT(""), '-', 'E'},
		{TEXT("bClarityUntilRemovedGainMode"), TEXT("bool"), TEXT("true"), '-', 'E'},
		{TEXT("ModifierLifetime"), TEXT("float"), TEXT("0"), '-', 'E'},
		{TEXT("EventA"), TEXT("struct"), TEXT(""), '-', 'E'},
		{TEXT("EventB"), TEXT("struct"), TEXT(""), '-', 'E'},
		{TEXT("EnemyKillBulletEvent"), TEXT("struct"), TEXT(""), '-', 'E'},
		{TEXT("EnemyHitBulletEvent"), TEXT("struct"), TEXT(""), '-', 'E'},
		{TEXT("OwnerHitBulletEvent"), TEXT("struct"), TEXT(""), '-', 'E'},
		{TEXT("ActiveReloadChainDamage"), TEXT("struct"), TEXT(""), '-', 'E'},
		{TEXT("MeleeKillChainDamage"), TEXT("struct"), TEXT(""), '-', 'E'},
		{TEXT("ActiveReloadReceiveDamage"), TEXT("float"), TEXT("0"), '-', 'E'},
		{TEXT("ActiveReloadChildName"), TEXT("FName"), TEXT("None"), '-', 'E'},
		{TEXT("PerfectDodgeChildName"), TEXT("FName"), TEXT("None"), '-', 'E'},
		{TEXT("ChildMetaModToSpawn"), TEXT("FName"), TEXT("None"), '-', 'E'},
		{TEXT("ChildStackCount"), TEXT("int32"), TEXT("0"), '-', 'E'},
		{TEXT("ExplosionEffectName"), TEXT("FName"), TEXT("Generic.DamageArea.CircleFF"), '-', 'E'},
		{TEXT("AttachEffectContainerClass"), TEXT("class"), TEXT(""), '-', 'E'},
		{TEXT("DetachEffectContainerClass"), TEXT("class"), TEXT(""), '-', 'E'},
		{TEXT("GameplayEffects"), TEXT("array"), TEXT(""), '-', 'E'},
		{TEXT("AppliedGameplayEffects"), TEXT("struct"), TEXT(""), '-', 'H'},
		{TEXT("DisableMetaModifierTypes"), TEXT("array"), TEXT(""), '-', 'E'},
		{TEXT("SelectedDisabledMetaModifier"), TEXT("FName"), TEXT("None"), 'S', 'H'},
		{TEXT("CurseEffectTypeOverride"), TEXT("FName"), TEXT("None"), '-', 'E'},
		{TEXT("CurseConditionTypeOverride"), TEXT("FName"), TEXT("None"), '-', 'E'},
		{TEXT("CurseConditionWidgetName"), TEXT("FName"), TEXT("None"), '-', 'E'},
		{TEXT("CurseConditionOriginalValue"), TEXT("int32"), TEXT("-1"), '-', 'W'},
		{TEXT("bCurseApplied"), TEXT("bool"), TEXT("false"), '-', 'H'},
		{TEXT("bComboModSwitchOnConnect"), TEXT("bool"), TEXT("true"), '-', 'E'},
		{TEXT("bComboModSwitchOnDisconnect"), TEXT("bool"), TEXT("true"), '-', 'E'},
		{TEXT("bComboModSwitchOnSpawn"), TEXT("bool"), TEXT("true"), '-', 'E'},
		{TEXT("ComboModSwitchType"), TEXT("enum"), TEXT("None"), '-', 'E'},
		{TEXT("ComboModSwitchSrcType1"), TEXT("FName"), TEXT("None"), '-', 'E'},
		{TEXT("ComboModSwitchSrcType2"), TEXT("FName"), TEXT("None"), '-', 'E'},
		{TEXT("ComboModSwitchDstType1"), TEXT("FName"), TEXT("None"), '-', 'E'},
		{TEXT("ComboModSwitchDstType2"), TEXT("FName"), TEXT("None"), '-', 'E'},
		{TEXT("SkillNodeEquipCost"), TEXT("int32"), TEXT("0"), '-', 'E'},
		{TEXT("SkillNodeSuperCost"), TEXT("int32"), TEXT("0"), '-', 'E'},
		{TEXT("SkillNodeSuperId"), TEXT("FName"), TEXT("None"), '-', 'E'},
		{TEXT("SkillNodeCurseId"), TEXT("FName"), TEXT("None"), '-', 'E'},
		{TEXT("bStackableTemporaryBuff"), TEXT("bool"), TEXT("false"), '-', 'E'},
		{TEXT("ModifyClarityCost"), TEXT("float"), TEXT("0"), '-', 'E'},
		{TEXT("bModifyClarityCostAdditiveMode"), TEXT("bool"), TEXT("true"), '-', 'E'},
		{TEXT("VisualSocketName"), TEXT("FName"), TEXT("None"), '-', 'E'},
		{TEXT("Visual2SocketName"), TEXT("FName"), TEXT("None"), '-', 'E'},
		{TEXT("VisualScale"), TEXT("float"), TEXT("1.0"), '-', 'E'},
		{TEXT("Visual2Scale"), TEXT("float"), TEXT("1.0"), '-', 'E'},
		{TEXT("StaticMeshName"), TEXT("FString"), TEXT(""), '-', 'E'},
		{TEXT("StaticMesh2Name"), TEXT("FString"), TEXT(""), '-', 'E'},
		{TEXT("VisualActorClass"), TEXT("class"), TEXT(""), '-', 'E'},
		{TEXT("bVisualActorShared"), TEXT("bool"), TEXT("false"), '-', 'E'},
		{TEXT("VisualActorSocketName"), TEXT("FName"), TEXT("None"), '-', 'E'},
		{TEXT("VisualActor"), TEXT("object"), TEXT(""), '-', 'H'},
		{TEXT("VisualActorDynamicPlacement"), TEXT("FName"), TEXT("None"), 'R', 'E'},
		{TEXT("ParasiteState"), TEXT("int32"), TEXT("0"), '-', 'X'},
		{TEXT("ParasitePhase"), TEXT("float"), TEXT("0"), '-', 'E'},
	};

	// The same kind of table for the base class. Its three replicated rows take three different
	// paths: SpawnParams has no notify, ActivationsUntilRemoved shares OnRep_UntilRemoved with the
	// modifier's counters, and RepData has a notify of its own. The 'T' rows are runtime state
	// such as the owner and connection components, and bPrerequisitesOk is the one among them
	// whose default is compared.
	const FPropertyRow BaseRows[] = {
		{TEXT("CodeName"), TEXT("FName"), TEXT("None"), '-', 'V'},
		{TEXT("SpawnParams"), TEXT("struct"), TEXT(""), 'R', 'V'},
		{TEXT("Type"), TEXT("enum"), TEXT("Artefact"), '-', 'E'},
		{TEXT("Name"), TEXT("FText"), TEXT(""), '-', 'E'},
		{TEXT("Description"), TEXT("FText"), TEXT(""), '-', 'E'},
		{TEXT("Name2"), TEXT("FText"), TEXT(""), '-', 'E'},
		{TEXT("Description2"), TEXT("FText"), TEXT(""), '-', 'E'},
		{TEXT("Icon1"), TEXT("soft"), TEXT(""), '-', 'E'},
		{TEXT("Icon2"), TEXT("soft"), TEXT(""), '-', 'E'},
		{TEXT("ModTags"), TEXT("set"), TEXT(""), '-', 'E'},
		{TEXT("ModBlockedTags"), TEXT("set"), TEXT(""), '-', 'E'},
		{TEXT("ModRequiredTags"), TEXT("set"), TEXT(""), '-', 'E'},
		{TEXT("ModAlwaysPairWithTags"), TEXT("set"), TEXT(""), '-', 'E'},
		{TEXT("ModPreferPairWithTags"), TEXT("set"), TEXT(""), '-', 'E'},
		{TEXT("ActivationsUntilRemoved"), TEXT("int32"), TEXT("0"), 'N', 'E'},
		{TEXT("CachedOwnerCharacter"), TEXT("object"), TEXT(""), '-', 'T'},
		{TEXT("OwnerComponent"), TEXT("object"), TEXT(""), '-', 'T'},
		{TEXT("ConnectionComponent"), TEXT("object"), TEXT(""), '-', 'T'},
		{TEXT("ConnectionEventsComponent"), TEXT("object"), TEXT(""), '-', 'T'},
		{TEXT("bPrerequisitesOk"), TEXT("bool"), TEXT("true"), '-', 'T'},
		{TEXT("RepData"), TEXT("struct"), TEXT(""), 'D', 'T'},
	};

	// Goes through the property classes one after another and returns the first match. IsA also
	// accepts derived classes, so a derived property class has to be asked about before its
	// parent.
	FString KindOf(const FProperty* Property)
	{
		if (Property->IsA<FFloatProperty>()) return TEXT("float");
		// Matches 32-bit signed integers only. The other integer widths have property classes of
		// their own and end up as "?".
		if (Property->IsA<FIntProperty>()) return TEXT("int32");
		if (Property->IsA<FBoolProperty>()) return TEXT("bool");
		if (Property->IsA<FNameProperty>()) return TEXT("FName");
		if (Property->IsA<FStrProperty>()) return TEXT("FString");
		if (Property->IsA<FTextProperty>()) return TEXT("FText");
		// Has to stay ahead of the object check: FClassProperty derives from FObjectProperty, so
		// in the other order every class reference would be reported as "object".
		if (Property->IsA<FClassProperty>()) return TEXT("class");
		// Soft class references derive from soft object references, so they would be reported as
		// "soft" too.
		if (Property->IsA<FSoftObjectProperty>()) return TEXT("soft");
		if (Property->IsA<FObjectProperty>()) return TEXT("object");
		if (Property->IsA<FStructProperty>()) return TEXT("struct");
		if (Property->IsA<FArrayProperty>()) return TEXT("array");
		if (Property->IsA<FSetProperty>()) return TEXT("set");
		// An enum can be reflected in two ways. An enum class gives an FEnumProperty, while an
		// old-style enum held in a byte gives an FByteProperty that knows its enum. A plain uint8
		// has no enum and falls through to "?".
		if (Property->IsA<FEnumProperty>() || (Property->IsA<FByteProperty>() && CastField<FByteProperty>(Property)->GetEnum() != nullptr)) return TEXT("enum");
		// No row uses this text, so a property of an unhandled kind, such as a map, fails its kind
		// check and shows that a line is needed here.
		return TEXT("?");
	}

	// Reads the property's value out of the class default object and writes it the way the tables
	// do. Kinds without a branch here, such as classes, structs, arrays and strings, give an empty
	// text; their rows leave the default empty, so the result is never compared.
	FString DefaultOf(const FProperty* Property, const UObject* Defaults)
	{
		// Adds the property's offset to the object's address. Defaults must therefore be an object
		// of the class that declares the property, or of one derived from it.
		const void* Value = Property->ContainerPtrToValuePtr<void>(Defaults);
		if (const FFloatProperty* Float = CastField<FFloatProperty>(Property))
		{
			const float V = Float->GetPropertyValue(Value);
			// The lowest float is the default of the two sanity percent limits. SanitizeFloat
			// would print it as a long row of digits, so it gets the short form that the table
			// uses. That form has an exponent, which IsNumeric doesn't accept, so ExpectRows
			// compares it as text and the two spellings must match exactly.
			return V == TNumericLimits<float>::Lowest() ? FString(TEXT("-3.4028235e38")) : FString::SanitizeFloat(V);
		}
		if (const FIntProperty* Int = CastField<FIntProperty>(Property)) return FString::FromInt(Int->GetPropertyValue(Value));
		// The value is read through the property and not as a raw bool, because a reflected bool
		// may be one bit of a shared byte and the property knows which bit.
		if (const FBoolProperty* Bool = CastField<FBoolProperty>(Property)) return Bool->GetPropertyValue(Value) ? TEXT("true") : TEXT("false");
		// An unset FName prints as "None", which is what the table rows for names expect.
		if (const FNameProperty* Name = CastField<FNameProperty>(Property)) return Name->GetPropertyValue(Value).ToString();
		if (const FEnumProperty* Enum = CastField<FEnumProperty>(Property))
		{
			// An enum class can have various underlying sizes. The underlying property reads the
			// right number of bytes, and the value is then turned into the enumerator's short
			// name, without the enum's own name in front, as in "Artefact" or "NoBiome".
			return Enum->GetEnum()->GetNameStringByValue(Enum->GetUnderlyingProperty()->GetSignedIntPropertyValue(Value));
		}
		// Byte is tested for null first, since the cast fails for any other kind of property. A
		// plain byte without an enum skips this branch and yields an empty text.
		if (const FByteProperty* Byte = CastField<FByteProperty>(Property); Byte != nullptr && Byte->GetEnum() != nullptr)
		{
			return Byte->GetEnum()->GetNameStringByValue(*static_cast<const uint8*>(Value));
		}
		return FString();
	}

	// Compares one table with the class's reflected properties: kind, default, replication,
	// notify, access, and the order of declaration.
	void ExpectRows(const UClass* Class, TArrayView<const FPropertyRow> Rows)
	{
		// The class default object carries the values set by the constructor and the member
		// initialisers, so no component has to be created and no world is needed.
		const UObject* Defaults = Class->GetDefaultObject();
		// The names in declaration order; a row's position in this list is what the order check at
		// the end of the loop compares.
		TArray<FName> Declared;
		// ExcludeSuper keeps inherited properties out, so the positions count only what this class
		// declares itself.
		for (TFieldIterator<FProperty> It(Class, EFieldIteratorFlags::ExcludeSuper); It; ++It)
		{
			Declared.Add(It->GetFName());
		}
		// Starts below the first valid index, so a first row at position 0 passes the greater-than
		// check.
		int32 LastIndex = -1;
		for (const FPropertyRow& Row : Rows)
		{
			// This search, unlike the list above, also covers the parent classes. A row naming an
			// inherited property is thus found here and passes or fails on its flags, but it has
			// no position in Declared and fails the order check.
			const FProperty* Property = Class->FindPropertyByName(FName(Row.Name));
			// ASSERT returns from this function, so the first missing property ends the check of
			// the whole table. Everything below reads through the pointer, which is why this can't
			// be an EXPECT. The other checks are EXPECTs, so one run reports all the differences
			// it can reach.
			ASSERT_NE(Property, nullptr) << Row.Name;
			EXPECT_EQ(KindOf(Property), FString(Row.Kind)) << Row.Name;
			const FString Expected(Row.Default);
			// Rows for kinds without a plain text leave the default empty, and so do the two mesh
			// name strings. Nothing is then claimed about their value.
			if (!Expected.IsEmpty())
			{
				const FString Actual = DefaultOf(Property, Defaults);
				// Both texts have to be numbers before they are compared as numbers. "0" and "0.0"
				// then agree, though as text they would differ.
				const bool bNumeric = Expected.IsNumeric() && Actual.IsNumeric();
				// The text comparison of FString ignores case, so "None" and "none" would count as
				// equal. Numbers get the small default tolerance of IsNearlyEqual, which absorbs
				// rounding from the conversion to text and back.
				EXPECT_TRUE(bNumeric ? FMath::IsNearlyEqual(FCString::Atof(*Expected), FCString::Atof(*Actual)) : Actual == Expected)
					<< Row.Name << ": " << *Actual << " instead of " << *Expected;
			}
			// Any letter other than '-' means replicated; which letter it is only decides the
			// notify.
			const bool bNet = Row.Rep != '-';
			// Checked in both directions: a '-' row fails if the property is marked for
			// replication, just as an 'R' row fails if it isn't.
			EXPECT_EQ(Property->HasAnyPropertyFlags(CPF_Net), bNet) << Row.Name;
			// Maps the row's letter to a function name. 'R' and '-' both fall through to
			// NAME_None, so an unreplicated property must not name a notify either.
			const FName Notify = Row.Rep == 'N' ? FName(TEXT("OnRep_UntilRemoved"))
				: Row.Rep == 'D'			   ? FName(TEXT("OnRep_RepData"))
				: Row.Rep == 'S'			   ? FName(TEXT("OnRep_SelectedDisabledMetaModifier"))
											   : NAME_None;
			EXPECT_EQ(Property->RepNotifyFunc, Notify) << Row.Name;
			// The notify's name and the flag that says there is one are stored separately, so both
			// are compared. A name without the flag would pass the line above and fail here.
			EXPECT_EQ(Property->HasAnyPropertyFlags(CPF_RepNotify), !Notify.IsNone()) << Row.Name;
			// HasAllPropertyFlags wants every listed flag but tolerates others, while
			// HasAnyPropertyFlags is satisfied by one. The cases that must rule a flag out
			// therefore pair a positive check with a negated HasAny.
			switch (Row.Access)
			{
			case 'E':
				EXPECT_TRUE(Property->HasAllPropertyFlags(CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly)) << Row.Name;
				break;
			case 'V':
				// A visible-only property carries the edit flag as well, since it is shown in the
				// editor; CPF_EditConst is what stops it from being changed there. This is the
				// case for CodeName and SpawnParams in the base table.
				EXPECT_TRUE(Property->HasAllPropertyFlags(CPF_Edit | CPF_EditConst | CPF_BlueprintVisible | CPF_BlueprintReadOnly)) << Row.Name;
				break;
			case 'H':
				// HasAny under EXPECT_FALSE means that neither flag may be set. Testing for both
				// with HasAll would let a property through that has just one of them.
				EXPECT_FALSE(Property->HasAnyPropertyFlags(CPF_Edit | CPF_BlueprintVisible)) << Row.Name;
				break;
			case 'W':
				// Blueprint may read and write it, but it isn't offered in the editor's details.
				// CurseConditionOriginalValue is the row that uses this.
				EXPECT_TRUE(Property->HasAnyPropertyFlags(CPF_BlueprintVisible) && !Property->HasAnyPropertyFlags(CPF_Edit | CPF_BlueprintReadOnly)) << Row.Name;
				break;
			case 'X':
				// Differs from 'E' in a single flag: read-only must be absent here, so Blueprint
				// can write the value. ParasiteState is the row that uses this.
				EXPECT_TRUE(Property->HasAllPropertyFlags(CPF_Edit | CPF_BlueprintVisible) && !Property->HasAnyPropertyFlags(CPF_BlueprintReadOnly)) << Row.Name;
				break;
			case 'T':
				// The other flags are left open, so a transient property may be Blueprint-visible
				// or not without failing its row.
				EXPECT_TRUE(Property->HasAnyPropertyFlags(CPF_Transient)) << Row.Name;
				break;
			default:
				// A letter with no case above gets no access check at all, so a new letter in a
				// table takes effect only once it is added to this switch.
				break;
			}
			// Gives -1 when the class itself doesn't declare the property. As LastIndex is never
			// below -1, such a row always fails the next check.
			const int32 Index = Declared.IndexOfByKey(FName(Row.Name));
			// Only the order counts, not the distance, so unlisted properties may lie between two
			// rows. Rows at positions 3, 5 and 9 pass; rows at 3, 9 and 5 fail on the last one. A
			// row listed twice fails as well, because its index is not greater than itself.
			EXPECT_GT(Index, LastIndex) << Row.Name << " is declared out of the listed order";
			// The maximum keeps one misplaced row from lowering the bar. After 3, 9 and 5 the
			// value stays 9, so a following row at 7 is reported too, while one at 10 passes.
			LastIndex = FMath::Max(LastIndex, Index);
		}
	}
}

TEST(MetaModifierReflectionTest, EveryListedPropertyOfTheModifierHasItsKindDefaultReplicationAndAccess)
{
	// The class is the derived one, so the base's properties are left out of the positions and
	// ModifierRows must not list them.
	ExpectRows(UMetaModifierComponent::StaticClass(), ModifierRows);
}

TEST(MetaModifierReflectionTest, TheBaseFieldsComeInOrderWithTheirReplication)
{
	// Runs on the base class itself, so its defaults are the ones the base sets, before a derived
	// constructor could change them.
	ExpectRows(UMetaModifierBaseComponent::StaticClass(), BaseRows);
	// From here on the derived class's defaults are read, because the events belong to the
	// modifier and the tick and replication settings matter as the modifier ends up with them.
	const UObject* Defaults = UMetaModifierComponent::StaticClass()->GetDefaultObject();
	const UMetaModifierComponent* Modifier = CastChecked<const UMetaModifierComponent>(Defaults);
	// The table marks both events as "struct" with an empty default, so their contents aren't
	// compared there. The index is the value that must differ between the two: 0 for EventA and 1
	// for EventB.
	EXPECT_EQ(Modifier->EventA.EventIndex, 0);
	EXPECT_EQ(Modifier->EventB.EventIndex, 1);
	EXPECT_FALSE(Modifier->PrimaryComponentTick.bStartWithTickEnabled) << "the tick follows NeedsTick";
	// Both tick settings are needed together. Without bCanEverTick the tick function would not be
	// registered, and enabling the tick later would have no effect.
	EXPECT_TRUE(Modifier->PrimaryComponentTick.bCanEverTick);
	// The component itself has to replicate, or the properties marked 'R', 'N', 'D' and 'S' in the
	// tables would not be sent, however well their own flags are set.
	EXPECT_TRUE(Modifier->GetIsReplicated());
}
