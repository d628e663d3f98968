#pragma once

#include "CoreMinimal.h"
#include "Game/Animation/AnimationRequestSource.h"
#include "Game/Components/CorvainPersistentDataInterface.h"
#include "Game/Components/HealthComponentTypes.h"
#include "Game/Damage/CorvainDamageEvent.h"
#include "Logging/LogRateLimiter.h"
#include "UObject/ScriptInterface.h"
#include "ZRNActorComponent.h"
#include "HealthComponent.generated.h"

class AController;
class ACorvainCharacter;
class APlayerCharacter;
class FKZWParticleEventStream;
class IDespawnableActorSerializer;
class UCorvainDamageType;
class UDamageMultiplierManagerComponent;
class UHealthComponent;
class UMetaModifierComponent;
class UMetaModifierConnectionComponent;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FHealthDamageSignature, AActor*, DamagedActor, const FCorvainDamageEvent&, DamageEvent);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FHealthComponentSignature, UHealthComponent*, HealthComponent);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FHealthModeSignature, UHealthComponent*, HealthComponent, bool, bIsActive);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FHitReactionSignature, const FHitReactionEvent&, HitReactionEvent);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(FStunStateChangedSignature, AActor*, Actor, ECharacterStunState, OldState, ECharacterStunState, NewState);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FStaggerAppliedSignature, AActor*, Actor);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FHealedSignature, float, HealedAmount, EHealType, HealType);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FInvulnerabilityStartedSignature, float, Duration);

/*
 * The health of a damageable actor and everything that decides it: refusal, damage over time,
 * routing to the peer that decides a hit, multipliers, the soft cap, the last chance, death and
 * revival, healing, invulnerability, the stun bar and hit reactions.
 *
 * Authority: the server owns Health and the replicated state. A hit on a player is decided by
 * the machine that controls that player (save those the host decides, ApplyHostDecidedHits), any other hit by the machine whose controller
 * instigated it (a client sends it through its relay) and a hit without instigator by the
 * server. A client may predict an enemy's loss in ClientSimHealth; the prediction closes when
 * the server's damage multicast of the same event id arrives, or after 1.5 s of real time.
 *
 * The server calls (ServerApplyDamage/Heal/Drain) reach the server only from the connection
 * that owns the component's actor; their bodies drop calls whose numbers are not finite or
 * are negative where a negative makes no sense, and name a damage type that is not one of the
 * game's, so a peer cannot heal itself by a negative drain or poison the host's numbers. A
 * client's hit carries nothing only the host's systems raise (AcceptsDamageFromClient); a
 * client's heal never forces or revives and is no larger than a heal source of its own allows
 * (GetMostClientHeal).
 *
 * The component ticks only while something is left for the tick (a hit's pulse, a timed
 * invulnerability, damage over time, a prediction, the stun model, hit reactions).
 */
// Which way a client's hit reached the host.
enum class EClientHitDoor : uint8
{
	// Its relay's ServerSendDamage: a hit it dealt to what it does not own.
	Relay,
	// ServerApplyDamage on a component of an actor it owns: a hit on its own player.
	OwnActor,
};

UCLASS(ClassGroup = (Corvain), Config = Engine, meta = (BlueprintSpawnableComponent))
class QUILLARK_API UHealthComponent : public UZRNActorComponent, public IAnimationRequestSource, public ICorvainPersistentDataInterface
{
	GENERATED_BODY()

public:
	UHealthComponent();

	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;
	virtual void InitializeComponent() override;
	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	// ---- Damage (HealthComponentDamage.cpp)

	// Entry point of a hit: whether it was taken (stored as damage over time, applied or routed).
	bool TakeDamage(const FCorvainDamageEvent& DamageEvent);

	// False only for a part that cannot be hurt; every part counts while the set is empty.
	UFUNCTION(BlueprintPure, Category = "Health")
	bool IsVulnerableComponent(UPrimitiveComponent* Component) const;

	// Server only: adds to health; a negative change that leaves no health kills.
	UFUNCTION(BlueprintCallable, Category = "Health")
	void ModifyHealth(float Modification);

	UFUNCTION(BlueprintCallable, Category = "Health")
	void Die();

	// Called by an OnTryRevive handler to cancel the death.
	UFUNCTION(BlueprintCallable, Category = "Health")
	void HandleRevive();

	UFUNCTION(Server, Reliable, WithValidation)
	void ServerApplyDamage(const FCorvainDamageEvent& DamageEvent);
	void ServerApplyDamage_Implementation(const FCorvainDamageEvent& DamageEvent);
	virtual bool ServerApplyDamage_Validate(const FCorvainDamageEvent& DamageEvent) { return true; }

	UFUNCTION(NetMulticast, Reliable)
	void MulticastDamageTaken(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent, float NewHealth);
	void MulticastDamageTaken_Implementation(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent, float NewHealth);

	UFUNCTION(NetMulticast, Reliable)
	void MulticastDeath(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent);
	void MulticastDeath_Implementation(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent);

	void NotifyTargetListenersOfDamageEvent(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent, bool bClientSim);

	// On the host, the one test of a hit a client sent through either door (the relay's per-gun
	// and per-swing budgets aside): only numbers the damage road can take, a type of the game's,
	// nothing only the host's own systems raise; through the relay, a hit on what is not a player,
	// in the name of Sender and of its pawn or what it owns; on its own actor, no leech that would
	// heal a player by a hit no one dealt it. Sender is the relay's owner (unused for OwnActor).
	bool AcceptsDamageFromClient(const FCorvainDamageEvent& DamageEvent, const AController* Sender, EClientHitDoor Door) const;
	// The host found a hit on a player that another machine controls (an enemy ran into it):
	// that machine takes it as it takes its own hits, and tells the host.
	UFUNCTION(Client, Reliable)
	void ClientTakeDamage(const FCorvainDamageEvent& DamageEvent);
	void ClientTakeDamage_Implementation(const FCorvainDamageEvent& DamageEvent);

	// Server: applies a hit a peer sent once AcceptsDamageFromClient took it; bFromClient as the
	// host sees it.
	void ApplyDamageFromPeer(const FCorvainDamageEvent& DamageEvent, bool bFromClient);
	// On the host: runs Apply with the hits it deals this player decided here, not by the
	// player's own machine (a grab's bites, which the host runs whole).
	void ApplyHostDecidedHits(TFunctionRef<void()> Apply);

	// ---- Healing, maximum health, damage over time, invulnerability (HealthComponentHealing.cpp)

	UFUNCTION(BlueprintCallable, Category = "Health")
	void Heal(float Amount, bool bForce, bool bAllowRevive, EHealType HealType);

	// Lowers health without the damage road: no invulnerability test, no multicast.
	UFUNCTION(BlueprintCallable, Category = "Health")
	void Drain(float Amount, TSubclassOf<UCorvainDamageType> DamageType);

	float GetHealMultiplier() const;
	// The largest heal a client may ask for its own actor. The heal sources that run on a client
	// (the capsules' take of the social features) are not built yet, and none else heals on a
	// client: until they bound it here, a client's heal is refused.
	float GetMostClientHeal() const { return 0.f; }

	UFUNCTION(Server, Reliable, WithValidation)
	void ServerApplyHeal(float Amount, bool bForce, bool bAllowRevive, EHealType HealType);
	void ServerApplyHeal_Implementation(float Amount, bool bForce, bool bAllowRevive, EHealType HealType);
	virtual bool ServerApplyHeal_Validate(float Amount, bool bForce, bool bAllowRevive, EHealType HealType) { return true; }

	UFUNCTION(Server, Reliable, WithValidation)
	void ServerApplyDrain(float Amount, TSubclassOf<UCorvainDamageType> DamageType);
	void ServerApplyDrain_Implementation(float Amount, TSubclassOf<UCorvainDamageType> DamageType);
	virtual bool ServerApplyDrain_Validate(float Amount, TSubclassOf<UCorvainDamageType> DamageType) { return true; }

	UFUNCTION(NetMulticast, Reliable)
	void MulticastHealed(float HealedAmount, EHealType HealType, bool bRevived);
	void MulticastHealed_Implementation(float HealedAmount, EHealType HealType, bool bRevived);

	UFUNCTION(BlueprintCallable, Category = "Health")
	void SetMaxHealth(float NewMaxHealth);
	UFUNCTION(BlueprintCallable, Category = "Health")
	void ModifyMaxHealth(float Amount);
	UFUNCTION(BlueprintCallable, Category = "Health")
	void RescaleMaxHealth(float HealthMultiplier);
	UFUNCTION(BlueprintCallable, Category = "Health")
	void ResetMaxHealth();
	// Sets the maximum and the health to Value at once.
	void ResetMaxHealth(float Value);
	bool IsMaxHealthAtMaximum() const;
	void ApplyHealthSettings(FEnemyHealthSettings HealthSettings, bool bAllowOverwrite);

	UFUNCTION(BlueprintCallable, Category = "Health")
	void RequestInvulnerabilityEnable();
	UFUNCTION(BlueprintCallable, Category = "Health")
	void RequestInvulnerabilityDisable();
	// Server only; only ever extends the time; a new window remembers EventId, whose hit passes.
	UFUNCTION(BlueprintCallable, Category = "Health")
	void SetInvulnerabilityTime(float Seconds, int32 EventId);
	bool IsInvulnerable(int32 EventId) const;
	// The duo demigod mode keeps the character from dying now.
	bool IsImmortalFromDuoDemigodMode() const;

	UFUNCTION(BlueprintCallable, Category = "Health")
	void ChangeGodMode(bool NewGodMode);
	UFUNCTION(BlueprintCallable, Category = "Health")
	void ChangeDemigodMode(bool NewDemigodMode);
	UFUNCTION(BlueprintCallable, Category = "Health")
	void ChangeDuoDemigodMode(bool NewDemigodMode);
	bool IsImmortal() const;

	UFUNCTION(BlueprintCallable, Category = "Health")
	void RequestElementDamageMask(TSubclassOf<UCorvainDamageType> DamageType);
	UFUNCTION(BlueprintCallable, Category = "Health")
	void RequestCancelElementDamageMask(TSubclassOf<UCorvainDamageType> DamageType);
	UFUNCTION(BlueprintCallable, Category = "Health")
	void SetDamageTypeMultiplier(TSubclassOf<UCorvainDamageType> DamageType, float Multiplier);

	UFUNCTION(BlueprintCallable, Category = "Health")
	void AddDamageModifier(int32 Percent);
	int32 GetDamageModifier() const;

	UFUNCTION(BlueprintCallable, Category = "Health")
	void SetImpactTypeReplacement(EDamageImpactType ToBeReplaced, EDamageImpactType ReplaceWith);
	UMetaModifierComponent* GetMetaModifierImpactTypeReplacer() const;
	float GetMetaModifierImpactTypeReplacerProbability() const;

	UFUNCTION(BlueprintPure, Category = "Health")
	bool IsLowHealth() const { return bIsLowHealthActive; }
	UFUNCTION(BlueprintPure, Category = "Health")
	bool IsCriticalHealth() const { return bIsCriticalHealthActive; }
	bool IsLowHealthRaw() const;
	bool IsCriticalHealthRaw() const;

	// ---- Stun and hit reactions (HealthComponentStun.cpp)

	UFUNCTION(BlueprintCallable, Category = "Stun")
	void ApplyStunDamage(const FCorvainDamageEvent& InDamageEvent);
	UFUNCTION(BlueprintCallable, Category = "Stun")
	void SetStunState(ECharacterStunState NewState);
	UFUNCTION(BlueprintCallable, Category = "Stun")
	void TriggerImmediateStun(bool bIgnoreStunImmunity, bool bResetStunIfAlreadyStunned);
	void TriggerStaggerAnimRequest(FCorvainDamageEvent DamageEvent, bool bWasDelayed);
	bool UpdateStunState(float DeltaTime);

	UFUNCTION(BlueprintCallable, Category = "Stun")
	void AddStunBlockingObject(UObject* Object) { StunBlockingObjects.Add(Object); }
	UFUNCTION(BlueprintCallable, Category = "Stun")
	void RemoveStunBlockingObject(UObject* Object) { StunBlockingObjects.Remove(Object); }
	UFUNCTION(BlueprintCallable, Category = "Stun")
	void AddStunDelayingObject(UObject* Object) { StunDelayingObjects.Add(Object); }
	UFUNCTION(BlueprintCallable, Category = "Stun")
	void RemoveStunDelayingObject(UObject* Object) { StunDelayingObjects.Remove(Object); }
	bool ShouldDelayStaggerAnim() const { return StunDelayingObjects.Num() > 0; }

	bool CanBeStunned() const { return bCanBeStunned; }
	void DisableStunningAndRemoveStunBar() { bCanBeStunned = false; }
	float GetStunProgress() const { return StunProgress; }
	ECharacterStunState GetStunState() const { return StunStatus.StunState; }
	const FCharacterStunSettings& GetStunSettings() const { return StunSettings; }
	const FCharacterStunStatus& GetStunStatus() const { return StunStatus; }

	virtual void HandleAnimationRequestEvent_Implementation(UAnimRequestDescriptionData_Base* DescriptionData, EAnimationRequestEventType EventType) override;

	UFUNCTION(NetMulticast, Reliable)
	void MulticastAddHitReactionEvent(FHitReactionEvent HitReactionEvent);
	void MulticastAddHitReactionEvent_Implementation(FHitReactionEvent HitReactionEvent);

	void DrainHitReactionQueue();
	bool AreHitReactionsInQueue() const { return QueuedHitReactions.Num() > 0; }
	bool ConsumeHitReactionStartedFlag();
	const TArray<FHitReactionEvent>& GetHitReactionEvents() const { return HitReactionEvents; }

	// ---- Soft damage cap (HealthComponentSoftCap.cpp)

	UFUNCTION(BlueprintCallable, Category = "SoftCap")
	void SetSoftCappedDamageSources(TArray<FSoftDamageCapDamageSourceEntry> InSoftCappedDamageSources);
	void SetSoftDamageCapSettings(FSoftDamageCapSettings& Settings) { SoftDamageCapSettings = Settings; }
	UFUNCTION(BlueprintCallable, Category = "SoftCap")
	void ResetSoftDamageCapTracking() { RecentDamageByAttacker.Reset(); }
	// Entries of the attacker's history; for tests and the debug view.
	int32 GetRecentDamageEntryCount(const APlayerCharacter* Attacker) const;

	// ---- Queries and persistence (HealthComponent.cpp)

	UFUNCTION(BlueprintPure, Category = "Health")
	float GetHealth() const { return Health; }
	// The health the host gave with the last damage it told this machine of. On a client it
	// can be ahead of GetHealth, whose replicated value may arrive after the hit's message.
	float GetHealthAfterLastDamage() const { return HealthAfterLastDamage; }
	UFUNCTION(BlueprintPure, Category = "Health")
	float GetMaxHealth() const { return AdjustedMaxHealth; }
	UFUNCTION(BlueprintPure, Category = "Health")
	float GetRawMaxHealth() const { return MaxHealth; }
	UFUNCTION(BlueprintPure, Category = "Health")
	float GetDefaultMaxHealth() const { return DefaultMaxHealth; }
	UFUNCTION(BlueprintPure, Category = "Health")
	float GetHealthPercent() const;
	UFUNCTION(BlueprintPure, Category = "Health")
	float GetVisualHealthPercent() const;
	UFUNCTION(BlueprintPure, Category = "Health")
	bool IsFullHealth() const { return !(AdjustedMaxHealth > Health); }
	bool IsAlive() const { return bIsAlive; }
	bool IsAlivePredicted() const;
	UFUNCTION()
	bool IsUsingClientSim() const;
	bool DidTakeDamage() const { return bDidTakeDamage; }
	UFUNCTION(BlueprintPure, Category = "Health")
	float GetLastHitTime() const { return LastHitTime; }
	UFUNCTION(BlueprintPure, Category = "Health")
	bool IsTakingDamageOverTime() const { return StickyDamages.Num() > 0; }
	UFUNCTION(BlueprintPure, Category = "Health")
	bool ShouldShowAsHostileThreat() const { return bShowAsHostileThreat; }
	UFUNCTION(BlueprintPure, Category = "Health")
	bool CanTriggerMetaModifierEffectsWhenHit() const { return bCanTriggerMetaModifierEffectsWhenHit; }
	int32 GetLastChancesUsed() const { return LastChancesUsed; }

	void SaveDataToSaveGame(FHealthComponentSaveData& Out) const;
	// Refuses a record with a non-finite number and keeps health within the adjusted maximum.
	void LoadDataFromSaveGame(const FHealthComponentSaveData& In);
	virtual void SerializePersistentData(FArchive& Ar) override;

	UFUNCTION()
	void OnSerializeState(TScriptInterface<IDespawnableActorSerializer> Serializer);

	UFUNCTION()
	void OnRep_Health();
	UFUNCTION()
	void OnRep_MaxHealth();
	UFUNCTION()
	void OnRep_AdjustedMaxHealth();
	UFUNCTION()
	void OnRep_IsAlive();
	UFUNCTION()
	void OnRep_InvulnerabilityTime(float OldValue);
	UFUNCTION()
	void OnRep_StunState();
	void MatchClientSimHealth();

	// ---- Reflected state

	UPROPERTY(BlueprintAssignable, Category = "Health")
	FHealthDamageSignature OnDamageTaken;
	UPROPERTY(BlueprintAssignable, Category = "Health")
	FHealthDamageSignature OnVisualDamageTaken;
	UPROPERTY(BlueprintAssignable, Category = "Health")
	FHealthDamageSignature OnAnyHit;
	UPROPERTY(BlueprintAssignable, Category = "Health")
	FHealthDamageSignature OnDeath;
	UPROPERTY(BlueprintAssignable, Category = "Health")
	FHealthDamageSignature OnTryRevive;
	UPROPERTY(BlueprintAssignable, Category = "Health")
	FHealthComponentSignature OnHealthChanged;
	UPROPERTY(BlueprintAssignable, Category = "Health")
	FHealthComponentSignature OnMaxHealthChanged;
	UPROPERTY(BlueprintAssignable, Category = "Health")
	FHealthModeSignature OnLowHealthModeChanged;
	UPROPERTY(BlueprintAssignable, Category = "Health")
	FHealthModeSignature OnCriticalHealthModeChanged;
	UPROPERTY(BlueprintAssignable, Category = "Health")
	FHitReactionSignature OnHitReactionEvent;
	UPROPERTY(BlueprintAssignable, Category = "Health")
	FStunStateChangedSignature OnStunStateChanged;
	UPROPERTY(BlueprintAssignable, Category = "Health")
	FStaggerAppliedSignature OnStaggerApplied;
	UPROPERTY(BlueprintAssignable, Category = "Health")
	FHealedSignature OnHealed;
	UPROPERTY(BlueprintAssignable, Category = "Health")
	FHealthComponentSignature OnRevive;
	UPROPERTY(BlueprintAssignable, Category = "Health")
	FHealthDamageSignature OnDamageAbsorbed;
	UPROPERTY(BlueprintAssignable, Category = "Health")
	FInvulnerabilityStartedSignature OnInvulnerabilityStarted;

	UPROPERTY(EditAnywhere, Category = "Health")
	bool bIntegerHealth = false;
	UPROPERTY(EditAnywhere, Category = "Health")
	bool bQueueHitReactions = false;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Health")
	float MinimumMaxHealth = 0.01f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Health")
	float MaximumMaxHealth = 0.f;
	UPROPERTY(EditDefaultsOnly, Category = "Health")
	float DamageAbsorptionInvulnerabilityTime = 0.2f;
	UPROPERTY(EditAnywhere, Category = "Health", meta = (Bitmask, BitmaskEnum = "EDamageTarget"))
	uint8 AcceptedDamageTarget = 255;
	UPROPERTY(EditAnywhere, Category = "Health")
	bool bShowAsHostileThreat = true;
	UPROPERTY(EditAnywhere, Category = "Stun")
	bool bApplyMeleeStunDamageAsFixedPercent = true;
	UPROPERTY(EditAnywhere, Category = "Stun")
	float MeleeStunDamageFixedPercent = 1.f;
	UPROPERTY(EditDefaultsOnly, Category = "Health")
	bool bAllowedToUseClientSim = false;
	UPROPERTY(BlueprintAssignable, Category = "Health")
	FHealthComponentSignature OnVisualHealthChanged;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, ReplicatedUsing = OnRep_IsAlive, Category = "Health")
	bool bIsAlive = true;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, ReplicatedUsing = OnRep_Health, Category = "Health")
	float Health = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, ReplicatedUsing = OnRep_MaxHealth, Category = "Health")
	float MaxHealth = 1.f;
	UPROPERTY(BlueprintReadOnly, Category = "Health")
	float ClientSimHealth = 0.f;
	float HealthAfterLastDamage = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Health")
	TArray<TSubclassOf<UCorvainDamageType>> AcceptedDamageTypes;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Health")
	TMap<TSubclassOf<UCorvainDamageType>, float> DamageTypeMultipliers;
	UPROPERTY(BlueprintReadOnly, ReplicatedUsing = OnRep_AdjustedMaxHealth, Category = "Health")
	float AdjustedMaxHealth = 0.f;
	UPROPERTY(EditDefaultsOnly, Category = "Health")
	float CriticalHealthThreshold = 0.5f;
	UPROPERTY(EditAnywhere, Category = "Health")
	float LowHealthThreshold = 1.f;
	UPROPERTY(EditAnywhere, Category = "Health")
	float MaxLowHealthDuration = 0.f;
	UPROPERTY(EditAnywhere, Category = "Health")
	bool bHasLastChance = false;
	UPROPERTY(VisibleAnywhere, Category = "Health")
	float LowHealthTimer = 0.f;
	UPROPERTY(VisibleAnywhere, Category = "Health")
	bool bIsLowHealthActive = false;
	UPROPERTY(VisibleAnywhere, Category = "Health")
	bool bIsCriticalHealthActive = false;
	UPROPERTY()
	bool bCachedShouldDieFromNextDamage = false;
	UPROPERTY()
	bool bCachedActiveDamageAbsorbers = false;
	UPROPERTY(BlueprintReadOnly, Replicated, Category = "Health")
	bool bGodMode = false;
	UPROPERTY(BlueprintReadOnly, Replicated, Category = "Health")
	bool bDemigodMode = false;
	UPROPERTY(BlueprintReadOnly, Replicated, Category = "Health")
	bool bDuoDemigodMode = false;
	UPROPERTY(BlueprintReadOnly, Category = "Health")
	bool bDidTakeDamage = false;
	UPROPERTY(BlueprintReadOnly, Replicated, Category = "Health")
	int32 InvulnerabilityRequests = 0;
	UPROPERTY(Transient)
	int32 ClientInvulnerabilityRequests = 0;
	UPROPERTY(BlueprintReadOnly, ReplicatedUsing = OnRep_InvulnerabilityTime, Category = "Health")
	float InvulnerabilityTime = -1.f;
	UPROPERTY(BlueprintReadOnly, Replicated, Category = "Health")
	int32 InvulnerabilityTimeEventId = -1;
	UPROPERTY(BlueprintReadOnly, Category = "Health")
	ACorvainCharacter* CachedOwnerCharacter = nullptr;
	UPROPERTY(BlueprintReadOnly, Category = "Health")
	TSet<UPrimitiveComponent*> OwnerVulnerableComponents;
	UPROPERTY(BlueprintReadOnly, Category = "Health")
	UDamageMultiplierManagerComponent* CachedDamageMultiplierComponent = nullptr;
	UPROPERTY(Transient)
	TArray<FHitReactionEvent> HitReactionEvents;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "HitReaction")
	float MaxHitReactionEventTime = 3.f;
	UPROPERTY(Transient)
	float LastHitTime = -1.f;
	UPROPERTY()
	int32 DamageModifierPercent = 0;
	UPROPERTY(EditAnywhere, Category = "Stun")
	bool bCanBeStunned = true;
	UPROPERTY(EditAnywhere, Category = "Stun")
	FCharacterStunSettings StunSettings;
	UPROPERTY(EditAnywhere, Category = "SoftCap")
	FSoftDamageCapSettings SoftDamageCapSettings;
	UPROPERTY(EditAnywhere, Category = "SoftCap")
	TArray<FSoftDamageCapSettings> AdditionalSoftDamageCapSettings;
	UPROPERTY(EditAnywhere, Category = "Stun")
	TSet<UObject*> StunBlockingObjects;
	UPROPERTY(EditAnywhere, Category = "Stun")
	TSet<UObject*> StunDelayingObjects;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Stun")
	FCharacterStunStatus StunStatus;
	UPROPERTY(Transient, ReplicatedUsing = OnRep_StunState)
	ECharacterStunState ReplicatedStunState = ECharacterStunState::None;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Stun")
	float StunProgress = 0.f;
	UPROPERTY(EditAnywhere, Category = "HitReaction")
	float LastNonBlockingHitReactionTime = 0.f;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Health")
	FVector LastDamageDirection = FVector::ZeroVector;
	UPROPERTY(EditDefaultsOnly, Category = "HitReaction")
	EDamageImpactType ReplaceThisImpactType = EDamageImpactType::None;
	UPROPERTY(EditDefaultsOnly, Category = "HitReaction")
	EDamageImpactType TargetImpactType = EDamageImpactType::None;
	UPROPERTY(EditDefaultsOnly, Category = "HitReaction")
	float ImpactImmunityPropability = 1.f;
	UPROPERTY(EditDefaultsOnly, Category = "SoftCap")
	TArray<FSoftDamageCapDamageSourceEntry> SoftCappedDamageSources;
	UPROPERTY(EditAnywhere, Category = "SoftCap")
	bool bShouldSoftCapCountUndefinedDamageSources = false;
	UPROPERTY(EditAnywhere, Category = "Health")
	bool bCanTriggerMetaModifierEffectsWhenHit = false;
	UPROPERTY()
	bool bShowImpactTypeReplaceSettings = false;
	UPROPERTY(Transient)
	TArray<UClass*> AcceptedDamageTypeClasses;
	UPROPERTY(Transient)
	TMap<UClass*, float> DamageTypeMultiplierClasses;
	UPROPERTY(Replicated)
	TArray<UClass*> RealtimeAcceptedDamageTypeClasses;
	UPROPERTY()
	TArray<FHitReactionEvent> QueuedHitReactions;
	UPROPERTY(Transient)
	UMetaModifierConnectionComponent* MetaModifierConnectionComponent = nullptr;

protected:
	bool ApplyDamage(const FCorvainDamageEvent& DamageEvent);
	void ApplyDamage_Internal(const FCorvainDamageEvent& DamageEvent, bool bClientSim);
	bool CanApplyDamage(const UCorvainDamageType* DamageType, uint8 DamageTarget) const;
	bool IsRefused(const FCorvainDamageEvent& DamageEvent) const;
	void SetHealth(float NewHealth);
	bool IsLastChanceActive() const;
	void ApplyImpulse(float Impulse, float Time, const FVector& Direction);
	void PostProcessHealth(const FCorvainDamageEvent& DamageEvent, bool bApplyHitReaction);
	// Death, revive or the demigod heal once health is gone; false when the death path stopped.
	bool HandleHealthDepleted(const FCorvainDamageEvent& DamageEvent);
	float GetDamageTypeMultiplier(TSubclassOf<UCorvainDamageType> DamageType) const;
	void SetAdjustedMaxHealth(float Value);
	bool UpdateLowHealthMode();
	float GetSoftDamageCap() const;
	UFUNCTION()
	float GetRecentDamage(float InInterval, bool bOnlyIfApplyCapIsTrue, APlayerCharacter* Attacker);
	void AddHitReactionEvent(const FCorvainDamageEvent& HitReactionEvent);
	void HandleHitReactionEvent_Internal(FHitReactionEvent HitReaction, bool bHandleNow, bool bAllowImpactTypeReplacement);
	void HandleClientHitReactionForDamage(FCorvainDamageEvent DamageEvent);
	bool UpdateHitReactionEvents(float DeltaTime);

private:
	// One pending application: damage over time, or a hit that came before the owner began play.
	struct FStickyDamage
	{
		FCorvainDamageDescriptor Descriptor;
		float ElapsedTime = 0.f;
		float TimeSinceLastTick = 0.f;
		bool bTickAtStart = false;
		uint32 ParticleHandle = 0;
		TWeakObjectPtr<AActor> DamageSource;
		TWeakObjectPtr<AController> DamageInstigator;
		TWeakObjectPtr<AActor> DamageInstigatorActor;
		UClass* DamageSourceClass = nullptr;
		UClass* DamageInstigatorActorClass = nullptr;
	};

	UFUNCTION()
	void MetaModifiersChanged(UMetaModifierConnectionComponent* ConnectionComp);
	void AdjustMaxHealth();
	bool AddStickyDamage(const FCorvainDamageEvent& DamageEvent);
	// Damage over time of one tick; false when the component ended play during an application.
	bool TickStickyDamages(float DeltaTime);
	void FreeStickyDamageResources(FStickyDamage& Entry, FKZWParticleEventStream* Stream);
	float ApplyDamageMultipliers(FCorvainDamageEvent& Event, float Damage, APlayerCharacter* PlayerInstigator);
	bool ApplySpecialDamageType(const FCorvainDamageEvent& Event, float Damage, float RawDamage, bool bClientSim);
	bool IsOwnedByRemoteClient() const;
	// Whether a hit a peer sent holds only numbers the damage road can take, a type of the game's,
	// and nothing only the host's own systems raise: passing invulnerability or absorbers, forcing
	// the hit-location multiplier, or a type that forces its way in.
	static bool IsAcceptableRemoteDamageEvent(const FCorvainDamageEvent& DamageEvent);
	// The relay's part of AcceptsDamageFromClient: a hit on what is not a player, in Sender's name.
	bool AcceptsRelayedDamageFrom(const FCorvainDamageEvent& DamageEvent, const AController* Sender) const;
	// One line a second of a peer's refused hits.
	void WarnOfRefusedPeerHit();
	void ApplyOrdinaryDamage(FCorvainDamageEvent& Event, float Damage, bool bAbsorbed, bool bClientSim, APlayerCharacter* PlayerInstigator);
	void RouteToServer(const FCorvainDamageEvent& DamageEvent);
	float ClampHealth(float Value) const;
	float ClampMaxHealth(float Value) const;
	bool IsDuoDemigodMode() const { return bDuoDemigodMode; }
	void RunNonBlockingHitReaction(const FCorvainDamageEvent& DamageEvent);
	void FillHitReactionRuntimeData(const FAnimationRequestDescriptor& Request, const FCorvainDamageEvent& DamageEvent, bool bWasDelayed, bool bSetDelayed);
	FVector GetHitReactionSourceLocation(const FCorvainDamageEvent& DamageEvent) const;
	float ApplySoftDamageCap(const FSoftDamageCapSettings& Settings, float Damage, APlayerCharacter* Attacker);
	bool ShouldDamageSourceBeSoftCapped(AActor* DamageSource) const;
	void ApplySoftCapAndRecord(float& Damage, bool bCapped, APlayerCharacter* Attacker);
	void PruneRecentDamage(TArray<FRecentDamageEntry>& Entries, float Now) const;
	void BroadcastToListeners(const FCorvainDamageEvent& DamageEvent, TFunctionRef<void(class UDamageTargetListenerComponent*)> Broadcast) const;

	bool bStateRestored = false;
	float DefaultMaxHealth = 0.f;
	bool bDidTakeDamageTicked = false;
	// Keyed weakly: an attacker that is destroyed drops out when its list is next pruned.
	TMap<TWeakObjectPtr<APlayerCharacter>, TArray<FRecentDamageEntry>> RecentDamageByAttacker;
	int32 LastClientSimEventId = -1;
	float LastClientSimDamageTime = -1.f;
	bool bClientSimHealthMatched = true;
	bool bHealthSettingsApplied = false;
	int32 LastChancesUsed = 0;
	TArray<FStickyDamage> StickyDamages;
	bool bHitReactionStarted = false;
	bool bReviveHandled = false;
	bool bHasEndedPlay = false;
	// Host: inside ApplyHostDecidedHits.
	bool bHostDecidesHits = false;
	// Host: a peer's refused hits, heals and drains, each kind logged at most once a second.
	FLogRateLimiter RefusedHitWarning;
	FLogRateLimiter RefusedHealWarning;
	FLogRateLimiter RefusedDrainWarning;
};
