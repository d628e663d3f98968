#pragma once

#include "CoreMinimal.h"
#include "Game/Components/MetaModifierBaseComponent.h"
#include "Game/Biomes/BiomeTypes.h"
#include "Game/Damage/CorvainDamageEnums.h"
#include "Game/Pickups/CollectibleDropGroup.h"
#include "Game/Pickups/InventoryKeyType.h"
#include "Game/Pickups/CollectibleType.h"
#include "Game/Pickups/MetaModifierLootData.h"
#include "Templates/SubclassOf.h"
#include "MetaModifierComponent.generated.h"

class AEffectContainer;
class UConsumableComponent;
class UCorvainDamageType;
class UDashAbilityComponent;
class UHealthComponent;
class UWorld;
class UInventory;
class ULootSpawnerComponent;
class UMetaModifierComponent;
class UPrimitiveComponent;
class USimpleAttributeComponent;
class UDamageType;
struct FHitResult;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FMetaModifierCombinationEventSignature, UMetaModifierComponent*, MetaModifier, EMetaModifierEventType, EventType);

// A meta-modifier with the numbers characters and their health read from it.
UCLASS(Blueprintable, ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UMetaModifierComponent : public UMetaModifierBaseComponent
{
	GENERATED_BODY()

public:
	UMetaModifierComponent();
	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;
	virtual void OnUnregister() override;

	// Takes the handlers of every modifier in Modifiers off its owner's events, as each one's
	// own unbinding would, in one pass over each event for modifiers going together (a restore
	// replacing them all): one at a time, each would pass over the lists the others are still in.
	static void UnbindOwnerEventsOfAll(TArrayView<UMetaModifierBaseComponent* const> Modifiers);

	// Tells the connection that a number changed.
	UFUNCTION(BlueprintCallable, Category = "MetaModifier")
	void NotifyChanged();

	// ---- Owner events (MetaModifierComponentHandlers.cpp, MetaModifierCombinationEvents.cpp)

	// Fires EventA, then EventB, when its type is EventType, with no target tags.
	void TryTriggerOnEvent(EMetaModifierEventType EventType, bool bInScope, AActor* Target, UMetaModifierBaseComponent* Other);
	// Runs one combination event's effects when its filters and its roll pass
	// (MetaModifierCombinationEvents.cpp).
	void RunCombinationEvent(const FMetaModifierCombinationEvent& Event, bool bInScope, const TSet<FName>& Tags, AActor* Target, UMetaModifierBaseComponent* Other);
	// Heals the owner when it is not at full health and may be healed; with bSpawnEffect the heal
	// shows HealEffect on it (shared under HealEffectSharedTag), unless a cinematic runs or has
	// just ended.
	void HealOwner(float Amount, bool bSpawnEffect);
	void HealOwnerFully();
	// Shows the effect, shared under the tag, on the owner (on the modifier's actor without
	// one), unless a cinematic runs or has just ended.
	void SpawnEffect(UClass* EffectClass, FName SharedTag);
	// The gear reset's step before it destroys the modifier: EventB fires no more on disconnect.
	void ClearDisconnectTrigger();
	// Dash starts and stops of the owner: a dash that runs into an enemy may hurt it.
	UFUNCTION()
	void HandleDashStart(UDashAbilityComponent* DashComponent, bool bPerfectDodge, int32 DashLevel);
	UFUNCTION()
	void HandleDashStop(bool bPerfectDodge, bool bHitWall);
	UFUNCTION()
	void HandleLowHealthModeChanged(UHealthComponent* HealthComp, bool bIsLowHealth);

	// Raised when EventA or EventB passes its filters and its roll, before its effects.
	UPROPERTY(BlueprintAssignable, Category = "MetaModifier")
	FMetaModifierCombinationEventSignature OnCombinationEventTriggered;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Events")
	FMetaModifierCombinationEvent EventA;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Events")
	FMetaModifierCombinationEvent EventB;
	// Firings of an event that uses activations before the modifier goes; 0 is no limit.
	UPROPERTY(ReplicatedUsing = OnRep_RemovalCounter, EditAnywhere, BlueprintReadWrite, Category = "Events")
	int32 EventAActivationsUntilRemoved = 0;
	UPROPERTY(ReplicatedUsing = OnRep_RemovalCounter, EditAnywhere, BlueprintReadWrite, Category = "Events")
	int32 EventBActivationsUntilRemoved = 0;

	// The holder's proficiency points: halted, or gains and losses scaled (1 is neutral, several
	// modifiers add their excess) and added to.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Proficiency")
	bool bProficiencyGainHalted = false;
	// The modifier regenerates its holder's health (the HUD shows it while any connected one does).
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Health")
	bool bHealthRegenActive = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Proficiency")
	float ProficiencyMultiplicativePos = 1.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Proficiency")
	int32 ProficiencyAdditivePos = 0;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Proficiency")
	float ProficiencyMultiplicativeNeg = 1.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Proficiency")
	int32 ProficiencyAdditiveNeg = 0;

	// A dash into an enemy deals this much damage (0: none), of the type, with the effect.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Dash")
	float DashEnemyCollisionCauseDamage = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Dash")
	TSubclassOf<UCorvainDamageType> DashEnemyCollisionCauseDamageTypeClass;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Dash")
	TSubclassOf<AEffectContainer> DashEnemyCollisionCauseDamageEffect;
	// Consumables of this class (any without one) count down ConsumeItemsUntilRemoved.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Consumables")
	TSubclassOf<AActor> ConsumeItemClass;
	UPROPERTY(ReplicatedUsing = OnRep_RemovalCounter, EditAnywhere, BlueprintReadWrite, Category = "Consumables")
	int32 ConsumeItemsUntilRemoved = 0;
	// Each maximum-health upgrade the owner takes changes its maximum sanity by this much.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Sanity")
	float MaxHealthUpgradeModifyMaxSanity = 0.f;
	// Added to the maximum health each full set of maximum-health upgrades gives the owner.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Health")
	float MaxHealthUpgradeIncreaseAmount = 0.f;
	// Door keys the modifier spared count it down.
	UPROPERTY(ReplicatedUsing = OnRep_RemovalCounter, EditAnywhere, BlueprintReadWrite, Category = "Keys")
	int32 KeysUsedUntilRemoved = 0;
	// Loot of LootSpawnWeightGroup (and LootSpawnWeightActorClass) spawning uses the modifier once.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Loot")
	bool bActivateOnSpawnWeigtedLoot = false;
	// Unlocking a door heals the owner fully, using the modifier once.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Interaction")
	bool bFullHealthOnDoorUnlock = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Health")
	TSubclassOf<AEffectContainer> HealEffect;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Health")
	FName HealEffectSharedTag;
	// The owner's interactions with InteractsUntilRemovedClass count it down.
	UPROPERTY(ReplicatedUsing = OnRep_RemovalCounter, EditAnywhere, BlueprintReadWrite, Category = "Interaction")
	int32 InteractsUntilRemoved = 0;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Interaction")
	TSubclassOf<AActor> InteractsUntilRemovedClass;

	// Seconds added to each dash cooldown.
	// Pickups of this class (or a subclass) its holder may not collect.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Collect")
	TSubclassOf<AActor> DisableCollectClass;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Dash")
	float DashCooldownDelta = 0.f;

	// Factor of each dash cooldown; 1 is neutral, several modifiers add their excess.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Dash")
	float DashCooldownMultiplier = 1.f;

	// Seconds added to the invulnerability after a hit.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Health")
	float DamageInvulnerabilityTimeDelta = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Movement")
	float MovementSpeedMultiplier = 1.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Movement")
	float SprintSpeedMultiplier = 1.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Movement")
	float MovementAccelerationMultiplier = 1.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Movement")
	float MovementDecelerationMultiplier = 1.f;

	// The holder may jump a second time in the air.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Movement")
	bool bEnableDoubleJump = false;

	// A landing bounces back by this share of its speed; any value but 1 makes no landing hard.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Movement")
	float LandingBounceFactor = 1.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Loot")
	float ItemDropRateModifier = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Loot")
	float EnemyAltDropGroupChanceModifier = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Loot")
	float EnemyKillCoinDropMultiplier = 1.f;

	// A drop of its group becomes another (the first accepting modifier wins); AltLootOverride
	// applies once the alternative group has come.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Loot")
	FMetaModifierLootData LootOverride;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Loot")
	FMetaModifierLootData AltLootOverride;

	// Multiplies the count of each decided item that matches: from sources of the class (any
	// when unset), of the collectible type or the drop group, within the radius of the holder
	// (anywhere when 0 or less).
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Loot")
	TSubclassOf<AActor> LootSubCountMultiplierSourceClass;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Loot")
	ECollectibleType LootSubCountMultiplierType = ECollectibleType::UNKNOWN;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Loot")
	ECollectibleDropGroup LootSubCountMultiplierGroup = ECollectibleDropGroup::UNKNOWN;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Loot")
	float LootSubCountMultiplierRadius = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Loot")
	float LootSubCountMultiplier = 1.f;

	// Factor of the holder's pickup attraction radius; several modifiers add their excess.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Collect")
	float CollectibleSuckRadiusMultiplier = 1.f;

	// Weights the loot of one class in one drop group while the modifier is held:
	// (weight + additive) x multiplicative.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Loot")
	ECollectibleDropGroup LootSpawnWeightGroup = ECollectibleDropGroup::UNKNOWN;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Loot")
	TSubclassOf<AActor> LootSpawnWeightActorClass;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Loot")
	float LootSpawnWeightAdditive = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Loot")
	float LootSpawnWeightMultiplicative = 1.f;

	// Odds of curses and cursed loot. The curse and consume odds combine as multipliers (1 is
	// neutral), the cursed-loot and elite odds as sums (0 is neutral).
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Loot")
	float CurseProbability = 1.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Loot")
	float CursedCurrencyProbability = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Loot")
	float CursedHealthProbability = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Loot")
	float CursedChestProbability = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Loot")
	float EliteEnemyProbability = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Loot")
	float ConsumeConsumableProbability = 1.f;

	// Pockets the holder gains while the modifier is connected.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Pockets")
	int32 IncreasePocketCount = 0;

	// Shop prices in money and in fragments change by these percentages (the holder's sum).
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Shop")
	int32 ShopPriceModifierPercent = 0;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Shop")
	int32 ShopPriceFragmentModifierPercent = 0;
	// The holder may refill an empty shop box, one activation a time.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Shop")
	bool bShopRestockEnabled = false;

	// Applies to the key types listed, to all when the list is empty.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Loot")
	float ConsumeKeyProbability = 1.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Loot")
	TArray<EInventoryKeyType> ConsumeKeyTypes;

	// Seconds added to a currency pickup's life.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Loot")
	float CurrencyAdditionalLifeSpan = 0.f;

	// The modifier types this one can switch off, and the one chosen.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MetaModifier")
	TArray<EMetaModifierType> DisableMetaModifierTypes;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MetaModifier")
	FName SelectedDisabledMetaModifier;

	// Extra lives the modifier still grants; with none, ExtraLifeProbability is the chance that
	// it grants one anyway. The highest priority pays first; a shared one serves only while no
	// other player lives.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ExtraLife")
	int32 ExtraLives = 0;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ExtraLife")
	float ExtraLifeProbability = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ExtraLife")
	int32 ExtraLifePriority = 0;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ExtraLife")
	bool bExtraLifeShared = false;
	// Health the revived character gets back.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ExtraLife")
	float ExtraLifeHealth = 0.f;

	// An extra life at a place (a checkpoint): the character comes back at ExtraLifeTransform.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ExtraLife")
	bool bExtraLifeTransform = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ExtraLife")
	FTransform ExtraLifeTransform = FTransform::Identity;

	// The actor that set the place; gone once its room unloads, while the GUID stays.
	UPROPERTY(Transient, BlueprintReadWrite, Category = "ExtraLife")
	AActor* ExtraLifeActor = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ExtraLife")
	FGuid ExtraLifeGuid;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ExtraLife")
	bool bExtraLifeObjectComponentRequired = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ExtraLife")
	EBiome ExtraLifeBiome = EBiome::NoBiome;

	// A feature the modifier switches off or on for its holder, with the chance that it does.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Feature")
	FName FeatureDisabled;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Feature")
	float FeatureDisabledProbability = 1.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Feature")
	FName FeatureEnabled;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Feature")
	float FeatureEnabledProbability = 1.f;

	// The holder may not fire its weapons.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Weapon")
	bool bNoShooting = false;

	// The holder may not focus-aim, lock on, or take other weapons.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Weapon")
	bool bNoFocusAim = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Weapon")
	bool bNoLockon = false;

	// The holder may not enter the alternate-fire mode.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Weapon")
	bool bBlocksAltFire = false;

	// Seconds added to the alternate fire's cooldown.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Weapon")
	float AltFireCooldownAdditive = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Weapon")
	bool bNoWeaponPickups = false;

	// Absorbs curses: each curse about to be given to the holder is refused and uses up one of
	// this modifier's activations.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Curse")
	bool bRemoveCurses = false;

	// A curse's hold on the skill tree: the node of this code name counts as disabled.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Curse")
	FName DisableSkillNodeCodeName;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Weapon")
	float ImpulseScaleOnWeaponFire = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Weapon")
	float SelfDamageChanceOnFireBullet = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Weapon")
	float SelfDamageAmountOnFireBullet = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Weapon")
	float SelfDamagePercentOnFireBullet = 0.f;

	// Multiplies the holder's fire rate; at or below 1e-4 in size it counts as absent.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Weapon")
	float WeaponFireRateMultiplier = 1.f;

	// Seconds added to reload and cooldown times, only on weapons tagged WeaponCooldownTag when set.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Weapon")
	float WeaponCooldownAdditive = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Weapon")
	FName WeaponCooldownTag;

	// The holder's melee: seconds added to its cooldown, then the cooldown's factor; the reach
	// scales the blade (0 or less counts as absent); the damage factor.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Weapon")
	float MeleeCooldownAdditive = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Weapon")
	float MeleeCooldownMultiplier = 1.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Weapon")
	float MeleeReachMultiplier = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Weapon")
	float MeleeDamageMultiplier = 1.f;

	// Multiplies the damage of bullet damage entries of this damage class (or a subclass).
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Weapon")
	TSubclassOf<UDamageType> BulletDamageTypeMultiplierClass;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Weapon")
	float BulletDamageTypeMultiplier = 1.f;

	// The holder's bullets explode when they die.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Weapon")
	bool BulletsExplodeUponDeath = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Weapon")
	FName BulletsExplodeUponDeathVfx;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Weapon")
	float BulletsExplodeUponDeathRadius = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Weapon")
	float BulletsExplodeUponDeathDamageMultiplier = 1.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Weapon")
	bool bReloadMinigameEnabled = true;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Damage")
	float DamageMultiplier = 1.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Damage")
	float FullHealthDamageMultiplier = 1.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Damage")
	float LowHealthDamageMultiplier = 1.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Damage")
	float PosWeaponModDamageMultiplierWhileCursed = 1.f;

	// Outgoing damage multipliers in force while the holder stands still, is in the air or is
	// locked on; each combines as its offset from 1.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Damage")
	float StandingStillDamageMultiplier = 1.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Damage")
	float MidAirDamageMultiplier = 1.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Damage")
	float LockOnDamageMultiplier = 1.f;

	// Damage added per unit of money carried, up to the maximum; 0: none.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Damage")
	float DamageIncreaseByMoneyMultiplier = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Damage")
	float DamageIncreaseByMoneyMultiplierMaximum = 0.f;

	// Further outgoing multipliers the modifier brings.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Damage")
	TArray<float> ExtraDamageMultipliers;

	// Incoming damage multipliers while the player's clarity is above or below the threshold.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Damage")
	float ClarityThreshold = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Damage")
	float PositiveClarityDamageMultiplier = 1.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Damage")
	float NegativeClarityDamageMultiplier = 1.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Health")
	bool bNoHealing = false;

	// Sanity losses and gains combine as multipliers (1 is neutral); the maximum delta adds.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Sanity")
	float SanityValueMultiplierNeg = 1.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Sanity")
	float SanityValueMultiplierPos = 1.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Sanity")
	float SanityValueMaxDelta = 0.f;

	// Added to the maximum health.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Health")
	float MaxHealthDelta = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Health")
	bool bDieFromNextDamage = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Health")
	bool bAbsorbAllDamage = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Health")
	float HealMultiplier = 1.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Health")
	FMetaModifierValueData ValueMultiplier;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Damage")
	float TargetWeakPointDamageMultiplier = 1.f;

	// Hits on targets at or below this share of their health get DamageTargetLowHealthMultiplier.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Damage")
	float DamageTargetLowHealthPercent = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Damage")
	float DamageTargetLowHealthMultiplier = 1.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Damage")
	EDamageImpactType ReplaceDamageImpactType = EDamageImpactType::None;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Damage")
	EDamageImpactType ReplaceDamageImpactTypeWith = EDamageImpactType::None;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Damage")
	float ReplaceDamageImpactTypeProbability = 0.f;

	// The caller has just made the modifier and nothing has bound its handlers yet: the next
	// binding adds them without searching the owner's events for them first.
	void MarkOwnerEventsUnbound() { bOwnerEventsUnbound = true; }

protected:
	virtual void OnAttached() override { BindOwnerEvents(); }
	virtual void OnDetached() override { UnbindOwnerEvents(); }

private:
	UFUNCTION()
	void HandleCapsuleBeginOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp, int32 OtherBodyIndex, bool bFromSweep,
		const FHitResult& SweepResult);
	UFUNCTION()
	void HandleInventoryItemConsume(UInventory* Inventory, UObject* InventoryItem);
	UFUNCTION()
	void HandleMaxHealthUpgradeConsumed(USimpleAttributeComponent* Attribute);
	UFUNCTION()
	void HandleNoConsumeConsumable(UInventory* Inventory, UConsumableComponent* Consumable);
	UFUNCTION()
	void HandleNoConsumeKey(UInventory* Inventory, EInventoryKeyType Key);
	UFUNCTION()
	void HandleSpawnLoot(ULootSpawnerComponent* LootSpawner, ECollectibleDropGroup LootGroup, AActor* SpawnedActor);
	UFUNCTION()
	void OnPlayerInteract(UObject* InteractingController, UObject* InteractTarget);
	UFUNCTION()
	void OnRep_RemovalCounter() { BroadcastModifierChanged(); }

	// The handlers join the owner's events while the modifier is connected.
	void BindOwnerEvents();
	void UnbindOwnerEvents();
	// Every owner event the handlers may join.
	static void ForEachOwnerEvent(ACorvainCharacter* Owner, const UWorld* World, TFunctionRef<void(FMulticastScriptDelegate&)> Visit);
	// The consume and no-consume handlers' shared body.
	void CountConsumedItem(const UObject* Item, EMetaModifierEventType EventType);
	// The steps of a combination event that change game state, run on the authority only.
	void ApplyCombinationActivation(const FMetaModifierCombinationEvent& Event);
	void ApplyCombinationOwnerEffects(const FMetaModifierCombinationEvent& Event, EMetaModifierType OtherType);
	void ApplyCombinationProperty(const FMetaModifierCombinationEvent& Event);
	void SpawnCombinationModifiers(const FMetaModifierCombinationEvent& Event);
	void ApplyCombinationDamage(const FMetaModifierCombinationEvent& Event, AActor* Target);

	// The low-health mode last heard of; -1 before the first.
	int32 RecordedLowHealthMode = -1;
	// None of the handlers is on the owner's events: set by MarkOwnerEventsUnbound and by
	// UnbindOwnerEventsOfAll, cleared by the next BindOwnerEvents.
	bool bOwnerEventsUnbound = false;
};