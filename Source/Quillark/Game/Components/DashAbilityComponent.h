#pragma once

#include "CoreMinimal.h"
#include "Components/SceneComponent.h"
#include "Containers/Array.h"
#include "Game/Abilities/CorvainAbilityBlueprintLibrary.h"
#include "Logging/LogRateLimiter.h"
#include "Templates/SubclassOf.h"
#include "DashAbilityComponent.generated.h"

class AEffectContainer;
class APlayerCharacter;
class UDashAbilityComponent;
class UDashSettingsData;
class UGameplayAbility;
class UGameplayEffect;
class UHookShotAbilityComponent;
class UKZWParticleComponent;
struct FGameplayAbilityActorInfo;
struct FGameplayAbilitySpec;
struct FHitResult;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(FDashStartSignature, UDashAbilityComponent*, DashComponent, bool, bPerfectDodge, int32, DashLevel);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FDashStopSignature, bool, bPerfectDodge, bool, bHitWall);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FDashCooldownEndedSignature, UDashAbilityComponent*, DashComponent);

// The dash's share of the player's saved move: what a client replay needs to re-run a dash.
// The four flags are bits 3 to 6 of the move's state word.
struct QUILLARK_API FDashMoveState
{
	static constexpr uint32 IsDashingBit = 1u << 3;
	static constexpr uint32 DashCancelledBit = 1u << 4;
	static constexpr uint32 DashButtonDownBit = 1u << 5;
	static constexpr uint32 EndPhysicsPendingBit = 1u << 6;

	uint32 StateFlags = 0;
	int32 DashLevel = 1;
	FRotator DashRot = FRotator::ZeroRotator;
	float DashDoneDuration = 0.f;
	FVector LastLocation = FVector::ZeroVector;
};

// The player's dash: a burst at constant speed along the movement input, with charges that a
// cooldown refills, a limit of dashes in the air, invulnerability, effects held for the dash and
// follow-up dashes queued during one. The motion runs inside the player's predicted movement
// (UpdateStateBeforeMovement before every movement step, replays included); charges, cooldown,
// particles and the fluid push run in the component's own tick. On the host, a dash the client's
// move flags announce starts only when this component would allow one itself.
UCLASS(Config = Engine, ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UDashAbilityComponent : public USceneComponent
{
	GENERATED_BODY()

public:
	UDashAbilityComponent();

	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	// The dash ability was given or its avatar set: level, settings, full charges.
	void InitializeAbility(const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilitySpec& Spec);
	void AbilityLevelChanged(TSubclassOf<UGameplayAbility> AbilityClass, int32 Level);
	void SetDashLevel(int32 Level);
	void UpdateCurrentDashSettings();

	bool CanActivate();
	// The owner may dash now: present, gameplay-ready, free to move, outside cinematics, no debuff.
	bool PlayerAllows() const;
	int32 GetMaxDashesInAir() const;
	void ResetDashesDoneInAir() { DashesDoneInAir = 0; }

	// Locally controlled (or forced): start, stop holding, finish; told to the other machines.
	void RequestStart(int32 AbilityLevel, bool bForce, bool bInputDown);
	void RequestStop(bool bForce);
	void RequestFinish(bool bForce, bool bHitWall, bool bCancelled);
	// The same on this machine only.
	void Start(int32 Level, float Yaw, bool bInputDown);
	void Stop() { bDashButtonDown = false; }
	void Finish(bool bHitWall, bool bCancelled);
	// A press during a dash: a follow-up dash in the current intention's direction.
	void QueueDashInput();

	bool IsDashing() const { return bIsDashing; }
	bool IsDashCoolDownActive() const { return bIsCoolDownActive; }
	FRotator GetDashRot() const { return DashRot; }
	int32 GetCharges() const { return Charges; }
	int32 GetDashesDoneInAir() const { return DashesDoneInAir; }
	int32 GetDashLevel() const { return DashLevel; }
	float GetCurrentCooldownDuration() const { return CurrentCooldownDuration; }
	int32 GetQueuedDashInputCount() const { return QueuedDashInputs.Num(); }
	const UDashSettingsData* GetCurrentSettings() const { return CurrentSettings; }

	// Before every movement step of the owner, replays included.
	void UpdateStateBeforeMovement(float DeltaTime);
	void StoreMoveState(FDashMoveState& Move) const;
	void ApplyMoveState(const FDashMoveState& Move);
	// Host: the dash input bits of a client's move (0x10 button held, 0x20 cancelled).
	void ApplyMoveFlags(uint32 Flags);
	void PrepareStateBeforeReplay();
	void RestoreStateAfterReplay();

	static constexpr uint32 DashButtonDownFlag = 0x10;
	static constexpr uint32 DashCancelledFlag = 0x20;

	// The host takes a level from 0 to that of the dash ability it granted; a client asking for
	// more is refused.
	UFUNCTION(Server, Reliable, WithValidation)
	void ServerPrepareDash(int32 AbilityLevel);
	void ServerPrepareDash_Implementation(int32 AbilityLevel);
	bool ServerPrepareDash_Validate(int32 AbilityLevel) { return true; }

	UFUNCTION(NetMulticast, Reliable)
	void MulticastStart(bool bRemoteOnly, int32 Abilitylevel, float ForwardIntentionYaw, bool bInputDown);
	void MulticastStart_Implementation(bool bRemoteOnly, int32 Abilitylevel, float ForwardIntentionYaw, bool bInputDown);
	UFUNCTION(NetMulticast, Reliable)
	void MulticastStop(bool bRemoteOnly);
	void MulticastStop_Implementation(bool bRemoteOnly);
	UFUNCTION(NetMulticast, Reliable)
	void MulticastFinish(bool bRemoteOnly, bool bHitWall, bool bCancelled);
	void MulticastFinish_Implementation(bool bRemoteOnly, bool bHitWall, bool bCancelled);

	UPROPERTY(BlueprintAssignable, Category = "Dash")
	FDashStartSignature OnDashStart;
	UPROPERTY(BlueprintAssignable, Category = "Dash")
	FDashStopSignature OnDashStop;
	UPROPERTY(BlueprintAssignable, Category = "Dash")
	FDashCooldownEndedSignature OnCooldownEnded;

	// Levels 0 and 1.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Dash")
	UDashSettingsData* BasicSettings = nullptr;
	// The upgraded dash.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Dash")
	UDashSettingsData* PhasingSettings = nullptr;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Dash")
	TSubclassOf<UGameplayEffect> FallingLateralFrictionGameplayEffect;
	UPROPERTY(EditDefaultsOnly, Category = "Dash", meta = (EditConst))
	FName ParticleEffectLifetimeName = FName(TEXT("lifetime"));
	UPROPERTY(EditDefaultsOnly, Category = "Dash", meta = (EditConst))
	FName ParticleEffectPhaseName = FName(TEXT("phase"));
	UPROPERTY(EditDefaultsOnly, Category = "Dash", meta = (EditConst))
	FName PfxMeshResource = FName(TEXT("DashPlayerSkeletalMesh"));
	// Feedback when the dash debuff refuses a dash.
	UPROPERTY(EditDefaultsOnly, Category = "Dash")
	TSubclassOf<AEffectContainer> ActivateBlockedByDebuffEffect;

protected:
	UFUNCTION()
	void OwnerTeleported(const FVector& OldLocation, const FRotator& OldRotation);
	UFUNCTION()
	void OwnerJumped();
	UFUNCTION()
	void OwnerLanded(const FHitResult& LandedHit, const FVector& Velocity, bool bHardLand);
	UFUNCTION()
	void OwnerHookshotStarted(UHookShotAbilityComponent* HookShotComponent, int32 HookShotLevel);
	UFUNCTION()
	void ImmobilizingHazardStateChanged(UObject* Hazard, bool bCaught);

	UPROPERTY(Transient, VisibleInstanceOnly, Category = "Dash")
	APlayerCharacter* OwnerPlayer = nullptr;
	UPROPERTY(Transient, VisibleInstanceOnly, Category = "Dash")
	UKZWParticleComponent* DashParticleComponent = nullptr;
	UPROPERTY(Transient, VisibleInstanceOnly, Category = "Dash")
	bool bDashButtonDown = false;
	UPROPERTY(Transient, VisibleInstanceOnly, Category = "Dash")
	bool bIsDashing = false;
	UPROPERTY(Transient, VisibleInstanceOnly, Category = "Dash")
	bool bDashCancelled = false;
	UPROPERTY(Transient, VisibleInstanceOnly, Category = "Dash")
	bool bEndPhysicsPending = false;
	UPROPERTY(Transient, VisibleInstanceOnly, Category = "Dash")
	bool bWasDashInterrupted = false;
	UPROPERTY(Transient, VisibleInstanceOnly, Category = "Dash")
	bool bIsCoolDownActive = false;
	UPROPERTY(Transient, VisibleInstanceOnly, Category = "Dash")
	FRotator DashRot = FRotator::ZeroRotator;
	UPROPERTY(Transient, VisibleInstanceOnly, Category = "Dash")
	float DashDoneDuration = 0.f;
	UPROPERTY(Transient, VisibleInstanceOnly, Category = "Dash")
	float CooldownPassed = 0.f;
	UPROPERTY(Transient, VisibleInstanceOnly, Category = "Dash")
	int32 DashLevel = 1;

private:
	void StartDash(float Yaw);
	void EndDash(bool bHitWall);
	bool UpdateDash(float DeltaTime);
	void ApplyEndPhysics();
	void UpdateCooldown(float DeltaTime);
	void UpdateParticlePhase(float DeltaTime);
	void SpawnGroundEffect(const FVector& ActualVelocity, bool bFirst);
	void SpawnOwnerEffect(UClass* EffectClass) const;
	void SetInvulnerability(bool bEnable);
	void ApplyMetaModifiersToCooldown();
	void DrawChargesDebug() const;
	bool IsOwnerOnGround() const;
	bool IsOwnerInMeleeAttack() const;
	bool IsOwnerLocallyControlled() const;
	float GetOwnerHorizontalSpeed() const;
	float GetMovementInputYaw() const;
	// Ends what a dash holds (invulnerability, effects) when the component goes mid-dash.
	void ReleaseHeldState();

	UPROPERTY(Transient)
	UDashSettingsData* CurrentSettings = nullptr;

	float CurrentCooldownDuration = 0.f;
	FVector LastLocation = FVector::ZeroVector;
	float ParticlePhaseTime = 0.f;
	float ParticlePhaseValue = 0.f;
	bool bIsDashingBeforeReplay = false;
	bool bDashCancelledBeforeReplay = false;
	bool bDashButtonDownBeforeReplay = false;
	FCorvainGameplayEffectHandle DashEffectsHandle;
	FCorvainGameplayEffectHandle FallingLateralFrictionHandle;
	int32 Charges = 0;
	int32 DashesDoneInAir = 0;
	float CurrentDashSpeed = 0.f;
	FVector DashVelocity = FVector::ZeroVector;
	TArray<float, TInlineAllocator<2>> QueuedDashInputs;
	float PostDashInvulnerabilityTimeLeft = 0.f;
	bool bFastAtDashEnd = false;
	// The invulnerability this dash holds on the owner's health component, so that it is given
	// back exactly once, whatever ends the dash.
	bool bHoldsInvulnerability = false;
	TArray<TSubclassOf<class UCorvainDamageType>> HeldReceivableDamageTypes;
	FDelegateHandle AbilityLevelChangedHandle;
	TWeakObjectPtr<class UPlayerAbilitySystemComponent> LevelSource;
	// Host: a client's dash levels above the granted one, logged at most once a second.
	FLogRateLimiter ForeignDashLevelWarning;
};
