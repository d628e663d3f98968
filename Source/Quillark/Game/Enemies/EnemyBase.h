#pragma once

#include "CoreMinimal.h"
#include "Containers/ContainerAllocationPolicies.h"
#include "UObject/ScriptInterface.h"
#include "Game/Animation/AnimationRequestTypes.h"
#include "Game/Characters/CorvainCharacter.h"
#include "Game/Characters/HasHealthBar.h"
#include "Game/Components/DespawnableActorSerializer.h"
#include "Game/Components/PersistentNameInterface.h"
#include "Game/Damage/CorvainDamageEvent.h"
#include "Game/Enemies/DataAsset_EnemyBase.h"
#include "Game/Enemies/EliteEnemyComponent.h"
#include "Game/Enemies/EnemyComponentTickList.h"
#include "Game/Enemies/EnemyControllerTypes.h"
#include "Game/Enemies/EnemyTicketTypes.h"
#include "Game/Enemies/EnemyTypes.h"
#include "EnemyBase.generated.h"

class UAkAudioEvent;
class UAkComponent;
class UDamageMultiplierManagerComponent;
class UDamageTargetListenerComponent;
class UDespawnableActorComponent;
class UHitReactionEffectSpawnerComponent;
class UKZWParticleComponent;
class ULockOnTargetComponent;
class ULootComponent;
class UMaterialInstanceDynamic;
class UMinimapObject;
class UPingableComponent;
class USpawnVisualComponent;
class APlayerGun;
class APlayerCharacter;
class UThreatComponent;
class UVegetationDisplacerComponent;
class UWeaponManagerComponent;
class AEnemyControllerBase;
class AEnemyManager;
class UCorvainFlyingMovementComponent;
class UEnemyDeathBehaviorBase;
class UDataAsset_EliteEnemyBase;
class UEliteModifier;
class UEnemyGroup;
class UTimeDilationComponent;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FEnemyAggressionStateChanged, EAggressionState, OldState, EAggressionState, NewState);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FEnemyTeleportSignature);

/**
 * The native base of every enemy character. Content derives the enemies from it and supplies meshes,
 * behaviours and sounds. It joins the world's enemy manager at begin of play (which holds it back
 * until a generated level is ready) and leaves it at end of play. Its per-frame work is split for
 * the enemy tick manager: EssentialTick every frame while in range, Tick (the full update) by
 * priority and budget; while the engine ticks the actor itself, Tick runs EssentialTick first.
 */
UCLASS(Blueprintable, Config = Game)
class QUILLARK_API AEnemyBase : public ACorvainCharacter, public IPersistentNameInterface, public IHasHealthBar
{
	GENERATED_BODY()

public:
	static constexpr int32 MaxGuaranteedTickRequests = 8;
	// The statistic a player's kill of an elite adds to the save game's record of its kind.
	static const FName EliteKillStatName;

	AEnemyBase();
	explicit AEnemyBase(const FObjectInitializer& ObjectInitializer);

	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;
	virtual void PostInitializeComponents() override;
	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	virtual void Tick(float DeltaSeconds) override;
	virtual void PossessedBy(AController* NewController) override;
	virtual void UnPossessed() override;

	// Enemies are never knocked back.
	virtual bool RequestKnockback(float Time, FVector Velocity, bool MaintainGravity) override { return false; }
	virtual FRotator GetAimDirRot() const override;
	virtual FVector GetAimingTraceHitLocation() const override;
	virtual bool GetWantsToFire() const override { return CurrentAttackPhaseData.Phase == EAttackPhase::EAP_Attacking; }
	virtual void AttachGun_Implementation(AActor* Gun) override {}

	// A tower-mode variant ("..._TT_C", not a crystal) counts as its base enemy.
	virtual FName GetPersistentName() const override;
	static FName MakePersistentName(const FString& ClassName);
	virtual EPersistentThingType GetPersistentType() const override;

	// ---- Per-frame work and the enemy tick manager

	// What must happen every frame while the enemy is in ticking range.
	virtual void EssentialTick(float DeltaSeconds);
	UFUNCTION(BlueprintCallable, Category = "Enemy")
	void RequestGuaranteedTick();
	UFUNCTION(BlueprintCallable, Category = "Enemy")
	void RequestGuaranteedTickForFrames(int32 NumFrames);
	// Ends the first open-ended request.
	UFUNCTION(BlueprintCallable, Category = "Enemy")
	void EndGuaranteedTickRequest();
	bool IsGuaranteedTickRequested() const { return GuaranteedTickRequests.Num() > 0; }
	int32 GetNumGuaranteedTickRequests() const { return GuaranteedTickRequests.Num(); }
	float GetTickPriority() const { return TickPriority; }
	UFUNCTION()
	bool CanUseEnemyTickManager() const { return bCanUseEnemyTickManager; }
	// Attached to a level-sequence actor.
	UFUNCTION(BlueprintPure, Category = "Enemy")
	bool IsPartOfActiveCinematic() const;
	UFUNCTION(BlueprintPure, Category = "Enemy")
	bool ShouldSkeletalMeshPhysicsBeOptimisedAway();
	UFUNCTION(BlueprintPure, Category = "Enemy")
	float GetDistanceToClosestPlayerBullet() const;
	float GetDistanceSqrToClosestPlayerBeam() const;
	UFUNCTION(BlueprintPure, Category = "Enemy")
	bool IsMoving() const { return bIsMoving; }
	UFUNCTION(BlueprintCallable, Category = "Enemy")
	void ResetIsMovingCheck();
	// The rotation Source asks for in the controller's status copy, and whether it is in force;
	// false when Source asks for none.
	UFUNCTION(BlueprintCallable, Category = "Enemy")
	bool GetRequestedRotationForSource(EEnemyRotationSource Source, FRotator& OutRotator, bool& OutAffectedByRequest) const;
	// The whole request of Source; false when it has none.
	UFUNCTION(BlueprintCallable, Category = "Enemy")
	bool GetSourceRotation(EEnemyRotationSource Source, FSourceRotationPair& OutSourceRotation) const;
	// The enemy's own room is locked down.
	UFUNCTION(BlueprintCallable, Category = "Enemy")
	bool IsInLockdownRoom() const;
	virtual void UpdateEnemyDirectMovement(float DeltaSeconds) {}

	// ---- Attack phases, dodge windows and tickets

	UFUNCTION(NetMulticast, Unreliable, BlueprintCallable, Category = "Enemy")
	void MulticastSetAttackPhase(EAttackPhase NewAttackPhase, float PhaseDuration, float DodgeWindowLength);
	virtual void MulticastSetAttackPhase_Implementation(EAttackPhase NewAttackPhase, float PhaseDuration, float DodgeWindowLength);
	UFUNCTION(BlueprintImplementableEvent, Category = "Enemy")
	void OnAttackPhaseSet(EAttackPhase NewAttackPhase, EAttackPhase OldAttackPhase);
	UFUNCTION(BlueprintPure, Category = "Enemy")
	EAttackPhase GetAttackPhase() const { return CurrentAttackPhaseData.Phase; }
	UFUNCTION(BlueprintPure, Category = "Enemy")
	FEnemyAttackPhaseData GetAttackPhaseData() const { return CurrentAttackPhaseData; }
	UFUNCTION(BlueprintPure, Category = "Enemy")
	float GetTimeInAttackPhase() const { return CurrentAttackPhaseData.CurrentTime; }
	UFUNCTION(BlueprintPure, Category = "Enemy")
	float GetProgressInAttackPhase() const;
	UFUNCTION(BlueprintCallable, Category = "Enemy")
	void UpdateAttackPhaseDurationRemaining(float DurationRemaining);
	UFUNCTION(BlueprintCallable, Category = "Enemy")
	void TriggerAttackWarning();
	UFUNCTION(BlueprintPure, Category = "Enemy")
	bool IsInDodgeWindow() const;
	UFUNCTION(BlueprintPure, Category = "Enemy")
	bool IsInCriticalDodgeWindow(float CritWindow) const;
	UFUNCTION(BlueprintCallable, Category = "Enemy")
	void SetCriticalDodgeAvailableIfInWindow(float CritWindow);
	UFUNCTION(BlueprintCallable, Category = "Enemy")
	void SetCriticalDodgeAvailable(bool bAvailable) { bIsCriticalDodgeAvailable = bAvailable; }
	UFUNCTION(BlueprintPure, Category = "Enemy")
	EEnemyTargetDodgeEventType GetDodgeEventTypeForAttackPhase() const;
	UFUNCTION(BlueprintCallable, Category = "Enemy")
	bool RequestAttackTicket(EAttackTicketType AttackType);
	UFUNCTION(BlueprintCallable, Category = "Enemy")
	void HandleUnusedTicketRemoved();
	UFUNCTION(BlueprintPure, Category = "Enemy")
	float GetLastTicketRequestTime() const { return LastTicketRequestTime; }
	UFUNCTION(BlueprintPure, Category = "Enemy")
	float GetLastTicketUseTime() const { return LastTicketUseTime; }
	UFUNCTION(BlueprintPure, Category = "Enemy")
	bool IsThreatIndicatorManuallyHidden() const { return bThreatIndicatorManuallyHidden; }
	UFUNCTION(BlueprintCallable, Category = "Enemy")
	void HideThreatIndicator() { bThreatIndicatorManuallyHidden = true; }

	// ---- Look

	UFUNCTION(BlueprintCallable, Category = "Enemy")
	void StartDamageFlash(FColor Color);
	void UpdateDamageFlash(float DeltaSeconds);
	float GetDamageFlashPhase() const { return DamageFlashPhase; }
	FColor GetDamageFlashColor() const { return DamageFlashColor; }
	const TArray<UMaterialInstanceDynamic*>& GetMaterialInstances() const { return MaterialInstances; }
	UFUNCTION(BlueprintPure, Category = "Enemy")
	FEnemyParticleColorOverrideSettings GetParticleColors() const { return ParticleColors; }
	// Copies the set; the weapons keep the bullet colour they were given at begin of play.
	UFUNCTION()
	void SetParticleColors(const FEnemyParticleColorOverrideSettings& ColorSet);
	// The colour an effect of that type takes and whether it is used; for Custom, the first custom
	// entry named CustomColorName. False, OutColor untouched, without an entry.
	UFUNCTION(BlueprintCallable, Category = "Enemy")
	bool TryGetParticleColorOverride(EEnemyParticleColorType Type, FColor& OutColor, FName CustomColorName) const;
	// Sets the footstep switch while the enemy lives; content posts the footstep itself.
	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Enemy")
	void PlayFootstep();
	virtual void PlayFootstep_Implementation();

	// ---- Aggression, threat and targeting

	UFUNCTION(BlueprintPure, Category = "Enemy")
	virtual EAggressionState GetAggressionState() const { return AggressionState; }
	void SetAggressionStateForTest(EAggressionState State) { AggressionState = State; }
	UFUNCTION(BlueprintPure, Category = "Enemy")
	bool HasBeenActivated() const { return AggressionState != EAggressionState::EAS_Inactive; }
	// Hands an enemy message to the controller; dropped without one.
	virtual void ReceiveMessage(const FEnemyMessage& Message);
	// Tells every machine of an aggression change; each runs OnAggressionStateChanged.
	UFUNCTION(NetMulticast, Reliable, Category = "Enemy")
	void MulticastAggressionStateChanged(EAggressionState OldState, EAggressionState NewState);
	virtual void MulticastAggressionStateChanged_Implementation(EAggressionState OldState, EAggressionState NewState);
	UFUNCTION(BlueprintNativeEvent, Category = "Enemy")
	void OnAggressionStateChanged(EAggressionState OldState, EAggressionState NewState);
	virtual void OnAggressionStateChanged_Implementation(EAggressionState OldState, EAggressionState NewState);
	// Content's line-of-sight events, run on every machine.
	UFUNCTION(NetMulticast, Reliable, Category = "Enemy")
	void MulticastGainLOS(FVector PlayerPos, AActor* TargetPlayer);
	virtual void MulticastGainLOS_Implementation(FVector PlayerPos, AActor* TargetPlayer);
	UFUNCTION(NetMulticast, Reliable, Category = "Enemy")
	void MulticastLostLOS();
	virtual void MulticastLostLOS_Implementation();
	UFUNCTION(BlueprintImplementableEvent, Category = "Enemy")
	void OnGainLOS(FVector PlayerPos, AActor* TargetPlayer);
	UFUNCTION(BlueprintImplementableEvent, Category = "Enemy")
	void OnLostLOS();
	// Counts the enemy as a threat to its current target once.
	UFUNCTION(NetMulticast, Reliable, BlueprintCallable, Category = "Enemy")
	void EnableEnemyAsThreat();
	virtual void EnableEnemyAsThreat_Implementation();
	UFUNCTION(BlueprintPure, Category = "Enemy")
	bool IsVisibleAsThreat() const { return bVisibleAsThreat; }
	// The HUD shows the enemy's indicator while it is active.
	bool ShowHudIndicator() const { return bShowHudIndicator; }
	// Within the local player's camera field of view (scaled) seen from above; true without a
	// controller or local player to ask.
	UFUNCTION(BlueprintPure, Category = "Enemy")
	bool IsInCameraViewCone(float ScaleFOV) const;
	// Point lies in the cone from PlayerLoc towards the enemy that widens to ViewConeRadius at the
	// enemy; OutAwayVector points from the cone's axis to Point.
	UFUNCTION(BlueprintPure, Category = "Enemy")
	bool IsPointInViewConeToEnemy(const FVector& PlayerLoc, const FVector& Point, float ViewConeRadius, FVector& OutAwayVector) const;
	AActor* GetCurrentTarget() const { return CurrentTarget; }
	void SetCurrentTarget(AActor* NewTarget);
	UFUNCTION()
	void OnClientReceiveCurrentTarget();
	void SetAimDirRot(const FRotator& Rotation) { AimDir = Rotation; }
	AActor* GetFocusActor() const { return FocusActor; }
	void SetFocusActor(AActor* Actor) { FocusActor = Actor; }
	FCurrentEnemyStatus& GetCurrentEnemyStatus() { return CurrentEnemyStatus; }
	const FCurrentEnemyStatus& GetCurrentEnemyStatus() const { return CurrentEnemyStatus; }
	// A status the host sent is checked before anything reads it: an aggression byte out of range
	// becomes the default, rotation entries of unknown sources and any beyond one per source go.
	UFUNCTION()
	void OnRep_CurrentEnemyStatus();
	UFUNCTION(BlueprintPure, Category = "Enemy")
	bool ShouldShowThreatWarningRegardlessOfDistance() const { return bShowThreatWarningRegardlessOfDistance; }
	UFUNCTION(BlueprintCallable, Category = "Enemy")
	void SetShowThreatWarningRegardlessOfDistance(bool bShow) { bShowThreatWarningRegardlessOfDistance = bShow; }

	// ---- Classification and settings

	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Enemy")
	bool IsBoss() const;
	virtual bool IsBoss_Implementation() const { return false; }
	// Whether a kill of this enemy drops its loot.
	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Enemy")
	bool EnableDeathRewards() const;
	virtual bool EnableDeathRewards_Implementation() const { return true; }
	// The room the enemy stands in, -1 outside rooms.
	UFUNCTION(BlueprintPure, Category = "Enemy")
	int32 GetCurrentRoomIndex() const;
	bool IsRelevantForRoomLockdown() const { return bRelevantForRoomLockdown; }
	UFUNCTION(BlueprintPure, Category = "Enemy")
	static EEnemyClassification GetEnemyClassification(const AActor* Actor);
	EEnemyClassification GetClassification() const { return GetEnemyClassification(this); }
	UFUNCTION(BlueprintPure, Category = "Enemy")
	static bool IsCountedAsEnemy(const AActor* Actor);
	bool IsElite() const { return bElite; }
	void SetElite(bool bInElite) { bElite = bInElite; }
	// How many splits made this enemy from a killed one (0 for a spawned one).
	int32 GetSplitRecursionDepth() const { return SplitRecursionDepth; }
	void SetSplitRecursionDepth(int32 Depth) { SplitRecursionDepth = Depth; }
	FEnemyMultiplayerScalingSettings GetMultiplayerScalingSettings() const;
	UDataAsset_EnemyBase* GetSettingsDataAsset() const { return SettingsDataAsset; }
	void SetSettingsDataAsset(UDataAsset_EnemyBase* Asset) { SettingsDataAsset = Asset; }
	UFUNCTION(BlueprintCallable, Category = "Enemy")
	void HandleEnemySettingsUpdate();
	UFUNCTION(BlueprintImplementableEvent, Category = "Enemy")
	void UpdateEnemySettings();
	UFUNCTION(BlueprintPure, Category = "Enemy")
	EAggressionGroup GetAggressionGroup() const { return AggressionGroup; }
	void SetAggressionGroupForTest(EAggressionGroup Group) { AggressionGroup = Group; }
	// The group the enemy belongs to, or null; an enemy in a group is offered to no generator.
	UFUNCTION(BlueprintPure, Category = "Enemy")
	UEnemyGroup* GetEnemyGroup() const { return EnemyGroup; }
	UFUNCTION(BlueprintCallable, Category = "Enemy")
	void SetEnemyGroup(UEnemyGroup* Group) { EnemyGroup = Group; }
	UFUNCTION(BlueprintPure, Category = "Enemy")
	EEnemyType GetEnemyType() const { return EnemyType; }
	EEnemyCombatRole GetCombatRole() const { return CombatRole; }
	UFUNCTION(BlueprintPure, Category = "Enemy")
	int32 GetSignedEnemyID() const { return EnemyID; }
	uint32 GetEnemyID() const { return static_cast<uint32>(EnemyID); }
	// The enemy belongs to its room's encounter and is counted by the room's bookkeeping.
	bool IsPartOfEncounter() const { return bIsPartOfEncounter; }
	void SetEnemyID(int32 ID) { EnemyID = ID; }
	UFUNCTION(BlueprintPure, Category = "Enemy")
	float GetTimeSeconds() const;
	UFUNCTION(BlueprintPure, Category = "Enemy")
	FVector GetAnchorPoint() const { return AnchorPoint; }
	UFUNCTION(BlueprintCallable, Category = "Enemy")
	void SetAnchorPoint(const FVector& NewAnchorPoint) { AnchorPoint = NewAnchorPoint; }
	UFUNCTION(BlueprintPure, Category = "Enemy")
	EEnemyWolfpackState GetWolfpackState() const { return WolfpackState; }
	UFUNCTION(BlueprintCallable, Category = "Enemy")
	void SetWolfpackState(EEnemyWolfpackState State, float Time);
	UFUNCTION(BlueprintPure, Category = "Enemy")
	float SquareDistanceTo(const FVector& Location) const { return FVector::DistSquared(GetActorLocation(), Location); }
	UFUNCTION(BlueprintPure, Category = "Enemy")
	float SquareDistance2DTo(const FVector& Location) const { return FVector::DistSquared2D(GetActorLocation(), Location); }
	UFUNCTION(BlueprintPure, Category = "Enemy")
	static bool IsBeamTargetingLineDisabled();
	UFUNCTION(BlueprintPure, Category = "Enemy")
	static bool IsEnemyAudioThreatDebugVarEnabled();
	// Hides the floating health bar for this frame and the next.
	UFUNCTION(BlueprintCallable, Category = "Enemy")
	void RequestHideHealthBar() { HideHealthBarFrames = 2; }
	// Bosses have a bar of their own.
	virtual bool ShouldShowHealthBar_Implementation() const override { return !IsBoss(); }
	virtual bool WasRequestedToHideHealthBar_Implementation() const override { return HideHealthBarFrames > 0; }
	UFUNCTION(BlueprintPure, Category = "Enemy")
	bool IsMeshCollisionSuppressed() const { return bMeshCollisionSuppressed; }
	UFUNCTION(BlueprintCallable, Category = "Enemy")
	void SetMeshCollisionSuppressed(bool bSuppressed) { bMeshCollisionSuppressed = bSuppressed; }
	void SetMeshHideFrameCounter(int32 Frames) { MeshHideFrameCounter = Frames; }
	UFUNCTION(BlueprintCallable, Category = "Enemy")
	void OverrideAllowTouchDamage(float Time) { TouchDamageSettings.AllowDamageOverrideTimer = Time; }
	const FEnemyTouchDamageSettings& GetTouchDamageSettings() const { return TouchDamageSettings; }
	// The movement follows the controller's desired rotation, not the movement's direction.
	bool IsControllerDesiredRotationHackActive() const { return bControllerDesiredRotationHack; }

	// ---- Damage and death (EnemyBaseDeath.cpp)

	// Every blocking hit: the running behaviours hear of it, and a touch may damage and knock
	// back the character hit.
	virtual void NotifyHit(UPrimitiveComponent* MyComp, AActor* Other, UPrimitiveComponent* OtherComp, bool bSelfMoved, FVector HitLocation, FVector HitNormal,
		FVector NormalImpulse, const FHitResult& Hit) override;
	float GetPlayerCollisionDamage() const { return PlayerCollisionDamage; }

	// Bound to the health component's OnDamageTaken from begin to end of play.
	UFUNCTION(BlueprintNativeEvent, Category = "Enemy")
	void OnDamageTaken(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent);
	virtual void OnDamageTaken_Implementation(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent);
	// Bound to the health component's OnDeath: leaves the enemy manager (which tells of the kill)
	// but stays in its tick manager until end of play, lets go of the controller, stops blocking
	// and is destroyed after a short life span.
	UFUNCTION(BlueprintNativeEvent, Category = "Enemy")
	void OnDeath(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent);
	virtual void OnDeath_Implementation(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent);
	UFUNCTION(BlueprintCallable, Category = "Enemy")
	void ClearCurrentTargetAfterDeath();
	// An avenge fight's enemy tells its ghost (the one named AvengeForGhostName) that it died.
	void NotifyGhostAvenged();
	virtual void FellOutOfWorld(const UDamageType& DamageType) override;
	// Every actor this enemy has damaged in its life.
	const TSet<AActor*>& GetDamagedTargets() const { return DamagedTargets; }
	// A co-op elite can still grant its players' same-weapon kill.
	bool IsCoopSameWeaponKillOpen() const { return bCoopSameWeaponKill; }

	// Seconds a dead enemy stays without a death behaviour.
	static constexpr float DeathLifeSpan = 1.f;

	// ---- Enemy manager

	UFUNCTION(BlueprintCallable, Category = "Enemy")
	void AddToEnemyManager();
	void RemoveFromEnemyManager(bool bRemoveFromTickManager);
	bool IsAddedToEnemyManager() const { return bAddedToEnemyManager; }
	// The world's enemy manager, looked up once and kept while it lives: the per-frame checks
	// ask for it many times a frame, and the look-up walks the game state and the registry.
	AEnemyManager* GetEnemyManager() const;
	// The factors multiplayer scaling applied to this enemy, 1 and 1 while unscaled.
	bool IsMultiplayerScaled() const { return bMultiplayerScaled; }
	void SetMultiplayerScaling(bool bScaled, float HealthFactor, float DamageFactor);
	float GetAppliedHealthScaling() const { return AppliedHealthScaling; }
	float GetAppliedDamageScaling() const { return AppliedDamageScaling; }

	// ---- Components

	UFUNCTION(BlueprintPure, Category = "Enemy")
	AEnemyControllerBase* GetEnemyController() const;
	UFUNCTION(BlueprintPure, Category = "Enemy")
	UCorvainFlyingMovementComponent* GetFlyingMovementComponent() const;
	UFUNCTION(BlueprintPure, Category = "Enemy")
	AActor* GetShieldActor() const { return ShieldActor; }
	void SetShieldActor(AActor* Shield) { ShieldActor = Shield; }
	UDamageTargetListenerComponent* GetDamageTargetListener() const { return DamageTargetListener; }
	// Those of its components the enemy tick manager's full updates walk.
	FEnemyComponentTickList& GetManagerTickedComponents() { return ManagerTickedComponents; }
	// Asks the processor for what the enemy tick manager's update of this enemy reads first, in
	// three steps (0, 1, 2) an entry apart, each reading only what the step before fetched: the
	// enemy's own fields, then its lists, controller and the components its essential update reads,
	// then the listed components and the animation instance. Never changes the enemy.
	void PrefetchForManagerUpdate(int32 Step);

	bool ShouldClampMeleeHitTimeDilation() const { return bClampMeleeHitTimeDilation; }
	// A blade's full-strength hit stop leaves this enemy a thousandth of its speed instead of none.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemy|Damage")
	bool bClampMeleeHitTimeDilation = false;

	// Set before the enemy's construction finishes to make it an elite. Sent once to clients,
	// whose copies take the elite's look from it.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, ReplicatedUsing = OnRep_Elite, Category = "Enemy", meta = (ExposeOnSpawn = true))
	bool bElite = false;
	// What makes this type elite, applied once with the settings asset.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemy|Elite")
	UDataAsset_EliteEnemyBase* EliteDataAsset = nullptr;
	// Made for an elite when its components are initialised.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemy|Elite")
	TSubclassOf<UEliteEnemyComponent> EliteComponentClass;
	UEliteEnemyComponent* GetEliteComponent() const { return EliteComponent; }
	// Runs the modifier's effect on this enemy and remembers it; nothing for a null or dying one.
	UFUNCTION(BlueprintCallable, Category = "Enemy|Elite")
	void ApplyEliteModifier(UEliteModifier* Modifier);
	UFUNCTION(BlueprintPure, Category = "Enemy|Elite")
	bool HasModifierBeenApplied(const UEliteModifier* Modifier) const;
	const TArray<UEliteModifier*>& GetAppliedEliteModifiers() const { return AppliedEliteModifiers; }
	UDamageMultiplierManagerComponent* GetDamageMultiplierManagerComponent() const { return DamageMultiplierManagerComponent; }
	UDataAsset_EliteEnemyBase* GetEliteDataAsset() const { return EliteDataAsset; }
	UFUNCTION(BlueprintPure, Category = "Enemy")
	UWeaponManagerComponent* GetWeaponManagerComponent() const { return WeaponManagerComponent; }
	UFUNCTION(BlueprintPure, Category = "Enemy")
	ULockOnTargetComponent* GetLockOnTargetComponent() const { return LockOnTargetComponent; }
	UFUNCTION(BlueprintPure, Category = "Enemy")
	UDespawnableActorComponent* GetDespawnableActorComponent() const { return DespawnableActorComponent; }
	UFUNCTION(BlueprintPure, Category = "Enemy")
	UAkComponent* GetSoundsComponent() const { return Sounds; }
	ULootComponent* GetLootComponent() const { return LootComponent; }
	// Where this enemy's loot for the killer lands, worked out once: towards the killer over
	// ground and away from edges; the enemy's own place without a killer. Later calls give the
	// same point whoever asks.
	UFUNCTION(BlueprintCallable, Category = "Enemy")
	FVector GetLootDropLocation(AActor* Killer);
	USpawnVisualComponent* GetSpawnVisualComponent() const { return SpawnVisualComponent; }
	UMinimapObject* GetMinimapObject() const { return MinimapObject; }

	UPROPERTY(BlueprintAssignable, Category = "Enemy")
	FEnemyAggressionStateChanged AggressionStateChanged;

	// Which ghost this enemy is the avenger for, none for ordinary enemies.
	FName GetAvengeForGhostName() const { return AvengeForGhostName; }
	void SetAvengeForGhostName(FName GhostName) { AvengeForGhostName = GhostName; }

	// The first of DeathBehaviors (highest priority first) runnable for this death; null for none.
	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Enemy|Death")
	UEnemyDeathBehaviorBase* SelectDeathBehavior(const FCorvainDamageEvent& DamageEvent);
	virtual UEnemyDeathBehaviorBase* SelectDeathBehavior_Implementation(const FCorvainDamageEvent& DamageEvent);
	UFUNCTION(BlueprintPure, Category = "Enemy|Death")
	UEnemyDeathBehaviorBase* GetCurrentDeathBehavior() const { return CurrentDeathBehavior; }
	const TArray<UEnemyDeathBehaviorBase*>& GetDeathBehaviors() const { return DeathBehaviors; }

protected:
	UFUNCTION()
	virtual void OnTargetDamaged(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent);
	// The chosen death behaviour takes the body over; false leaves it to the ragdoll and short life span.
	virtual bool StartDeathBehavior(const FCorvainDamageEvent& DamageEvent);

	UFUNCTION()
	void OnSerializeState(TScriptInterface<IDespawnableActorSerializer> Serializer);

	// Alive: the reward and spawn paths of the damage and death handling read these.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Enemy", meta = (ExposeOnSpawn = true))
	int32 GroupId = 0;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Enemy", meta = (ExposeOnSpawn = true))
	bool bIsPartOfEncounter = true;
	UPROPERTY(BlueprintReadOnly, Category = "Enemy")
	bool bHasEverBeenAggroed = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Enemy", meta = (ExposeOnSpawn = true))
	FName AvengeForGhostName;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemy")
	UDataAsset_EnemyBase* SettingsDataAsset = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemy")
	bool bUnpossessOnDeath = true;
	// Every death behaviour on the actor, highest priority first, gathered at begin of play.
	UPROPERTY(Transient)
	TArray<UEnemyDeathBehaviorBase*> DeathBehaviors;
	UPROPERTY(Transient)
	UEnemyDeathBehaviorBase* CurrentDeathBehavior = nullptr;
	UPROPERTY(Transient)
	UEliteEnemyComponent* EliteComponent = nullptr;
	UPROPERTY(Transient)
	TArray<UEliteModifier*> AppliedEliteModifiers;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemy")
	EEnemyType EnemyType = EEnemyType::Generic;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemy")
	EAggressionGroup AggressionGroup = EAggressionGroup::EAG_None;
	UPROPERTY(Transient)
	UEnemyGroup* EnemyGroup = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemy")
	bool bRelevantForRoomLockdown = true;
	UPROPERTY(ReplicatedUsing = OnClientReceiveCurrentTarget, BlueprintReadOnly, Category = "Enemy")
	AActor* CurrentTarget = nullptr;
	UPROPERTY(Transient)
	AActor* ClientCachedCurrentTarget = nullptr;
	UPROPERTY(Replicated, BlueprintReadOnly, Category = "Enemy")
	AActor* FocusActor = nullptr;
	UPROPERTY(BlueprintReadOnly, Category = "Enemy")
	bool bVisibleAsThreat = true;
	UPROPERTY(BlueprintReadOnly, Category = "Enemy")
	bool bShowHudIndicator = false;
	UPROPERTY(Replicated, BlueprintReadOnly, Category = "Enemy")
	FRotator AimDir = FRotator::ZeroRotator;
	UPROPERTY(BlueprintReadOnly, Category = "Enemy")
	float DamageFlashPhase = 0.f;
	UPROPERTY(BlueprintReadOnly, Category = "Enemy")
	FColor DamageFlashColor = FColor::White;
	UPROPERTY(Transient)
	TArray<UMaterialInstanceDynamic*> MaterialInstances;
	UPROPERTY(BlueprintReadOnly, Category = "Enemy")
	EAggressionState AggressionState = EAggressionState::EAS_Inactive;
	UPROPERTY(BlueprintReadOnly, Category = "Enemy")
	FEnemyAttackPhaseData CurrentAttackPhaseData;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemy")
	float AttackWarningTimeOffset = 0.15f;
	UPROPERTY(Transient)
	bool bHasHandledAttackPhaseWarning = false;
	UPROPERTY(BlueprintReadOnly, Category = "Enemy")
	EEnemyWolfpackState WolfpackState = EEnemyWolfpackState::None;
	UPROPERTY(BlueprintReadOnly, Category = "Enemy")
	float WolfpackStateTimer = 0.f;
	UPROPERTY(BlueprintReadOnly, Category = "Enemy")
	FVector AnchorPoint = FVector::ZeroVector;
	UPROPERTY(Transient)
	AEnemyControllerBase* CachedController = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemy")
	float DamageFlashTime = 0.2f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemy")
	int32 MeshHideFrameCounter = -1;
	UPROPERTY(ReplicatedUsing = OnRep_CurrentEnemyStatus, BlueprintReadOnly, Category = "Enemy")
	FCurrentEnemyStatus CurrentEnemyStatus;
	UPROPERTY(BlueprintReadOnly, Category = "Enemy")
	float LastTicketRequestTime = -1.f;
	UPROPERTY(BlueprintReadOnly, Category = "Enemy")
	float LastTicketUseTime = -1.f;
	UPROPERTY(Transient)
	bool bThreatIndicatorManuallyHidden = false;
	UPROPERTY(Transient)
	bool bIsCriticalDodgeAvailable = false;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemy")
	EEnemyCombatRole CombatRole = EEnemyCombatRole::None;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemy|Tick")
	float TickPriority = 1.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemy|Tick")
	bool bCanUseEnemyTickManager = true;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemy|Tick")
	bool bOverridePhysicsEnableDetectionRadius = false;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemy|Tick")
	float PhysicsEnableDetectionRadius = 500.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemy")
	bool bProjectAnchorPointToNavigation = false;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemy")
	bool bForceAggroWhenRoomNearlyEmpty = false;
	// Authority, every full tick with bForceAggroWhenRoomNearlyEmpty: once the enemy's room holds
	// no more than "corvain__enemy__force_aggro_percent" of its enemies, the enemy is held on its
	// target, or on the nearest player in the room when that one is the better target, for 2 s.
	void ForceAggroIfRoomIsNearlyEmpty();
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemy")
	FEnemyTouchDamageSettings TouchDamageSettings;
	// What one touch costs the character touched.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemy|Damage")
	float PlayerCollisionDamage = 1.f;
	// A touched character is launched away at this share of the enemy's speed, at least
	// MinImpactVelocityMagnitude, and lifted by ImpactVelocityHeightAdd.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemy|Damage")
	float ImpactVelocityTransferPercentage = 0.4f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemy|Damage")
	float ImpactVelocityHeightAdd = 100.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemy|Damage")
	float MinImpactVelocityMagnitude = 1000.f;
	// Switches the movement between nav-walking and walking by whether the navigation is under
	// the enemy and no animation request moves it.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemy|Movement")
	bool bAutoManageNavMovementMode = true;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Enemy|Aiming")
	bool bForceWeaponAimAtTarget_Enabled = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Enemy|Aiming")
	bool bForceWeaponAimAtTarget_TrackingTarget = true;
	UPROPERTY(Transient, BlueprintReadWrite, Category = "Enemy|Aiming")
	FVector ForceWeaponAimAtTarget_CurrentTarget = FVector::ZeroVector;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Enemy|Look")
	FEnemyParticleColorOverrideSettings ParticleColors;

	UPROPERTY(EditAnywhere, Category = "Enemy|Sound")
	UAkAudioEvent* SpawnSfx = nullptr;
	UPROPERTY(EditAnywhere, Category = "Enemy|Sound")
	UAkAudioEvent* PassiveIdleLoopSfx = nullptr;
	UPROPERTY(EditAnywhere, Category = "Enemy|Sound")
	UAkAudioEvent* PassiveIdleLoopSfxStop = nullptr;
	UPROPERTY(EditAnywhere, Category = "Enemy|Sound")
	UAkAudioEvent* AggressiveIdleLoopSfx = nullptr;
	UPROPERTY(EditAnywhere, Category = "Enemy|Sound")
	UAkAudioEvent* AggressiveIdleLoopSfxStop = nullptr;
	// Played when the enemy first wakes, and when it turns aggressive.
	UPROPERTY(EditAnywhere, Category = "Enemy|Sound")
	UAkAudioEvent* ActivationSfx = nullptr;
	UAkAudioEvent* GetActivationSfx() const { return ActivationSfx; }
	UPROPERTY(EditAnywhere, Category = "Enemy|Sound")
	UAkAudioEvent* SpottedPlayerSfx = nullptr;
	UPROPERTY(EditAnywhere, Category = "Enemy|Sound")
	UAkAudioEvent* HitSfx = nullptr;
	// Played instead of HitSfx for a hit that a weak spot multiplied.
	UPROPERTY(EditAnywhere, Category = "Enemy|Sound")
	UAkAudioEvent* CritHitSfx = nullptr;
	UPROPERTY(EditAnywhere, Category = "Enemy|Sound")
	UAkAudioEvent* KilledSfx = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemy|Sound")
	bool bAutoPlayKilledSFXOnDeath = true;
	// Enemies within these distances hear of this one's death and of a player's hit on it.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemy|Damage")
	float DeathMessageRadius = 5000.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemy|Damage")
	float DamageMessageRadius = 1500.f;
	// Clarity every machine's own player gains when this enemy dies there.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemy|Damage")
	int32 ClarityAwardedOnDeath = 0;
	// A dying enemy pushes the fluid round it away.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemy|Damage")
	bool bApplyDeathFluidImpact = false;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemy|Damage")
	float DeathFluidImpactRadius = 500.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemy|Damage")
	float DeathFluidImpactStrength = 5000.f;
	UPROPERTY(Transient)
	TSet<AActor*> DamagedTargets;
	// World time of the last hit sound (also of a hit that had no sound to play).
	UPROPERTY(Transient)
	float LastHitSfxTime = 0.f;
	// A co-op elite killed by both players, each with the main weapon it had when the elite
	// appeared (both of one kind), earns the players a flag. The players' weapons then, and who hit it.
	UPROPERTY(Transient)
	bool bCoopSameWeaponKill = false;
	TWeakObjectPtr<APlayerGun> CoopServerPlayerWeapon;
	TWeakObjectPtr<APlayerGun> CoopClientPlayerWeapon;
	UPROPERTY(Transient)
	bool bCoopServerPlayerContributed = false;
	UPROPERTY(Transient)
	bool bCoopClientPlayerContributed = false;

	UFUNCTION()
	void OnPlayerWeaponChanged(APlayerGun* NewMainWeapon, APlayerGun* OldMainWeapon);

	// Components, created with the names content refers to.
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Enemy")
	ULockOnTargetComponent* LockOnTargetComponent = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Enemy")
	UThreatComponent* ThreatComponent = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Enemy")
	UWeaponManagerComponent* WeaponManagerComponent = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Enemy")
	UDespawnableActorComponent* DespawnableActorComponent = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Enemy")
	UHitReactionEffectSpawnerComponent* HitReactionEffectSpawnerComponent = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Enemy")
	UAkComponent* Sounds = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Enemy")
	UMinimapObject* MinimapObject = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Enemy")
	UPingableComponent* PingableComponent = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Enemy")
	USpawnVisualComponent* SpawnVisualComponent = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Enemy")
	UTimeDilationComponent* TimeDilationComponent = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Enemy")
	UDamageMultiplierManagerComponent* DamageMultiplierManagerComponent = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Enemy")
	UDamageTargetListenerComponent* DamageTargetListener = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Enemy")
	ULootComponent* LootComponent = nullptr;
	FVector CachedLootDropLocation = FVector::ZeroVector;
	bool bLootDropLocationCached = false;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Enemy")
	UVegetationDisplacerComponent* VegetationDisplacer = nullptr;
	// The death effect content gives a kind of enemy in place of the named ones; none by default.
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Enemy")
	UKZWParticleComponent* DeathPC = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Enemy")
	UKZWParticleComponent* PredatorVisionPC = nullptr;

	// Content's teleport notifications, raised by its teleport behaviours.
	UPROPERTY(BlueprintAssignable, BlueprintCallable, Category = "Enemy")
	FEnemyTeleportSignature OnTeleportStart;
	UPROPERTY(BlueprintAssignable, BlueprintCallable, Category = "Enemy")
	FEnemyTeleportSignature OnTeleportEnd;
	// Splits behind this enemy: a splitting modifier's copies are one deeper than their source.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Enemy")
	int32 SplitRecursionDepth = 0;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemy|Death")
	float DeathKnockbackForce = 10000.f;
	// The animation requests content sends for these actions; empty until it sets them.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Enemy|Animation")
	FTargetedAnimationRequestDescriptor JumpAnimationRequest;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Enemy|Animation")
	FTargetedAnimationRequestDescriptor ReloadAnimationRequest;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Enemy|Animation")
	FTargetedAnimationRequestDescriptor HookShotAnimationRequest;
	// Saved content may still hold it; nothing reads it.
	UPROPERTY(EditAnywhere, Category = "Enemy", meta = (DeprecatedProperty))
	int32 CurrencySpawnerCount = 0;

	// The outline the local player sees from this adrenaline level on, while near and in a fight.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemy|PredatorVision")
	int32 PredatorVisionActivationLevel = 3;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemy|PredatorVision")
	bool PredatorVisionEnabled = true;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemy|PredatorVision")
	float PredatorVisionActivationDistance = 40000.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemy|PredatorVision")
	float PredatorCheckInterval = 0.1f;

	UFUNCTION()
	void OnPlayerAdrenalineLevelChanged(int32 OldLevel, int32 NewLevel);

	UPROPERTY(Transient)
	AActor* ShieldActor = nullptr;

	// Unreflected state other code relies on.
	bool bAddedToEnemyManager = false;
	mutable TWeakObjectPtr<AEnemyManager> KnownEnemyManager;
	bool bNeedToApplyDataAssetSettingsOnPossess = false;
	bool bIsMoving = true;
	float MovingCheckTimer = 0.f;
	FVector MovingCheckLastLocation = FVector::ZeroVector;
	float MovingDistanceThreshold = 20.f;
	bool bShowThreatWarningRegardlessOfDistance = false;
	TArray<FGuaranteedTickRequest, TInlineAllocator<MaxGuaranteedTickRequests>> GuaranteedTickRequests;
	bool bMeshCollisionSuppressed = false;
	bool bCachedPhysicsOptimisedAway = false;
	uint32 PhysicsOptimisedAwayFrame = 0;
	bool bPhysicsOptimisedAwayCached = false;
	float SpawnTime = -1.f;
	bool bPendingDuplicateBossCheck = false;
	int32 EnemyID = -1;
	int32 HideHealthBarFrames = 0;
	int32 PostInitializeComponentsCount = 0;
	bool bMultiplayerScaled = false;
	float AppliedHealthScaling = 1.f;
	float AppliedDamageScaling = 1.f;
	// Predator-vision condition bits: adrenaline level, distance, no cinematic, aggression, sight.
	enum EPredatorVisionCondition : uint8
	{
		PVC_Adrenaline = 1,
		PVC_Distance = 2,
		PVC_NoCinematic = 4,
		PVC_Aggression = 8,
		PVC_Sight = 16,
		PVC_All = 31,
	};
	bool bPredatorVisionBound = false;
	uint8 PredatorVisionConditions = 0;
	float PredatorCheckTimer = 0.f;
	bool bControllerDesiredRotationHack = false;
	// The speed last given to the sounds' "Enemy_Velocity" (-1: none yet).
	float LastSoundSpeed = -1.f;
	FEnemyComponentTickList ManagerTickedComponents;

private:
	void CreateEnemyComponents();
	// The touch-damage half of NotifyHit.
	void ApplyTouchDamage(ACorvainCharacter& Other, const FVector& HitLocation, const FVector& HitNormal, const FHitResult& Hit);
	// Steps of the death processing (EnemyBaseDeath.cpp).
	void StopActionsOnDeath();
	void GatherDeathBehaviors();
	void CreateEliteComponent();
	void StartElite();
	UFUNCTION()
	void OnRep_Elite();
	void SendDeathAnalytics(const FCorvainDamageEvent& DamageEvent) const;
	void PlayDeathSounds();
	void ApplyDeathFluidImpact();
	// Tells enemies within Radius, at the end of the frame, about Player.
	void QueueMessageAbout(AActor* Player, EEnemyMessageType Type, float Radius);
	// The co-op elite's weapon bookkeeping (EnemyBaseCoopElite.cpp): started at begin of play,
	// kept up by every player's hit and settled by the killing blow.
	void StartCoopEliteTracking();
	void StopCoopEliteTracking();
	void TrackCoopEliteHit(const FCorvainDamageEvent& DamageEvent, const APlayerCharacter& Player);
	// A player's kill of an elite: one "EliteKill" in the save game's statistics of this enemy's
	// kind, then the co-op bookkeeping's killing blow.
	void SettleEliteKill(const FCorvainDamageEvent& DamageEvent, const APlayerCharacter& Killer);
	// A co-op boss marks both players' downing components as it begins play; its death rewards a
	// fight in which neither went down ("CoopBoss" and the class name).
	void StartCoopBossFight();
	void SettleCoopBossKill();
	bool ShouldSkeletalMeshPhysicsBeOptimisedAway_Internal();
	// As the public ones, with the world's enemy manager (or null) looked up once by the caller.
	float DistanceToClosestPlayerBullet(AEnemyManager* Enemies) const;
	float DistanceSqrToClosestPlayerBeam(AEnemyManager* Enemies) const;
	// The local player swings its melee weapon within Radius x sqrt(2), or aims through Radius.
	bool IsNearLocalPlayerAttack(float Radius) const;
	void UpdateMeshCollision();
	// The enemy animation picks how much of it runs while unseen.
	void EvaluateAnimationOptimization();
	void CheckDuplicateBoss();
	void CheckIfEnemyIsMoving(float DeltaSeconds);
	void UpdateAttackPhaseTime(float DeltaSeconds);
	void TickCounters(float DeltaSeconds);
	void TickWolfpackState(float DeltaSeconds);
	void UpdateNavMovementMode();
	// Whether the agent's navigation location lies on the navigation within the capsule's height.
	bool IsOnNavigation() const;
	void UpdateSoundParameters();
	void TrackForcedWeaponAimTarget();
	// Hands the bullet colour override to the player-type weapons the enemy carries.
	void ApplyParticleColors();
	void ApplyControllerDesiredRotationHack();
	void ExpireGuaranteedTickRequests();
	void StartIdleLoopSound(bool bStop);
	void BuildMaterialInstances();
	// Binds to the local player's adrenaline once it exists and takes its level as the first condition.
	void BindPredatorVision();
	void UpdatePredatorVision(float DeltaSeconds);
};
