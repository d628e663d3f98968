#pragma once

#include "CoreMinimal.h"
#include "CollisionQueryParams.h"
#include "Engine/HitResult.h"
#include "Game/Abilities/CorvainAbilityBlueprintLibrary.h"
#include "Game/Damage/CorvainDamageEvent.h"
#include "Game/Weapons/MeleeAttackTypes.h"
#include "Game/Weapons/PlayerWeapon.h"
#include "GameplayPrediction.h"
#include "Logging/LogRateLimiter.h"
#include "UObject/WeakObjectPtr.h"
#include "MeleeWeaponBase.generated.h"

class AEffectContainer;
class AEnemyBase;
class USphereComponent;
class UVegetationDisplacementManagerComponent;
class UWorld;
class AMeleeWeaponBase;
class APlayerCharacter;
class UAnimInstance;
class UAnimMontage;
class UGameplayEffect;
class UMeleeAttack;
class USkeletalMeshComponent;
class UTimeDilationComponent;
struct FTransientTimeDilation;
struct FAnimMontageInstance;
struct FBranchingPointNotifyPayload;
struct FHitResult;
struct FSavedMove_PlayerCharacter;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FMeleeEventSignature, AMeleeWeaponBase*, MeleeWeapon);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FMeleeCancelSignature);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FMeleeDamagedActorSignature, AActor*, DamagedActor, const FCorvainDamageEvent&, PointDamageEvent);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FMeleeDamageWindowSignature, bool, bDamageWindowActive);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FBladeWindowSignature, bool, bBladeVisible);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FTrailWindowSignature, bool, bTrailVisible);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FStopMontageSignature, float, BlendOutTime, bool, bInterrupt);

// How far a ground slam got: armed at its start, falling from its notify, landed.
enum class EMeleeGroundSlamState : uint8
{
	None = 0,
	Armed = 1,
	Falling = 2,
	Landed = 3,
};

/*
 * The player's melee weapon: a melee is started by the player's melee ability on the machine that
 * controls the owner, runs there and is mirrored on the other peers through remote-only
 * multicasts; the host follows a remote owner through the melee bits of its moves.
 *
 * A press chooses an attack set from the owner's situation (adrenaline, ground or air, moving or
 * idle), plays the attack's move montage and then its attack montage on the owner's mesh, and
 * reacts to the montage's named notifies (damage, combo, blade, trail, area attack, ground slam,
 * invulnerability, allow-exit, timed effects). Further presses queue the next attacks of the
 * combo, started as the combo window opens. Every attack starts the cooldown. Effects are
 * predicted on the owning client under keys it pushes to the host, which applies its copy's
 * effects under them, first pushed first used.
 *
 * Events on the weapon's machine: MeleeBeginDelegate at every start; MeleeEndDelegate at every
 * EndMelee and again when the cooldown runs out, after OnReloadDone and MeleeCooldownEndDelegate;
 * MeleeCheckAbilityQueueDelegate when the commitment time runs out.
 */
UCLASS(Abstract, Blueprintable)
class QUILLARK_API AMeleeWeaponBase : public APlayerWeapon
{
	GENERATED_BODY()

public:
	AMeleeWeaponBase();
	explicit AMeleeWeaponBase(const FObjectInitializer& ObjectInitializer);

	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;
	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	// Sweeps the blade after the frame's animation, while the damage window is open.
	virtual void TickSecondary(float DeltaSeconds) override;
	virtual void Tick(float DeltaSeconds) override;
	virtual void OnCollected(APlayerCharacter* Player) override;
	virtual void OnDropped_Implementation() override;
	virtual void ServerAddGunSlotUpgrade_Implementation(TSubclassOf<UGunSlotUpgrade> NewSlotUpgrade) override;
	virtual float GetClipDisplayPercentage_Implementation() const override;
	// A melee weapon never fires as a gun.
	virtual bool CheckIfReadyToFire_Implementation() override { return false; }

	// ---- Requests of the melee ability

	// Only for a locally controlled owner: tells the other peers (remote-only multicast) and starts
	// the melee here. False, and nothing done, otherwise.
	UFUNCTION(BlueprintCallable, Category = "Melee")
	bool RequestMeleeStart(int32 AbilityLevel);
	// A further press during a melee queues one more combo attack, up to the combo length.
	UFUNCTION(BlueprintCallable, Category = "Melee")
	void OnComboButtonPressed();
	// Ends the hold of the button; releases a charged attack.
	UFUNCTION(BlueprintCallable, Category = "Melee")
	void OnMeleeButtonReleased();
	// Ends a running melee (MeleeCancelSignature, then EndMelee interrupting); without one, stops a
	// montage the weapon still plays.
	UFUNCTION(BlueprintCallable, Category = "Melee")
	void CancelMelee(float BlendOutDuration);
	// Broadcasts MeleeEndDelegate; the locally controlled owner's machine also resets the melee and
	// tells the other peers. A negative blend-out leaves the animation running.
	UFUNCTION(BlueprintCallable, Category = "Melee")
	void EndMelee(float BlendOutDuration, bool bInterruptMontage);

	// ---- Queries

	// On the ground, or fewer air attacks than MaxAirAttacksPerFlight since the last landing.
	UFUNCTION(BlueprintPure, Category = "Melee")
	bool CanDoAttack() const;
	UFUNCTION(BlueprintPure, Category = "Melee")
	bool IsInMelee() const { return bIsInMelee; }
	// True while EndMelee tells its listeners, before the melee state is reset.
	bool IsEndingMelee() const { return bEndingMelee; }
	UFUNCTION(BlueprintPure, Category = "Melee")
	bool IsMeleeMontageActive() const { return ActiveMontage != nullptr; }
	UFUNCTION(BlueprintPure, Category = "Melee")
	bool IsOnCooldown() const { return CoolDownRemaining > 0.f; }
	UFUNCTION(BlueprintPure, Category = "Melee")
	bool IsCurrentAttackAirAttack() const { return CurrentAttackSet != nullptr && (CurrentAttackSet == &AttackSetAir || CurrentAttackSet == &AdrenalineAttackSetAir); }
	// 1 while combos are switched off; 3 with the overdrive tag; else MaxComboLength.
	UFUNCTION(BlueprintPure, Category = "Melee")
	int32 GetMaxComboLength() const;
	// (CoolDown + the owner's meta-modifiers' melee cooldown additions) x their cooldown factors,
	// never below 0.
	UFUNCTION(BlueprintPure, Category = "Melee")
	float GetAdjustedCooldown() const;
	// The product of the owner's meta-modifiers' melee damage factors (1 with none).
	UFUNCTION(BlueprintPure, Category = "Melee")
	float GetMetaModifierDamageMultiplier() const;
	// The product of the owner's meta-modifiers' melee reach factors above 0 (1 with none): a
	// melee's start scales the blade by it.
	float GetMeleeReachMultiplier() const;
	int32 GetQueuedComboPresses() const { return QueuedComboPresses; }
	int32 GetAirAttackCount() const { return AirAttackCount; }
	// The weapon's copy of the running attack; null when none runs.
	const FMeleeAttackData* GetCurrentAttackData() const { return CurrentAttackData; }
	const FMeleeAttackSet* GetCurrentAttackSet() const { return CurrentAttackSet; }
	const FMeleeAttackData* GetPendingAttack() const { return PendingAttack; }
	bool IsCharging() const { return bCharging; }
	bool IsComboWindowOpen() const { return bComboWindowOpen; }
	bool IsDamageWindowActive() const { return bDamageWindowActive; }
	const TArray<FPredictionKey>& GetPendingPredictionKeys() const { return PendingPredictionKeys; }
	// Counts every attack started on this machine, so the host can tell one attack's hits from the next's.
	int32 GetAttackSerial() const { return AttackSerial; }

	// ---- The melee's share of the owner's predicted moves

	// Before each movement step: the approach towards the strike start, then the strike along the
	// attack montage's movement curve, handed to the owner's move where its moves are simulated
	// (its controlling machine, and the host for a client's owner).
	void UpdateStateBeforeMovement(float DeltaTime);

	// ---- Hits

	// Sweeps every damage shape along the blade's path from its last position to its place at
	// EndTime, in steps of the montage time (or of the distance); returns the actors newly hit.
	int32 DoMeleeSweepTrace(float StartTime, float EndTime);
	// A damage shape's point in the world at a time of the attack montage: on the owner's
	// "SwordSocket" as the attack's recorded curves place its bone.
	FVector GetDamageShapeLocation(const FVector& RelativeLocation, float Time) const;
	// Deals the attack's damages to the actor; false for the owner or what cannot be damaged.
	bool ProcessMeleeHit(AActor* Actor, const FHitResult& Hit, const FVector& Direction);
	void AreaAttack(const FMeleeAttackData& AttackData, const FVector& Origin);
	// The upgrades', the attack's and the owner's multipliers, plus the combo-position term.
	float CalculateAttackDamageMultiplier(const FMeleeAttackData& AttackData) const;
	const TSet<TWeakObjectPtr<AActor>>& GetDamagedActors() const { return DamagedActors; }
	// Bounds the host holds a client's hits to: the most damage one event of any attack of this
	// weapon can carry, and the most events one hit of an attack deals an actor.
	float GetMostDamageOfOneHit() const;
	int32 GetMostEventsOfOneHit() const;

	// ---- Targets

	// The best enemy in front within reach by distance and angle (the first of equals in the
	// enemy manager's order); the owner turns towards the choice either way.
	AEnemyBase* CheckForAttackTargets(bool bOnGround, float MaxDistance, float MaxAngle, float AngleWeight, float DistanceWeight);
	// The approach towards the target (or ahead without one): where it aims, where the strike
	// starts, its time-out.
	void SetAttackTarget(AEnemyBase* Target);
	bool HasTarget() const { return bHasTarget; }
	const FVector& GetStrikeStartLocation() const { return StrikeStartLocation; }
	float GetMoveTimeRemaining() const { return MoveTimeRemaining; }
	bool IsMovingToTarget() const { return bMovingToTarget; }
	bool IsStrikeMoving() const { return bStrikeMoving; }
	// The displacement handed to the owner in the last movement update, per second.
	const FVector& GetLastMoveVelocity() const { return LastMoveVelocity; }
	EMeleeGroundSlamState GetGroundSlamState() const { return GroundSlamState; }
	// Bits 5 to 9 of the move's player flags (in melee, start toggle, button held, the attacks of
	// the melee so far modulo 4), the queued combo presses and the pending prediction keys.
	void StoreMoveState(FSavedMove_PlayerCharacter* SavedMove) const;
	void ApplyMoveState(const FSavedMove_PlayerCharacter* SavedMove);
	// On the host only: follows the client's melee bits 0x400 (in melee) and 0x800 (start toggle)
	// of a received move, and its attack number (0x60000) through the combo.
	void ApplyMoveFlags(uint32 Flags);
	void PrepareStateBeforeReplay();
	void RestoreStateAfterReplay();
	// Attacks started since the melee began, counted where they run.
	int32 GetAttacksThisMelee() const { return AttacksThisMelee; }

	// ---- Remote calls: skipped where bRemoteOnly and the owner is locally controlled

	UFUNCTION(NetMulticast, Reliable)
	void MulticastStartMelee(int32 AbilityLevel, bool bRemoteOnly);
	void MulticastStartMelee_Implementation(int32 AbilityLevel, bool bRemoteOnly);
	UFUNCTION(NetMulticast, Reliable)
	void MulticastDoMeleeAttack(bool bRemoteOnly, const FMeleeAttackData& AttackData);
	void MulticastDoMeleeAttack_Implementation(bool bRemoteOnly, const FMeleeAttackData& AttackData);
	// Where the owner landed during an air attack, for the peers that neither control nor host it.
	UFUNCTION(NetMulticast, Reliable)
	void MulticastLanded(FVector ImpactPoint);
	void MulticastLanded_Implementation(FVector ImpactPoint);
	UFUNCTION(NetMulticast, Reliable)
	void MulticastEndMelee(bool bRemoteOnly, float BlendOutDuration, bool bInterruptMontage);
	void MulticastEndMelee_Implementation(bool bRemoteOnly, float BlendOutDuration, bool bInterruptMontage);
	// The owning client's key for the effects its next attack applies; the host keeps the last
	// MaxPendingPredictionKeys and uses them first pushed first.
	UFUNCTION(Server, Reliable, WithValidation)
	void ServerPushAttackPredictionKey(FPredictionKey PredictionKey);
	bool ServerPushAttackPredictionKey_Validate(FPredictionKey PredictionKey) { return true; }
	void ServerPushAttackPredictionKey_Implementation(FPredictionKey PredictionKey);

	static constexpr int32 MaxPendingPredictionKeys = 16;

	// ---- Montage and notify handlers

	// Each bound with the id of the montage instance it was bound to; the events of any instance
	// but the weapon's current one are ignored.
	void OnMontageBlendingOut(UAnimMontage* Montage, bool bInterrupted, int32 MontageInstanceId);
	void OnMontageEnded(UAnimMontage* Montage, bool bInterrupted, int32 MontageInstanceId);
	UFUNCTION()
	void OnNotifyBeginReceived(FName NotifyName, const FBranchingPointNotifyPayload& BranchingPointNotifyPayload);
	UFUNCTION()
	void OnNotifyEndReceived(FName NotifyName, const FBranchingPointNotifyPayload& BranchingPointNotifyPayload);

	UFUNCTION(BlueprintImplementableEvent, Category = "Melee")
	void BlueprintChargeReady();

	// Copies bEnabled and the source's attacks over the first entries of the target; the target
	// grows to the source's length and never shrinks.
	static void OverrideAttackSet(const FMeleeAttackSet& Source, FMeleeAttackSet& Target);

	// ---- Settings

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee|Sets")
	FMeleeAttackSet AttackSetMoving;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee|Sets")
	FMeleeAttackSet AttackSetIdle;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee|Sets")
	FMeleeAttackSet AttackSetAir;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee|Sets")
	FMeleeAttackSet AdrenalineAttackSetMoving;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee|Sets")
	FMeleeAttackSet AdrenalineAttackSetMovingShort;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee|Sets")
	FMeleeAttackSet AdrenalineAttackSetIdle;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee|Sets")
	FMeleeAttackSet AdrenalineAttackSetAir;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee")
	float MaxElevationForGroundTargets = 200.f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee")
	float MaxHeightDifferenceForAirTargets = 200.f;
	// Shows the weapon when a melee starts and hides it when it ends.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee")
	bool bAutomaticVisibility = true;
	// Base cooldown started by every attack, seconds.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee")
	float CoolDown = 1.f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee")
	float DefaultCancelBlendOutDuration = 0.07f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee")
	float InterruptMontageBlendOutDuration = 0.1f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee|Trace")
	bool bUseConstantTraceFrameRate = true;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee|Trace")
	float ConstantTraceFrameRate = 60.f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee|Trace")
	float VariableTracePointInterval = 0.5f;
	// Blend-out of the previous montage when an attack or strike starts.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee")
	float PreviousAttackBlendOutTime = 0.f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee")
	bool bCancelGroundAttackIfFall = false;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee")
	bool bCanWalkOffLedgesDuringMelee = false;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee")
	int32 MaxHitEffectsPerSweep = 3;
	// Spawned where the blade meets something, at most MaxHitEffectsPerSweep a sweep.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee|Effects")
	TSubclassOf<AEffectContainer> HitEffect;
	// The name of hit stops in time-dilation components' lists.
	static const FName TimeDilationMeleeHitStopName;
	// Spawned where a hit that stopped time landed.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee|Effects")
	TSubclassOf<AEffectContainer> HitPauseHitEffect;
	// The owner's meta-modifiers naming this feature decide, hit by hit, whether a strong slash adds
	// StrongSlashDamageDescriptor's damage; none: never.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee|Damage")
	FName StrongSlashUpgradesFeatureFlag;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee|Damage")
	FCorvainDamageDescriptor StrongSlashDamageDescriptor;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee")
	bool bUseTimeDilations = true;
	// Draws each sweep step of the damage shapes and the move handed to the owner each update.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Melee|Debug")
	bool bDebugDrawMeleeTrace = false;
	// Marks where the blade hit.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Melee|Debug")
	bool bDebugDrawMeleeHitLocation = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Melee|Debug")
	float DebugDrawLifetime = 10.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Melee|Debug")
	float DebugThickness = 1.f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee|Effects")
	TSubclassOf<UGameplayEffect> DashOffGameplayEffect;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee|Effects")
	TSubclassOf<UGameplayEffect> JumpOffGameplayEffect;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee|Effects")
	TSubclassOf<UGameplayEffect> ClearVelocityGameplayEffect;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee|Effects")
	TSubclassOf<UGameplayEffect> GroundSlamGameplayEffect;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee|Effects")
	TSubclassOf<UGameplayEffect> GravityOffGameplayEffect;
	// Held from an air attack started in a dash until the landing or the melee's end.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee|Effects")
	TSubclassOf<UGameplayEffect> FallingLateralFrictionGameplayEffect;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee|Effects")
	TArray<TSubclassOf<UGameplayEffect>> UntilInterruptGameplayEffects;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee|Effects")
	TArray<TSubclassOf<UGameplayEffect>> CommitmentGameplayEffects;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee")
	float InputTresholdForMovingMelee = 0.2f;
	// Lifetime of a queued combo press while the combo queue timer is on, seconds.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee")
	float ComboInputQueueTime = 0.5f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee")
	float MeleeHitDistance = 100.f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee|Interrupt")
	bool bInterruptByAim = true;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee|Interrupt")
	bool bInterruptByDash = true;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee|Interrupt")
	bool bInterruptByVaulting = true;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee|Interrupt")
	bool bInterruptByHookShot = true;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee|Interrupt")
	bool bInterruptByScanning = true;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee|Interrupt")
	bool bInterruptByComboButton = true;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee|Air")
	bool bCancelAirAttackOnLand = true;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee|Air")
	float AirAttackCancelBlendOutDuration = 0.5f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee|Air")
	int32 MaxAirAttacksPerFlight = 1;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee|Air")
	float AirAttackMinHeight = 200.f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee")
	int32 MaxComboLength = 1;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee")
	float DamageMultiplierDeltaPerAttack = 0.f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee|Names")
	FName InterruptNotifyName = TEXT("MeleeAllowExit");
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee|Names")
	FName DamageWindowNotifyName = TEXT("MeleeDamageWindow");
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee|Names")
	FName ComboWindowNotifyName = TEXT("ComboWindow");
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee|Names")
	FName BladeWindowNotifyName = TEXT("BladeWindow");
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee|Names")
	FName GroundSlamNotifyName = TEXT("GroundSlam");
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee|Names")
	FName DiveAttackNotifyName = TEXT("DiveAttack");
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee|Names")
	FName AreaAttackNotifyName = TEXT("AreaAttack");
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee|Names")
	FName HitSectionName = TEXT("Hit");
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee|Names")
	FName AttackSectionName = TEXT("Attack");
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee|Names")
	FName AnimMoveCurveName = TEXT("MoveDistance");
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee|Names")
	FName AnimTimedGamePlayEffectsName = TEXT("GamePlayEffects");
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee|Names")
	FName MeleeTrailWindowNotifyName = TEXT("MeleeTrailWindow");
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee|Names")
	FName MovementLoopSectionName = TEXT("Loop");
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee|Names")
	FName InvulnerabilityWindowNotifyName = TEXT("InvulnerabilityWindow");

	// ---- State

	UPROPERTY(ReplicatedUsing = OnRep_GunUpgrades, Transient, BlueprintReadOnly, Category = "Melee")
	FMeleeWeaponUpgradeData MeleeUpgradeData;
	// Time left before the next attack may start, seconds.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Melee")
	float CoolDownRemaining = 0.f;
	// -1 from a start until its first attack and after the end; 0 at construction.
	UPROPERTY(Replicated, Transient, BlueprintReadOnly, Category = "Melee")
	int32 CurrentAttackIndex = 0;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Melee")
	int32 MeleeAbilityLevel = 1;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Melee")
	EMeleeWeaponPlacement Placement = EMeleeWeaponPlacement::NONE;

	// ---- Events

	UPROPERTY(BlueprintAssignable, Category = "Melee")
	FMeleeEventSignature MeleeBeginDelegate;
	UPROPERTY(BlueprintAssignable, Category = "Melee")
	FMeleeEventSignature MeleeEndDelegate;
	UPROPERTY(BlueprintAssignable, Category = "Melee")
	FMeleeEventSignature MeleeCooldownEndDelegate;
	UPROPERTY(BlueprintAssignable, Category = "Melee")
	FMeleeEventSignature MeleeCheckAbilityQueueDelegate;
	UPROPERTY(BlueprintAssignable, Category = "Melee")
	FMeleeDamagedActorSignature MeleeDamagedActorDelegate;
	UPROPERTY(BlueprintAssignable, Category = "Melee")
	FMeleeDamageWindowSignature MeleeDamageWindowDelegate;
	UPROPERTY(BlueprintAssignable, Category = "Melee")
	FBladeWindowSignature MeleeBladeWindowDelegate;
	UPROPERTY(BlueprintAssignable, Category = "Melee")
	FTrailWindowSignature MeleeTrailWindowDelegate;
	UPROPERTY(BlueprintAssignable, Category = "Melee")
	FStopMontageSignature MeleeStopMontageSignature;
	UPROPERTY(BlueprintAssignable, Category = "Melee")
	FMeleeCancelSignature MeleeCancelSignature;

protected:
	void StartMelee(int32 AbilityLevel);
	// Chooses the next attack of the melee (the first after a start) and requests it.
	void StartNextAttack();
	void StartNextAttackInCombo();
	void CheckForNextAttackInCombo();
	void RequestDoMeleeAttack(const FMeleeAttackData& AttackData);
	void DoMeleeAttack(const FMeleeAttackData& AttackData);
	void FinalizeEndMelee(float BlendOutDuration, bool bInterruptMontage);
	void TickCooldown(float DeltaSeconds);
	// False when the tick ends there (a cancel, an early exit, a charge).
	bool TickMelee(float DeltaSeconds);
	bool TickEarlyExit();
	void TickCharge(float DeltaSeconds);
	void TickOrientation(float DeltaSeconds);
	void TickFastCombo(float DeltaSeconds);

	// The set for the owner's situation; with bAllowShort the short moving adrenaline set may
	// stand in for the moving one.
	FMeleeAttackSet* ChooseAttackSet(bool bAllowShort);
	bool IsOwnerMoving() const;
	bool IsOwnerDashing() const;

	bool PlayMoveMontage();
	bool PlayAttackMontage();
	bool PlayMontage(UAnimMontage* Montage, bool bWithEndDelegate);
	void StopActiveMontage(float BlendOutDuration, bool bInterrupt, bool bClearMontageDelegates);
	void JumpActiveMontageToSection(FName SectionName);
	void RemoveAnimInstanceDelegates();
	bool IsNotifyValid(FName NotifyName, const FBranchingPointNotifyPayload& Payload) const;
	void SetDamageWindowActive(bool bActive);
	void SetInvulnerability(bool bActive);
	// On: the falling-lateral-friction effect, once, while the owner is valid; off: cleared.
	void SetFallingLateralFrictionFromDashActive(bool bActive);
	// An early exit's movement: the strike goes on along its curve, stops, or stops leaving the
	// owner the speed of its last step, as the attack says.
	void ApplyBlendOutMovement(const UMeleeAttack& Attack);

	// Applies the classes to the owner's ability system: predicted where the owner's movement
	// allows, on the host under the client's next pushed key, on the owning client under a new
	// key it pushes to the host. An empty handle elsewhere or for no classes.
	FCorvainGameplayEffectHandle ApplyGameplayEffects(const TArray<TSubclassOf<UGameplayEffect>>& EffectClasses);
	static void ClearHandle(FCorvainGameplayEffectHandle& Handle);

	UFUNCTION()
	void PlayerLanded(const FHitResult& LandedHit, FVector Velocity, bool bHardLand);
	// Stands in for the owner's own landing while a ground slam runs: its landing is never hard.
	UFUNCTION()
	void PlayerLandedOverride(const FHitResult& Hit);
	// On the host: the client's attack number (bits 17-18 of its move) against this copy's combo.
	void FollowClientCombo(uint32 ClientAttackNumber);
	// On the host: the client let go of the button during this copy's melee.
	void FollowClientRelease();
	// The level of the melee ability this machine granted the owner; MeleeAbilityLevel without one.
	int32 GetGrantedMeleeAbilityLevel() const;

	bool IsTargetInReachOfSituation(const AEnemyBase& Enemy, bool bOnGround, const FVector& Owner) const;
	FVector UpdateApproach(const FAnimMontageInstance& Instance, float DeltaTime);
	FVector UpdateStrike(const FAnimMontageInstance& Instance);
	void StartStrike();
	// A landing during an air attack or ground slam: the slam's hit or the attack's cancel.
	void FinalizeLanded(const FVector& ImpactPoint);
	bool FindAreaAttackOrigin(const UMeleeAttack& Attack, FVector& OutOrigin) const;
	// Hands the displacement to the owner's step about to run, which carries it in its own sweep.
	void HandOverMoveDelta(const FVector& Delta);

	// One step of one shape; false when the attack ended while its hits were dealt.
	bool SweepStep(UWorld& World, const USphereComponent& Shape, const FVector& Start, const FVector& End, float Radius, int32& InOutEffectBudget, int32& InOutNewlyHit,
		bool& bOutEnemyAmongNew);
	void ReactWorldToStep(const UMeleeAttack& Attack, const FVector& Start, const FVector& End, float Radius);
	void NoteEnemyHitForFastCombo();
	// The effect where the hit landed, facing along its normal, when the hit met something there;
	// the hit effect is also told the surface it met.
	void SpawnHitEffect(UClass* EffectClass, const FHitResult& Hit) const;
	// A hit's (or kill's) stop on the owner and the target, as the attack says; false when the
	// hit stops nothing.
	bool ApplyHitStop(AActor& Target, bool bLivingEnemy, bool bKilled);
	void PushHitStop(UTimeDilationComponent* Component, const FTransientTimeDilation& Dilation);
	// Ends the stops recorded for a fast combo (on the components still there) and forgets them.
	void PopHitStops();
	// Spawns one of the weapon's effect classes (nothing for none); launched unless bDeferLaunch.
	AEffectContainer* SpawnMeleeEffect(UClass* EffectClass, const FTransform& Transform, bool bDeferLaunch = false) const;
	float GetDescriptorDamage(const FMeleeAttackData& AttackData, const FCorvainDamageDescriptor& Descriptor) const;
	FCorvainDamageEvent MakeMeleeDamageEvent(const FCorvainDamageDescriptor& Descriptor, const FVector& ImpactPoint, const FVector& Direction) const;

private:
	// The collecting player; re-resolved from the actor owner by the multicasts when it is gone.
	APlayerCharacter* ResolveOwnerPlayer();
	bool IsOwnerLocallyControlled() const;
	bool IsOwnerOnGround() const;
	UAnimInstance* GetOwnerAnimInstance() const;
	void ResetAttackState();

	TWeakObjectPtr<APlayerCharacter> OwnerPlayer;
	TWeakObjectPtr<USkeletalMeshComponent> OwnerMesh;
	TWeakObjectPtr<UAnimInstance> OwnerAnimInstance;
	TWeakObjectPtr<UTimeDilationComponent> OwnerTimeDilation;
	// The stops pushed while a fast combo may pop them: one record a push, as the ids of two
	// components may be equal.
	struct FHitStopRecord
	{
		int32 Handle = -1;
		TWeakObjectPtr<UTimeDilationComponent> Component;
	};
	TArray<FHitStopRecord> HitStopRecords;
	bool bIsInMelee = false;
	bool bEndingMelee = false;
	// The engine here tells a montage's stop at once, not after the update: the stop inside
	// FinalizeEndMelee must not start another end.
	bool bFinalizingMelee = false;
	// Flips at every start, so the host tells a new melee from the running one.
	bool bMeleeStartToggle = false;
	bool bMeleeButtonHeld = false;
	bool bComboButtonPressed = false;
	bool bAttackStartedInAir = false;
	int32 AirAttackCount = 0;
	int32 AttackSerial = 0;
	int32 AttacksThisMelee = 0;
	FMeleeAttackSet* CurrentAttackSet = nullptr;
	// Points at CurrentAttackCopy while an attack runs.
	const FMeleeAttackData* CurrentAttackData = nullptr;
	FMeleeAttackData CurrentAttackCopy;
	const FMeleeAttackData* PendingAttack = nullptr;
	int32 QueuedComboPresses = 0;
	float ComboQueueTimer = 0.f;
	bool bComboWindowOpen = false;
	bool bExitAllowed = false;
	bool bDamageWindowActive = false;
	bool bInvulnerabilityActive = false;
	bool bCharging = false;
	bool bChargeReady = false;
	float ChargeTime = 0.f;
	bool bRotatingToTarget = false;
	FRotator TargetRotation = FRotator::ZeroRotator;
	bool bHasTarget = false;
	bool bMoveWithoutTarget = false;
	FVector MoveTargetLocation = FVector::ZeroVector;
	FVector StrikeStartLocation = FVector::ZeroVector;
	FVector MoveStartLocation = FVector::ZeroVector;
	FVector MoveDelta = FVector::ZeroVector;
	float MoveTimeRemaining = 0.f;
	float LastMoveDistance = 0.f;
	bool bMovingToTarget = false;
	bool bStrikeMoving = false;
	bool bFirstMoveFrame = false;
	// The next movement update is the first of a correction replay.
	bool bReplayRestarted = false;
	bool bStrikeUsesMovementCurve = true;
	EMeleeGroundSlamState GroundSlamState = EMeleeGroundSlamState::None;
	FVector LastOwnerLocation = FVector::ZeroVector;
	FVector LastMoveDelta = FVector::ZeroVector;
	FVector LastMoveVelocity = FVector::ZeroVector;
	// Scratch of the target search, emptied after it (its storage kept).
	TArray<AEnemyBase*> NearbyEnemies;
	UPROPERTY(Transient)
	TArray<USphereComponent*> DamageShapes;
	TArray<FVector> PreviousDamageShapePositions;
	// Each actor takes one attack's damage once; emptied at every attack start.
	TSet<TWeakObjectPtr<AActor>> DamagedActors;
	UPROPERTY(Transient)
	UVegetationDisplacementManagerComponent* VDM = nullptr;
	// One sweep step's hits, reused.
	TArray<FHitResult> SweepHits;
	FCollisionQueryParams TraceQueryParams;
	bool bSweepInProgress = false;
	float LastSweepTime = 0.f;
	bool bFastComboTimerActive = false;
	float FastComboTimer = 0.f;
	float DamageWindowStartTime = 0.f;
	float DamageWindowEndTime = 0.f;
	UPROPERTY(Transient)
	UAnimMontage* ActiveMontage = nullptr;
	int32 ActiveMontageInstanceId = INDEX_NONE;
	float CommitmentTimeRemaining = 0.f;
	TArray<FPredictionKey> PendingPredictionKeys;
	FLogRateLimiter RefusedKeyWarning;
	FLogRateLimiter DroppedKeyWarning;

	FCorvainGameplayEffectHandle AttackEffectsHandle;
	FCorvainGameplayEffectHandle AnimationTimedEffectsHandle;
	FCorvainGameplayEffectHandle UntilInterruptEffectsHandle;
	FCorvainGameplayEffectHandle GroundSlamEffectHandle;
	FCorvainGameplayEffectHandle GravityOffEffectHandle;
	FCorvainGameplayEffectHandle ClearVelocityEffectHandle;
	FCorvainGameplayEffectHandle FallingLateralFrictionEffectHandle;
	FCorvainGameplayEffectHandle CommitmentEffectsHandle;

	// The live melee state kept over a client's replay of its moves.
	struct FReplaySnapshot
	{
		bool bIsInMelee = false;
		bool bMeleeStartToggle = false;
		bool bMeleeButtonHeld = false;
		int32 CurrentAttackIndex = 0;
		int32 QueuedComboPresses = 0;
		TArray<FPredictionKey> PendingPredictionKeys;
	};
	FReplaySnapshot ReplaySnapshot;
};
