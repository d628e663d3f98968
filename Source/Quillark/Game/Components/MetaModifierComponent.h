#pragma once

#include "CoreMinimal.h"
#include "Game/Abilities/CorvainGameplayEffectHandle.h"
#include "Game/Biomes/BiomeTypes.h"
#include "Game/Components/MetaModifierBaseComponent.h"
#include "Game/Components/HealthComponentTypes.h"
#include "Game/Damage/CorvainDamageEnums.h"
#include "Game/Pickups/CollectibleDropGroup.h"
#include "Game/Pickups/CollectibleType.h"
#include "Game/Pickups/InventoryKeyType.h"
#include "Game/Pickups/MetaModifierLootData.h"
#include "Math/NumericLimits.h"
#include "Misc/Guid.h"
#include "Templates/SubclassOf.h"
#include "MetaModifierComponent.generated.h"

class ACollectibleBase;
class AEffectContainer;
class AEnemyBase;
class APawn;
class APlayerCharacter;
class APlayerGun;
class APlayerWeapon;
class ASanityState;
class UActorControllerComponent;
class UMetaModifierContainerComponent;
class UConsumableComponent;
class UCorvainDamageType;
struct FCorvainDamageDescriptor;
struct FCorvainDamageEvent;
class UDamageType;
class UDashAbilityComponent;
class UGameplayEffect;
class UHealthComponent;
class UInventory;
class ULootSpawnerComponent;
class UMetaModifierComponent;
class UPrimitiveComponent;
class USimpleAttributeComponent;
class UWorld;
struct FHitResult;
enum class EEnemyTargetDodgeEventType : uint8;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FMetaModifierCombinationEventSignature, UMetaModifierComponent*, MetaModifier, EMetaModifierEventType, EventType);

/*
 * The meta-modifier content subclasses and the owner component makes: about three hundred
 * reflected numbers in eighteen families, neutral by default (multipliers 1, sums 0), set by
 * content classes and by the definition's spawn arguments. Other subsystems read them over the
 * owner's connected modifiers.
 */
UCLASS(Blueprintable, ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UMetaModifierComponent : public UMetaModifierBaseComponent
{
	GENERATED_BODY()

public:
	UMetaModifierComponent();
	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;
	virtual void OnUnregister() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

	// ---- Virtual slots (the base's order), then the one this class adds

	// The base part, then this class's part: version 8 and 33 fields. Reading is all or nothing:
	// a short or oversize record, a non-finite float or an over-long name leaves every value as
	// it was (logged once a second).
	virtual void SerializeState(FArchive& Ar) override;
	virtual bool CheckOwnerConditions(ACorvainCharacter* Owner, bool bBind) override;
	// The one-time changes of attaching (MetaModifierComponentAttach.cpp): the attach effect, the
	// owner's sanity, the world's gravity; their reversal on detaching.
	// The per-tick effects (MetaModifierComponentTick.cpp): regeneration, drain, sanity and money
	// every second, lifetime, time dilation, landing bounce, parasite growth.
	virtual bool NeedsTick() override;
	virtual void TickModifier(float DeltaSeconds) override;
	virtual void OnOwnerAttached() override;
	virtual void OnOwnerDetached() override;
	// Connecting (MetaModifierComponentConnect.cpp): the standing effects and exactly the owner
	// events the settings need; disconnecting takes all of it back, the one-shot effects aside.
	virtual void DoConnect() override;
	virtual void DoDisconnect() override;
	virtual void PostDisconnect() override;
	virtual void OtherModifiersChanged(UMetaModifierConnectionComponent* ConnectionComp, UMetaModifierBaseComponent* ModifierComp) override;
	virtual void OnRep_UntilRemoved() override;
	// Deals the explosion around Location (the owner by default) where the modifier has
	// authority; elsewhere only shows it. Nothing for no damage or no radius.
	virtual void Explode(const FMetaModifierExplosion& Explosion, const FName* DefaultEffectName, const FVector* Location);

	// The state record's version of this class's part.
	static constexpr int32 ComponentStateVersion = 8;
	// The longest name a state record may carry.
	static constexpr int32 MaxStateNameLength = 1024;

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
	// Runs EventA, then EventB, when its type is EventType, with the target tags Tags.
	void RunEventWithTags(EMetaModifierEventType EventType, const TSet<FName>& Tags, AActor* Target);
	// Runs one combination event's effects when its filters and its roll pass
	// (MetaModifierCombinationEvents.cpp).
	void RunCombinationEvent(const FMetaModifierCombinationEvent& Event, bool bInScope, const TSet<FName>& Tags, AActor* Target, UMetaModifierBaseComponent* Other);
	// Heals the owner when it is not at full health and may be healed; with bSpawnEffect the heal
	// shows HealEffect on it (shared under HealEffectSharedTag), unless a cinematic runs or has
	// just ended.
	void HealOwner(float Amount, bool bSpawnEffect);
	void HealOwnerFully();
	// The names the filters of a combination event with a target match against.
	static void BuildTargetTags(AActor* Target, const FCorvainDamageEvent& DamageEvent, TSet<FName>& OutTags);
	// A slash, strong or not.
	static bool IsMeleeDamage(const FCorvainDamageEvent& DamageEvent);
	// Asks the owner for a child modifier, with authority, while child spawns are allowed and
	// fewer than ChildStackCount of it are connected; the child uses one of this one's activations.
	void SpawnChild(FName CodeName);
	// Changes a player owner's sanity; nothing for a change too small to count.
	void ModifyOwnerSanity(float Delta);
	// Whether the regeneration (the drain) may run now; each keeps its answer, and the regeneration
	// reports a start or stop to the owner's HUD hub.
	bool IsHealthRegenActive();
	bool IsHealthDrainActive();
	// Looks again at an inactive regeneration or drain (on connect, on each hit) and ticks if needed.
	void RefreshRegenDrain();
	// A handler saw a change a condition reads: the modifier attaches again when the answer
	// changed (or when it has no owner). Context names the handler in the debug texts.
	void RecheckOwnerConditions(const char* Context);
	// Fires the bullet event from Actor, the enemy or damage source an owner event concerns:
	// a bullet through the local relay, a damage-shape actor here (MetaModifierBulletEvents.cpp).
	void FireBulletEvent(FMetaModifierBulletEvent& Event, AActor* Actor, const FCorvainDamageEvent& DamageEvent);
	// Strikes the Count nearest live enemies of the owner's room within the chain's radius.
	void ApplyChainDamage(const FMetaModifierChainDamage& Chain, AEnemyBase* ExcludedEnemy);
	// The actor showing the modifier: kept, found among the owner's (shared), or spawned from the
	// pool and attached (MetaModifierComponentVisuals.cpp). Null without a class.
	AActor* GetOrSpawnVisualActor();
	// On the host: chooses the one modifier of Container of a type this one disables that no
	// other disabler took, else Candidate when no one took it (MetaModifierComponentDisabling.cpp).
	void SelectDisabledMetaModifier(UMetaModifierContainerComponent* Container, FName Candidate);
	// Damages the owner on the machine that controls it: here, or through the relay's client call.
	void ApplyDamageToOwner(AActor* Owner, const FCorvainDamageDescriptor& Descriptor);
	// The handlers' plain damage to the cached owner: Amount of the damage class, this modifier the
	// causer, dealt from the authority on the owner's own machine.
	void DamageOwner(float Amount, TSubclassOf<UCorvainDamageType> DamageTypeClass);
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
	// A kill by the owner: the kill counters, the kill bullet event, melee chain damage, then
	// EnemyKill with the killed actor's tags.
	// A hit on the owner: the sacrifice, damage and received-damage counters, the owner-hit bullet
	// event (never for a contact hazard), money lost, the regeneration looked at again, sanity,
	// OwnerDamage, the hitter healed.
	UFUNCTION()
	void OnOwnerDamageTaken(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent);
	// One absorbing modifier of the owner's pays an activation for a hit the health absorbed.
	UFUNCTION()
	void OnDamageAbsorbed(AActor* TargetActor, const FCorvainDamageEvent& DamageEvent);
	// Health the owner paid counts HealthSacrificedUntilRemoved down.
	UFUNCTION()
	void OnOwnerHealthSacrificed(float Amount);
	// A change of the owner's maximum-health upgrades counts MaxHealthUpgradeAmountUntilRemoved down
	// by the whole change (halves up), when its sign is the one asked for (or any).
	UFUNCTION()
	void HandleMaxHealthUpgradeChanged(USimpleAttributeComponent* Attribute, float OldValue);
	// A heal of the owner runs Heal with the tag "Heal<type>".
	UFUNCTION()
	void HandleOwnerHealed(float Amount, EHealType HealType);
	// The money a hit takes: the holding divided by the whole part of 1 / LoseMoneyPercentOnDamage
	// (at least 1), at least 1 and never more than is held; 0 from an empty purse.
	static int32 MoneyLostOnDamage(int32 Money, float LosePercent);
	UFUNCTION()
	void HandleOwnerKilledActor(AActor* Actor, const FCorvainDamageEvent& DamageEvent, bool bCriticalHit);
	// The simultaneous-kills window closes.
	UFUNCTION()
	void SimultaneousKillsTimer();
	// Combat of the owner (MetaModifierComponentHandlers.cpp): a stagger, a hit on an enemy (its
	// bullet event, EnemyDamage, health from the damage), a perfect dodge's blast, the alternate fire.
	UFUNCTION()
	void HandleOwnerStaggeredActor(APlayerCharacter* PlayerCharacter, AActor* StaggeredActor, const FCorvainDamageEvent& DamageEvent);
	UFUNCTION()
	void OnOwnerDamagedEnemy(AEnemyBase* Enemy, const FCorvainDamageEvent& DamageEvent, bool bCriticalHit);
	UFUNCTION()
	void OnOwnerDodgedEnemy(EEnemyTargetDodgeEventType EventType);
	UFUNCTION()
	void HandleAltFireUse(bool bSuccess, float Cooldown);
	UFUNCTION()
	void HandleAltFireReady(bool bActive);
	// Items, keys and weapons (MetaModifierComponentReactions.cpp).
	UFUNCTION()
	void OnOwnerItemCollected(ACollectibleBase* Item, bool bManually);
	UFUNCTION()
	void OnOwnerItemBought(UObject* Dealer, UClass* ItemClass, int32 Price);
	UFUNCTION()
	void OnOwnerKeyUsed(EInventoryKeyType KeyType, int32 Amount);
	UFUNCTION()
	void OnOwningGunUpgraded(APlayerWeapon* Gun);
	// The reload-minigame binding moves from the old main gun to the new one.
	UFUNCTION()
	void HandleMainWeaponChanged(APlayerGun* NewWeapon, APlayerGun* OldWeapon);
	UFUNCTION()
	void HandleMainWeaponReloadMinigameSuccess();
	// Movement, rooms and state (MetaModifierComponentReactions.cpp).
	UFUNCTION()
	void OnOwnerJumped();
	// A hard landing hurts; a fast landing prepares a bounce, the landing that ends it does not.
	UFUNCTION()
	void OnOwnerLanding(const FHitResult& Hit, FVector Velocity, bool bHardLand);
	UFUNCTION()
	void HandleRoomCleared(int32 RoomIndex);
	UFUNCTION()
	void HandleRoomExplored(int32 RoomIndex);
	UFUNCTION()
	void HandleClarityChanged(float Delta, float Total);
	UFUNCTION()
	void HandleAdrenalineReset();

	// Raised when EventA or EventB passes its filters and its roll, before its effects.
	UPROPERTY(BlueprintAssignable, Category = "MetaModifier")
	FMetaModifierCombinationEventSignature OnCombinationEventTriggered;

	// Further outgoing multipliers the modifier brings.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Damage")
	TArray<float> ExtraDamageMultipliers;

	// ---- 1. Outgoing damage multipliers
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Damage")
	float DamageMultiplier = 1.0f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Damage")
	float FullHealthDamageMultiplier = 1.0f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Damage")
	float LowHealthDamageMultiplier = 1.0f;

	// Outgoing damage multipliers in force while the holder stands still, is in the air or is
	// locked on; each combines as its offset from 1.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Damage")
	float StandingStillDamageMultiplier = 1.0f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Damage")
	float MidAirDamageMultiplier = 1.0f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Damage")
	float LockOnDamageMultiplier = 1.0f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Damage")
	float CriticalShotDamageMultiplier = 1.0f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Damage")
	float PosWeaponModDamageMultiplierWhileCursed = 1.0f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Damage")
	float PositiveClarityDamageMultiplier = 1.0f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Damage")
	float NegativeClarityDamageMultiplier = 1.0f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Damage")
	float MeleeDamageMultiplier = 1.0f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Damage")
	float TargetWeakPointDamageMultiplier = 1.0f;

	// Incoming damage multipliers while the player's clarity is above or below the threshold.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Damage")
	float ClarityThreshold = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Damage")
	float DamageToHealthConversionMultiplier = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Damage")
	float DamageTargetLowHealthMultiplier = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Damage")
	float BulletDamageTypeMultiplier = 0.f;

	// Hits on targets at or below this share of their health get DamageTargetLowHealthMultiplier.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Damage")
	float DamageTargetLowHealthPercent = -1.0f;

	// Multiplies the damage of bullet damage entries of this damage class (or a subclass).
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Damage")
	TSubclassOf<UDamageType> BulletDamageTypeMultiplierClass;

	// Damage added per unit of money carried, up to the maximum; 0: none.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Damage")
	float DamageIncreaseByMoneyMultiplier = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Damage")
	float DamageIncreaseByMoneyMultiplierMaximum = 5.0f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Damage")
	FMetaModifierValueData ValueMultiplier;
	UPROPERTY()
	float CriticalHitDamageMultiplierLifeTime = 0.f;

	// ---- 2. Received damage, healing and health

	// Added to the maximum health.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Health")
	float MaxHealthDelta = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Health")
	float HealMultiplier = 1.0f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Health")
	float HealthWhenRemoved = 0.f;

	// Seconds added to the invulnerability after a hit.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Health")
	float DamageInvulnerabilityTimeDelta = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Health")
	float CriticalHitReceiveDamage = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Health")
	float CriticalHitGainHealth = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Health")
	float OwnerHitInstigatorHealAmount = 0.f;

	// Added to the maximum health each full set of maximum-health upgrades gives the owner.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Health")
	float MaxHealthUpgradeIncreaseAmount = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Health")
	float SelfDamageChanceOnFireBullet = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Health")
	float SelfDamageAmountOnFireBullet = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Health")
	float SelfDamagePercentOnFireBullet = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Health")
	float DamageOnHardLanding = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Health")
	float DamageOnManualCollecting = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Health")
	float DamageOnKeyUse = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Health")
	int32 DamageReceivedModifierPercent = 0;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Health")
	bool bInvincibility = false;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Health")
	bool bNoHealing = false;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Health")
	bool bDamageOnHealthCollecting = false;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Health")
	bool bDieFromNextDamage = false;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Health")
	bool bAbsorbAllDamage = false;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Health")
	bool bFullHealthOnUpgrade = false;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Health")
	bool bFullHealthOnKeyUse = false;

	// Unlocking a door heals the owner fully, using the modifier once.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Health")
	bool bFullHealthOnDoorUnlock = false;
	UPROPERTY(Transient)
	bool bAbsorbAllDamageHandled = false;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Health")
	EDamageImpactType ReplaceDamageImpactType = EDamageImpactType::None;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Health")
	EDamageImpactType ReplaceDamageImpactTypeWith = EDamageImpactType::None;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Health")
	float ReplaceDamageImpactTypeProbability = 0.f;

	// ---- 3. Health regeneration and drain
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Regeneration")
	float HealthRegenPerSecond = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Regeneration")
	float HealthRegenBeginThreshold = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Regeneration")
	float HealthRegenEndThreshold = 1.0f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Regeneration")
	bool bHealthRegenOnlyActiveWhenIdle = false;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Regeneration")
	bool bHealthRegenOnlyActiveWhenNotShooting = false;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Regeneration")
	bool bHealthRegenOnlyActiveWhenInAir = false;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Regeneration")
	float HealthDrainPerSecond = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Regeneration")
	float HealthDrainBeginThreshold = 1.0f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Regeneration")
	float HealthDrainEndThreshold = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Regeneration")
	bool bHealthDrainOnlyActiveWhenMoving = false;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Regeneration")
	bool bHealthDrainOnlyActiveWhenShooting = false;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Regeneration")
	bool bHealthDrainOnlyActiveWhenOnGround = false;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Regeneration")
	TSubclassOf<AEffectContainer> HealEffect;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Regeneration")
	FName HealEffectSharedTag;
	UPROPERTY()
	bool bHealthRegenActive = false;
	UPROPERTY()
	bool bHealthDrainActive = false;

	// ---- 4. Ability switches
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Abilities")
	bool bNoLockon = false;

	// The holder may not focus-aim, lock on, or take other weapons.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Abilities")
	bool bNoFocusAim = false;

	// The holder may not fire its weapons.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Abilities")
	bool bNoShooting = false;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Abilities")
	bool bNoStartingWeapon = false;

	// Absorbs curses: each curse about to be given to the holder is refused and uses up one of
	// this modifier's activations.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Abilities")
	bool bRemoveCurses = false;

	// The holder may jump a second time in the air.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Abilities")
	bool bEnableDoubleJump = false;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Abilities")
	bool bShowAllMapPOIs = false;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Abilities")
	bool bNoWeaponPickups = false;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Abilities")
	bool bDisableNegativeWeaponMods = false;

	// The holder may not enter the alternate-fire mode.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Abilities")
	bool bBlocksAltFire = false;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Abilities")
	bool bCriticalHitEnabled = true;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Abilities")
	bool bReloadMinigameEnabled = true;

	// The holder may refill an empty shop box, one activation a time.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Abilities")
	bool bShopRestockEnabled = false;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Abilities")
	bool bDisableWeaponTrait = false;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Abilities")
	bool bDisableSkillNode = false;

	// Pickups of this class (or a subclass) its holder may not collect.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Abilities")
	TSubclassOf<AActor> DisableCollectClass;

	// A curse's hold on the skill tree: the node of this code name counts as disabled.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Abilities")
	FName DisableSkillNodeCodeName;
	UPROPERTY(Transient, Instanced)
	UMetaModifierComponent* DisabledSkillNodeComponent = nullptr;

	// ---- 5. Movement and time
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Movement")
	float DashCooldownDelta = 0.f;

	// Factor of each dash cooldown; 1 is neutral, several modifiers add their excess.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Movement")
	float DashCooldownMultiplier = 1.0f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Movement")
	float MovementSpeedMultiplier = 1.0f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Movement")
	float SprintSpeedMultiplier = 1.0f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Movement")
	float MovementAccelerationMultiplier = 1.0f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Movement")
	float MovementDecelerationMultiplier = 1.0f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Movement")
	float GravityModifier = 1.0f;

	// A landing bounces back by this share of its speed; any value but 1 makes no landing hard.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Movement")
	float LandingBounceFactor = 1.0f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Movement")
	float LandingBounceMinimumVelocity = 1.0f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Movement")
	float WorldTimeDilation = 1.0f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Movement")
	float WorldTimeDilationWhenMoving = 1.0f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Movement")
	float ImpulseScaleOnWeaponFire = 0.f;
	UPROPERTY()
	float JumpStartVelocity = 0.f;

	// ---- 6. Weapons, melee and alt fire

	// Seconds added to reload and cooldown times, only on weapons tagged WeaponCooldownTag when set.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Weapon")
	float WeaponCooldownAdditive = 0.f;

	// The holder's melee: seconds added to its cooldown, then the cooldown's factor; the reach
	// scales the blade (0 or less counts as absent); the damage factor.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Weapon")
	float MeleeCooldownAdditive = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Weapon")
	float MeleeCooldownMultiplier = 1.0f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Weapon")
	float MeleeReachMultiplier = 0.f;

	// Multiplies the holder's fire rate; at or below 1e-4 in size it counts as absent.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Weapon")
	float WeaponFireRateMultiplier = 0.f;

	// Seconds added to the alternate fire's cooldown.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Weapon")
	float AltFireCooldownAdditive = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Weapon")
	float AltFireCooldownOneOffAdjustment = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Weapon")
	FName WeaponCooldownTag;

	// The holder's bullets explode when they die.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Weapon")
	bool BulletsExplodeUponDeath = false;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Weapon")
	float BulletsExplodeUponDeathRadius = 500.0f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Weapon")
	float BulletsExplodeUponDeathDamageMultiplier = 10.0f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Weapon")
	FName BulletsExplodeUponDeathVfx = FName(TEXT("Explosions.SimpleExplosion.SimpleExplosionSpawner"));

	// ---- 7. Extra life
	UPROPERTY(Replicated, EditAnywhere, BlueprintReadOnly, Category = "ExtraLife")
	float ExtraLifeProbability = 0.f;

	// Extra lives the modifier still grants; with none, ExtraLifeProbability is the chance that
	// it grants one anyway. The highest priority pays first; a shared one serves only while no
	// other player lives.
	UPROPERTY(Replicated, EditAnywhere, BlueprintReadOnly, Category = "ExtraLife")
	int32 ExtraLives = 0;

	// Health the revived character gets back.
	UPROPERTY(Replicated, EditAnywhere, BlueprintReadOnly, Category = "ExtraLife")
	float ExtraLifeHealth = 0.f;

	// An extra life at a place (a checkpoint): the character comes back at ExtraLifeTransform.
	UPROPERTY(Replicated, EditAnywhere, BlueprintReadOnly, Category = "ExtraLife")
	bool bExtraLifeTransform = false;
	UPROPERTY(Replicated, EditAnywhere, BlueprintReadOnly, Category = "ExtraLife")
	FTransform ExtraLifeTransform = FTransform::Identity;
	UPROPERTY(Replicated, EditAnywhere, BlueprintReadOnly, Category = "ExtraLife")
	EBiome ExtraLifeBiome = EBiome::NoBiome;

	// The actor that set the place; gone once its room unloads, while the GUID stays.
	UPROPERTY(Replicated, Transient, EditAnywhere, BlueprintReadOnly, Category = "ExtraLife")
	AActor* ExtraLifeActor = nullptr;
	UPROPERTY(Replicated, EditAnywhere, BlueprintReadOnly, Category = "ExtraLife")
	FGuid ExtraLifeGuid;
	UPROPERTY(Replicated, EditAnywhere, BlueprintReadOnly, Category = "ExtraLife")
	int32 ExtraLifePriority = 0;
	UPROPERTY(Replicated, EditAnywhere, BlueprintReadOnly, Category = "ExtraLife")
	bool bExtraLifeObjectComponentRequired = false;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "ExtraLife")
	bool bExtraLifeShared = false;

	// ---- 8. Sanity
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Sanity")
	float ModifySanity = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Sanity")
	float ModifySanityOneShot = 0.f;

	// Sanity losses and gains combine as multipliers (1 is neutral); the maximum delta adds.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Sanity")
	float SanityValueMultiplierNeg = 1.0f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Sanity")
	float SanityValueMultiplierPos = 1.0f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Sanity")
	float SanityValueMinDelta = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Sanity")
	float SanityValueMaxDelta = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Sanity")
	float SanityModifiedPerCoinCollected = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Sanity")
	float SanityValueDeltaPerSecond = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Sanity")
	float KillComboModifySanity = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Sanity")
	float MainWeaponUpgradeModifySanity = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Sanity")
	float KillEliteModifySanity = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Sanity")
	float KillBossModifySanity = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Sanity")
	float HealthDeltaModifySanity = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Sanity")
	float HealthDeltaMin = -1.0f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Sanity")
	float HealthDeltaMax = -1.0f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Sanity")
	float ModifySanityWhenDetached = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Sanity")
	float DamageReceivedModifySanity = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Sanity")
	float ActiveReloadModifySanity = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Sanity")
	float CriticalHitModifySanity = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Sanity")
	float PerfectDodgeModifySanity = 0.f;

	// Each maximum-health upgrade the owner takes changes its maximum sanity by this much.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Sanity")
	float MaxHealthUpgradeModifyMaxSanity = 0.f;

	// ---- 9. Proficiency
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Proficiency")
	int32 ModifyProficiency = 0;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Proficiency")
	bool bResetProficiencyOnMainGunUpgrade = false;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Proficiency")
	float ProficiencyMultiplicativePos = 1.0f;

	// The holder's proficiency points: halted, or gains and losses scaled (1 is neutral, several
	// modifiers add their excess) and added to.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Proficiency")
	bool bProficiencyGainHalted = false;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Proficiency")
	int32 ProficiencyAdditivePos = 0;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Proficiency")
	float ProficiencyMultiplicativeNeg = 1.0f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Proficiency")
	int32 ProficiencyAdditiveNeg = 0;

	// ---- 10. Adrenaline
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Adrenaline")
	int32 AdrenalineRequiredLevel = -1;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Adrenaline")
	FName AdrenalineChildModToSpawnOnEachAdrenalineLevelGain;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Adrenaline")
	FName AdrenalineChildModToSpawnOnAdrenalineLevelReset;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Adrenaline")
	int32 HitsRequiredToDrainAdrenaline = 0;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Adrenaline")
	int32 AddAdrenalineEnemyKillsRequired = 0;

	// ---- 11. Owner conditions
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Conditions")
	float MinAcceptableHealthPercentage = -1.0f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Conditions")
	float MaxAcceptableHealthPercentage = -1.0f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Conditions")
	int32 RequiresUpgrades = -1;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Conditions")
	int32 RequiresParasites = -1;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Conditions")
	int32 RequiresImpossibleFragments = 0;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Conditions")
	int32 MinAcceptableMoney = 0;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Conditions")
	int32 MaxAcceptableMoney = 0;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Conditions")
	int32 MinAcceptableCurseCount = 0;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Conditions")
	int32 MaxAcceptableCurseCount = 0;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Conditions")
	int32 LowHealthStateRequired = -1;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Conditions")
	float MinAcceptableSanityPercent = TNumericLimits<float>::Lowest();
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Conditions")
	float MaxAcceptableSanityPercent = TNumericLimits<float>::Lowest();

	// ---- 12. Chances other subsystems query

	// Odds of curses and cursed loot. The curse and consume odds combine as multipliers (1 is
	// neutral), the cursed-loot and elite odds as sums (0 is neutral).
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Chances")
	float CurseProbability = 1.0f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Chances")
	float CursedCurrencyProbability = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Chances")
	float CursedHealthProbability = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Chances")
	float CursedChestProbability = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Chances")
	float PsychoticEpisodeProbability = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Chances")
	float EliteEnemyProbability = 0.f;

	// Applies to the key types listed, to all when the list is empty.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Chances")
	float ConsumeKeyProbability = 1.0f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Chances")
	float ConsumeConsumableProbability = 1.0f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Chances")
	float FeatureEnabledProbability = 1.0f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Chances")
	float FeatureDisabledProbability = 1.0f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Chances")
	float NextShopClosedChance = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Chances")
	TArray<EInventoryKeyType> ConsumeKeyTypes;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Chances")
	FName FeatureEnabled;

	// A feature the modifier switches off or on for its holder, with the chance that it does.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Chances")
	FName FeatureDisabled;

	// ---- 13. Economy and loot
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Loot")
	float ItemDropRateModifier = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Loot")
	float EnemyAltDropGroupChanceModifier = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Loot")
	float EnemyKillCoinDropMultiplier = 1.0f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Loot")
	float LootSubCountMultiplierRadius = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Loot")
	float LootSubCountMultiplier = 1.0f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Loot")
	float LoseMoneyPercentOnDamage = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Loot")
	float MoneyDrainPerSecond = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Loot")
	float HealthRegainedByMoneyCollected = 0.f;

	// Seconds added to a currency pickup's life.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Loot")
	float CurrencyAdditionalLifeSpan = 0.f;

	// Factor of the holder's pickup attraction radius; several modifiers add their excess.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Loot")
	float CollectibleSuckRadiusMultiplier = 1.0f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Loot")
	float LootSpawnWeightAdditive = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Loot")
	float LootSpawnWeightMultiplicative = 1.0f;

	// Shop prices in money and in fragments change by these percentages (the holder's sum).
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Loot")
	int32 ShopPriceModifierPercent = 0;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Loot")
	int32 ShopPriceFragmentModifierPercent = 0;

	// Pockets the holder gains while the modifier is connected.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Loot")
	int32 IncreasePocketCount = 0;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Loot")
	int32 ArtefactSlotCount = 1;

	// A drop of its group becomes another (the first accepting modifier wins); AltLootOverride
	// applies once the alternative group has come.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Loot")
	FMetaModifierLootData LootOverride;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Loot")
	FMetaModifierLootData AltLootOverride;

	// Multiplies the count of each decided item that matches: from sources of the class (any
	// when unset), of the collectible type or the drop group, within the radius of the holder
	// (anywhere when 0 or less).
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Loot")
	TSubclassOf<AActor> LootSubCountMultiplierSourceClass;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Loot")
	ECollectibleType LootSubCountMultiplierType = ECollectibleType::UNKNOWN;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Loot")
	ECollectibleDropGroup LootSubCountMultiplierGroup = ECollectibleDropGroup::UNKNOWN;

	// Weights the loot of one class in one drop group while the modifier is held:
	// (weight + additive) x multiplicative.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Loot")
	ECollectibleDropGroup LootSpawnWeightGroup = ECollectibleDropGroup::UNKNOWN;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Loot")
	TSubclassOf<AActor> LootSpawnWeightActorClass;

	// Loot of LootSpawnWeightGroup (and LootSpawnWeightActorClass) spawning uses the modifier once.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Loot")
	bool bActivateOnSpawnWeigtedLoot = false;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Loot")
	TSubclassOf<ACollectibleBase> SpawnOnItemCollectClass;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Loot")
	FName SpawnOnItemCollectChildName;

	// ---- 14. Enemies
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemies")
	int32 EnemyMovementSpeedModifierPercent = 0;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemies")
	float EnemyAggressionModifierPercent = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemies")
	bool bEnemiesSplitOnDeath = false;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemies")
	int32 MaxEnemySplitRecursion = 0;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemies")
	TSubclassOf<AActor> EnemyKillSpawnActor;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemies")
	float EnemyKillSpawnActorLifeSpan = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemies")
	bool bEnemyKillSpawnActorOnGround = false;

	// A dash into an enemy deals this much damage (0: none), of the type, with the effect.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemies")
	float DashEnemyCollisionCauseDamage = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemies")
	TSubclassOf<UCorvainDamageType> DashEnemyCollisionCauseDamageTypeClass;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemies")
	TSubclassOf<AEffectContainer> DashEnemyCollisionCauseDamageEffect;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemies")
	float CriticalHitEnemyExplosionDamage = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemies")
	float CriticalHitEnemyExplosionRadius = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemies")
	float PerfectDodgeExplosionDamage = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemies")
	float PerfectDodgeExplosionRadius = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemies")
	FName PerfectDodgeExplosionEffectName;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemies")
	float SimultaneousKillsInterval = 0.25f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemies")
	int32 SimultaneousKillsRequiredCount = 0;

	// ---- 15. Removal counters: 0 is not in use; the host counts them down
	UPROPERTY(ReplicatedUsing = OnRep_UntilRemoved, EditAnywhere, BlueprintReadOnly, Category = "Removal")
	int32 BossKillsUntilRemoved = 0;
	UPROPERTY(ReplicatedUsing = OnRep_UntilRemoved, EditAnywhere, BlueprintReadOnly, Category = "Removal")
	int32 ActiveReloadsUntilRemoved = 0;
	UPROPERTY(ReplicatedUsing = OnRep_UntilRemoved, EditAnywhere, BlueprintReadOnly, Category = "Removal")
	int32 DamageCountUntilRemoved = 0;
	UPROPERTY(ReplicatedUsing = OnRep_UntilRemoved, EditAnywhere, BlueprintReadOnly, Category = "Removal")
	int32 BoughtItemsUntilRemoved = 0;

	// Door keys the modifier spared count it down.
	UPROPERTY(ReplicatedUsing = OnRep_UntilRemoved, EditAnywhere, BlueprintReadOnly, Category = "Removal")
	int32 KeysUsedUntilRemoved = 0;
	UPROPERTY(ReplicatedUsing = OnRep_UntilRemoved, EditAnywhere, BlueprintReadOnly, Category = "Removal")
	int32 KeysCollectedUntilRemoved = 0;
	UPROPERTY(ReplicatedUsing = OnRep_UntilRemoved, EditAnywhere, BlueprintReadOnly, Category = "Removal")
	int32 KillsUntilRemoved = 0;
	UPROPERTY(ReplicatedUsing = OnRep_UntilRemoved, EditAnywhere, BlueprintReadOnly, Category = "Removal")
	int32 ItemsCollectedUntilRemoved = 0;
	UPROPERTY(ReplicatedUsing = OnRep_UntilRemoved, EditAnywhere, BlueprintReadOnly, Category = "Removal")
	int32 CriticalHitsUntilRemoved = 0;
	UPROPERTY(ReplicatedUsing = OnRep_UntilRemoved, EditAnywhere, BlueprintReadOnly, Category = "Removal")
	int32 GunUpgradesUntilRemoved = 0;
	UPROPERTY(ReplicatedUsing = OnRep_UntilRemoved, EditAnywhere, BlueprintReadOnly, Category = "Removal")
	int32 ModsCollectedUntilRemoved = 0;
	UPROPERTY(ReplicatedUsing = OnRep_UntilRemoved, EditAnywhere, BlueprintReadOnly, Category = "Removal")
	int32 MaxHealthUpgradeAmountUntilRemoved = 0;
	UPROPERTY(ReplicatedUsing = OnRep_UntilRemoved, EditAnywhere, BlueprintReadOnly, Category = "Removal")
	int32 ConsumeItemsUntilRemoved = 0;

	// The owner's interactions with InteractsUntilRemovedClass count it down.
	UPROPERTY(ReplicatedUsing = OnRep_UntilRemoved, EditAnywhere, BlueprintReadOnly, Category = "Removal")
	int32 InteractsUntilRemoved = 0;
	UPROPERTY(ReplicatedUsing = OnRep_UntilRemoved, EditAnywhere, BlueprintReadOnly, Category = "Removal")
	int32 PerfectDodgesUntilRemoved = 0;
	UPROPERTY(ReplicatedUsing = OnRep_UntilRemoved, EditAnywhere, BlueprintReadOnly, Category = "Removal")
	int32 SimultaneousKillsUntilRemoved = 0;

	// Firings of an event that uses activations before the modifier goes; 0 is no limit.
	UPROPERTY(ReplicatedUsing = OnRep_UntilRemoved, EditAnywhere, BlueprintReadOnly, Category = "Removal")
	int32 EventAActivationsUntilRemoved = 0;
	UPROPERTY(ReplicatedUsing = OnRep_UntilRemoved, EditAnywhere, BlueprintReadOnly, Category = "Removal")
	int32 EventBActivationsUntilRemoved = 0;
	UPROPERTY(ReplicatedUsing = OnRep_UntilRemoved, EditAnywhere, BlueprintReadOnly, Category = "Removal")
	float DamageReceivedUntilRemoved = 0.f;
	UPROPERTY(ReplicatedUsing = OnRep_UntilRemoved, EditAnywhere, BlueprintReadOnly, Category = "Removal")
	float HealthSacrificedUntilRemoved = 0.f;
	UPROPERTY(ReplicatedUsing = OnRep_UntilRemoved, EditAnywhere, BlueprintReadOnly, Category = "Removal")
	float SanityGainedUntilRemoved = 0.f;
	UPROPERTY(ReplicatedUsing = OnRep_UntilRemoved, EditAnywhere, BlueprintReadOnly, Category = "Removal")
	float ClarityUntilRemoved = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Removal")
	EInventoryKeyType KeysCollectedUntilRemovedKeyType = EInventoryKeyType::UNKNOWN;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Removal")
	TSubclassOf<ACollectibleBase> ItemsCollectedUntilRemovedClass;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Removal")
	TArray<TSubclassOf<ACollectibleBase>> ItemsCollectedExcludedClasses;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Removal")
	TArray<ECollectibleType> ItemsCollectedExcludedTypes;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Removal")
	TArray<EMetaModifierType> ModsCollectedUntilRemovedTypes;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Removal")
	int32 MaxHealthUpgradeAmountSign = 0;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Removal")
	int32 MaxHealthUpgradeAdd = 0;

	// Consumables of this class (any without one) count down ConsumeItemsUntilRemoved.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Removal")
	TSubclassOf<AActor> ConsumeItemClass;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Removal")
	TSubclassOf<AActor> InteractsUntilRemovedClass;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Removal")
	bool bClarityUntilRemovedGainMode = true;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Removal")
	float ModifierLifetime = 0.f;

	// ---- 16. Triggers and spawned effects
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Events")
	FMetaModifierCombinationEvent EventA;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Events")
	FMetaModifierCombinationEvent EventB;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Events")
	FMetaModifierBulletEvent EnemyKillBulletEvent;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Events")
	FMetaModifierBulletEvent EnemyHitBulletEvent;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Events")
	FMetaModifierBulletEvent OwnerHitBulletEvent;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Events")
	FMetaModifierChainDamage ActiveReloadChainDamage;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Events")
	FMetaModifierChainDamage MeleeKillChainDamage;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Events")
	float ActiveReloadReceiveDamage = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Events")
	FName ActiveReloadChildName;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Events")
	FName PerfectDodgeChildName;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Events")
	FName ChildMetaModToSpawn;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Events")
	int32 ChildStackCount = 0;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Events")
	FName ExplosionEffectName = FName(TEXT("Generic.DamageArea.CircleFF"));
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Events")
	TSubclassOf<AEffectContainer> AttachEffectContainerClass;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Events")
	TSubclassOf<AEffectContainer> DetachEffectContainerClass;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Events")
	TArray<TSubclassOf<UGameplayEffect>> GameplayEffects;
	UPROPERTY(Transient)
	FCorvainGameplayEffectHandle AppliedGameplayEffects;

	// ---- 17. Effects on other modifiers

	// The modifier types this one can switch off, and the one chosen.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "OtherModifiers")
	TArray<EMetaModifierType> DisableMetaModifierTypes;
	// Not transient: the weapons' carried-over streams of whole values hold it, and a stream
	// member that no longer reads would fail the whole stream.
	UPROPERTY(ReplicatedUsing = OnRep_SelectedDisabledMetaModifier)
	FName SelectedDisabledMetaModifier;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "OtherModifiers")
	FName CurseEffectTypeOverride;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "OtherModifiers")
	FName CurseConditionTypeOverride;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "OtherModifiers")
	FName CurseConditionWidgetName;
	UPROPERTY(BlueprintReadWrite, Category = "OtherModifiers")
	int32 CurseConditionOriginalValue = -1;
	UPROPERTY(Transient)
	bool bCurseApplied = false;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "OtherModifiers")
	bool bComboModSwitchOnConnect = true;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "OtherModifiers")
	bool bComboModSwitchOnDisconnect = true;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "OtherModifiers")
	bool bComboModSwitchOnSpawn = true;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "OtherModifiers")
	EMetaModifierType ComboModSwitchType = EMetaModifierType::None;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "OtherModifiers")
	FName ComboModSwitchSrcType1;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "OtherModifiers")
	FName ComboModSwitchSrcType2;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "OtherModifiers")
	FName ComboModSwitchDstType1;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "OtherModifiers")
	FName ComboModSwitchDstType2;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "OtherModifiers")
	int32 SkillNodeEquipCost = 0;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "OtherModifiers")
	int32 SkillNodeSuperCost = 0;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "OtherModifiers")
	FName SkillNodeSuperId;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "OtherModifiers")
	FName SkillNodeCurseId;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "OtherModifiers")
	bool bStackableTemporaryBuff = false;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "OtherModifiers")
	float ModifyClarityCost = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "OtherModifiers")
	bool bModifyClarityCostAdditiveMode = true;

	// ---- 18. Visuals
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Visuals")
	FName VisualSocketName;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Visuals")
	FName Visual2SocketName;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Visuals")
	float VisualScale = 1.0f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Visuals")
	float Visual2Scale = 1.0f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Visuals")
	FString StaticMeshName;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Visuals")
	FString StaticMesh2Name;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Visuals")
	TSubclassOf<AActor> VisualActorClass;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Visuals")
	bool bVisualActorShared = false;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Visuals")
	FName VisualActorSocketName;
	UPROPERTY(Transient)
	AActor* VisualActor = nullptr;
	UPROPERTY(Replicated, EditAnywhere, BlueprintReadOnly, Category = "Visuals")
	FName VisualActorDynamicPlacement;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Visuals")
	int32 ParasiteState = 0;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Visuals")
	float ParasitePhase = 0.f;

	// ---- Internal state of the owner-event handlers and the per-tick update

	// World time dilation this modifier has applied.
	float AppliedTimeDilation = 1.f;
	// Handle of the pushed time dilation; -1 for none.
	int32 TimeDilationHandle = -1;
	// World gravity before any modifier changed it: the base every attached gravity modifier's
	// GravityModifier multiplies.
	float SavedWorldGravityZ = 0.f;
	// GravityModifier is in the world's gravity.
	bool bGravityApplied = false;
	// The sanity change of ModifySanity the last attach made and no disconnect took back yet.
	float AppliedModifySanity = 0.f;
	// Remaining delay of a pending landing bounce, seconds.
	float LandingBounceTimer = 0.f;
	// Money drained but not yet taken.
	float MoneyDrainAccumulator = 0.f;
	// Regeneration and drain due to a health of whole points but short of a point yet.
	float RegenCarry = 0.f;
	float DrainCarry = 0.f;
	// The owner's health at the last health change.
	float LastOwnerHealth = -1.f;
	bool bLastOwnerFullHealth = false;
	// The owner's last low-health mode; -1 until the first change.
	int32 CurrentLowHealthMode = -1;
	FTimerHandle SimultaneousKillsTimerHandle;
	int32 SimultaneousKillCount = 0;
	// World time at which the open simultaneous-kills window closes.
	float SimultaneousKillsWindowEnd = 0.f;

	// The caller has just made the modifier and nothing has bound its handlers yet: the next
	// binding adds them without searching the owner's events for them first.
	void MarkOwnerEventsUnbound() { bOwnerEventsUnbound = true; }

private:
	UFUNCTION()
	void OnRep_SelectedDisabledMetaModifier();
	// Handlers the conditions bind for their re-checks, which also react to the change
	// (MetaModifierComponentReactions.cpp; the health change's in MetaModifierComponentConditions.cpp).
	UFUNCTION()
	void OnOwnerKeyAmountChanged(EInventoryKeyType KeyType, int32 Amount, int32 Delta);
	UFUNCTION()
	void OnOwnerGunUpgraded(APlayerWeapon* Gun);
	UFUNCTION()
	void HandleOwnerHealthChanged(UHealthComponent* HealthComponent);
	UFUNCTION()
	void OnOwnerSanityChanged(float DeltaSanity, float SanityPercent, bool bSanityStateChanged, const ASanityState* NewSanityState);
	UFUNCTION()
	void HandleOwnerAdrenalineLevelUpdated(int32 OldLevel, int32 NewLevel);
	UFUNCTION()
	void HandleActorControllerStateChanged(UActorControllerComponent* ActorControllerComp);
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

	// EventA's or EventB's type is EventType.
	bool HasEventOfType(EMetaModifierEventType EventType) const;
	// The connect's steps by the owner part they touch (MetaModifierComponentConnect.cpp); bFresh:
	// nothing of this modifier is on the owner's events, so binding need not look for it.
	void ConnectHealth(ACorvainCharacter& Owner, bool bFresh);
	void ConnectRooms(bool bFresh);
	void ConnectPlayer(APlayerCharacter& Player, bool bFresh);
	void ConnectPlayerInventory(APlayerCharacter& Player, bool bFresh);
	void ConnectPlayerEvents(APlayerCharacter& Player, bool bFresh);
	void ConnectPlayerAbilities(APlayerCharacter& Player, bool bFresh);
	void ConnectWorld(bool bFresh);
	void CloseNextShop();
	void RemoveCurses(APlayerCharacter& Player);
	void DisableSkillNode();
	void DisconnectPlayer(APlayerCharacter& Player);
	void DealHealthWhenRemoved();
	// Takes every handler of this modifier off the owner's events.
	void UnbindOwnerEvents();
	// The reactions' parts (MetaModifierComponentReactions.cpp).
	void HealOwnerWithAuthority(float Amount);
	// The item is this modifier's own: its class or its artefact bears the code name.
	bool IsOwnItem(const ACollectibleBase& Item) const;
	void DamageOnCollecting();
	void CountCollectedItem(const FMetaModifierActivationScope& Scope, ACollectibleBase* Item);
	void OnOwnerMoneyChanged(int32 Amount, int32 Delta);
	void PrepareLandingBounce();
	// The kill's parts (MetaModifierComponentHandlers.cpp).
	void CountSimultaneousKill(const FMetaModifierActivationScope& Scope);
	void SplitEnemy(AEnemyBase& Enemy);
	void SpawnAtKill(AEnemyBase& Enemy);
	// The consume and no-consume handlers' shared body.
	void CountConsumedItem(const UObject* Item, EMetaModifierEventType EventType);
	// The steps of a combination event that change game state, run on the authority only.
	void ApplyCombinationActivation(const FMetaModifierCombinationEvent& Event);
	void ApplyCombinationOwnerEffects(const FMetaModifierCombinationEvent& Event, EMetaModifierType OtherType);
	void ApplyCombinationProperty(const FMetaModifierCombinationEvent& Event);
	void SpawnCombinationModifiers(const FMetaModifierCombinationEvent& Event);
	void SpawnCombinationChild(const FMetaModifierCombinationEvent& Event, EMetaModifierType OtherType);
	void ApplyCombinationDamage(const FMetaModifierCombinationEvent& Event, AActor* Target);
	// The owner conditions' checks, each binding what can change its answer.
	bool IsDisabledByAnother(APlayerCharacter& Player);
	bool CheckParasiteCondition(APlayerCharacter& Player, bool bBind);
	bool CheckInventoryConditions(APlayerCharacter& Player, bool bBind);
	bool CheckUpgradeCondition(APlayerCharacter& Player, bool bBind);
	bool CheckHealthConditions(APlayerCharacter& Player, bool bBind);
	bool CheckSanityCondition(APlayerCharacter& Player, bool bBind);
	bool CheckNegativeWeaponModCondition(APlayerCharacter& Player, bool bBind);
	bool CheckAdrenalineCondition(APlayerCharacter& Player, bool bBind);
	// The gun whose upgrades the upgrade condition counts: the modifier's own, else its holder's.
	APlayerWeapon* FindConditionWeapon() const;
	// The bullet event's chance for an attempt at Now, advancing its boost window.
	static float AdvanceBulletEventProbability(FMetaModifierBulletEvent& Event, float Now);
	FVector BulletEventAim(const FMetaModifierBulletEvent& Event, const AActor& Actor, const FCorvainDamageEvent& DamageEvent) const;
	void SpawnBulletEventShapeActor(const FMetaModifierBulletEvent& Event, UWorld& World, const FVector& Origin, const FVector& Aim, APawn* Instigator);
	void StrikeChainTarget(const FMetaModifierChainDamage& Chain, const FVector& Origin, AEnemyBase& Enemy, const FCorvainDamageDescriptor& Descriptor);
	void AttachSpawnedVisualActor();
	// End of play: an own actor goes (or decides), a shared one is let go.
	void ReleaseVisualActor();
	void SendVisualActorAttach(bool bAttach);
	// A choice already made: the chosen modifier, connected, attaches again to find itself off.
	void ReattachChosenModifier(FName Candidate);
	void TakeMoneyOnDamage();
	void TickHealthAndSanity(float DeltaSeconds);
	void TickMoneyDrain(float DeltaSeconds, const APlayerCharacter& Player);
	void TickTimeDilation();
	void TickLandingBounce(float DeltaSeconds);
	void TickParasiteGrowth(float DeltaSeconds);
	// Puts GravityModifier into the world's gravity, or takes it out.
	void ApplyGravity();
	void RestoreGravity();

	// None of the handlers is on the owner's events: set by MarkOwnerEventsUnbound and by
	// UnbindOwnerEventsOfAll, cleared by the next connect or condition binding.
	bool bOwnerEventsUnbound = false;
	// A check is running: a handler it calls does not re-check (the running check's answer is
	// the one the attach stores).
	bool bCheckingOwnerConditions = false;
};
