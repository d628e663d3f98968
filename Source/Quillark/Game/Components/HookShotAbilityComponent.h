#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Logging/LogRateLimiter.h"
#include "Templates/SubclassOf.h"
#include "UObject/WeakObjectPtr.h"
#include "HookShotAbilityComponent.generated.h"

class AEffectContainer;
class APlayerCharacter;
class UAkAudioEvent;
class UCurveFloat;
class UGameplayAbility;
class UHookShotAbilityComponent;
class UHookShotTargetComponent;
class UKZWParticleComponent;
class UPlayerAbilitySystemComponent;
class UStaticMesh;
struct FGameplayAbilityActorInfo;
struct FGameplayAbilitySpec;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FHookShotStartSignature, UHookShotAbilityComponent*, HookShotComponent, int32, HookShotLevel);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FHookShotStopSignature, bool, bCancelled);

USTRUCT(BlueprintType)
struct QUILLARK_API FHookShotAbilitySettings
{
	GENERATED_BODY()

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "HookShot")
	bool bInvulnerableDuringHookShot = true;
	// Invulnerability kept after the end, s; 0 or less: none.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "HookShot")
	float PostInvulnerabilityTime = 0.2f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "HookShot")
	TSubclassOf<AEffectContainer> BeginMuzzleEffect;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "HookShot")
	TSubclassOf<AEffectContainer> EndMuzzleEffect;
	// Spawned at the target when the hook arrives.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "HookShot")
	TSubclassOf<AEffectContainer> ImpactEffect;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "HookShot")
	UAkAudioEvent* HookShotShootSound = nullptr;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "HookShot")
	UAkAudioEvent* HookShotPullingLoopSound = nullptr;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "HookShot")
	UAkAudioEvent* HookShotDisengageSound = nullptr;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "HookShot")
	UCurveFloat* HookshotMeshOffsetCurve = nullptr;
};

// The hook shot's share of the player's saved move: bits 0 to 2 of the move's state word.
struct QUILLARK_API FHookShotMoveState
{
	static constexpr uint32 IsHookShottingBit = 1u << 0;
	static constexpr uint32 StartPendingBit = 1u << 1;
	static constexpr uint32 WantsToEndBit = 1u << 2;

	uint32 StateFlags = 0;
	TWeakObjectPtr<UHookShotTargetComponent> Target;
	FVector EndLocation = FVector::ZeroVector;
	FVector Init = FVector::ZeroVector;
	float Speed = 0.f;
};

// The player's hook shot: pulls the player to a hook-shot target. A begin phase turns the player
// towards the target while the hook flies; a pull phase moves the player at an accelerating speed
// straight to the landing point. The motion runs inside the player's predicted movement
// (UpdateStateBeforeMovement) on the owning client and the host; the host's pull waits for the
// owning client's move that carries the hook-shot flag, and the host starts nothing for a target
// its own character could not use.
UCLASS(Config = Engine, ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UHookShotAbilityComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UHookShotAbilityComponent();
	explicit UHookShotAbilityComponent(const FObjectInitializer& ObjectInitializer);

	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;
	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;
	virtual void TickComponentSecondary(float DeltaTime, ELevelTick TickType, FActorComponentSecondaryTickFunction* ThisTickFunction) override;

	void InitializeAbility(const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilitySpec& Spec);
	void AbilityLevelChanged(TSubclassOf<UGameplayAbility> AbilityClass, int32 Level);
	void SetHookShotLevel(int32 Level);

	UFUNCTION(BlueprintPure, Category = "HookShot")
	bool CanHookShot() const { return HookShotLevel > 0; }
	bool CanActivate() const;
	// Why the host's own character could not hook-shot to Target now, or null when it could: the
	// check of a client's request (level, permission, range, line of sight, able to act, movement
	// not held, walking or falling).
	const TCHAR* FindHostRefusal(const UHookShotTargetComponent* Target) const;

	// Locally controlled (or forced): to the focused target, here at once and on the host.
	void RequestStart(int32 AbilityLevel, bool bForce);
	// Ends the hook shot at once, locally controlled (or forced).
	virtual void RequestStop(bool bKeepVelocity, bool bForce);
	void InputPressedWhileActive() { bWantsToEndHookshot = true; }
	void InputReleased() {}

	void BeginHookShot(UHookShotTargetComponent* Target);
	UFUNCTION(BlueprintCallable, Category = "HookShot")
	void EndHookShot(bool bKeepVelocity);

	UFUNCTION(BlueprintPure, Category = "HookShot")
	UHookShotTargetComponent* GetActiveHookShotTargetComponent() const { return ActiveHookShotTargetComponent; }
	UFUNCTION(BlueprintPure, Category = "HookShot")
	int32 GetHookShotLevel() const { return HookShotLevel; }
	UFUNCTION(BlueprintPure, Category = "HookShot")
	float GetHookShotPhase() const { return HookShotPhase; }
	UFUNCTION(BlueprintPure, Category = "HookShot")
	bool IsHookShotting() const { return bIsHookShotting; }
	FVector GetHookShotEndLocation() const { return HookShotEndLocation; }
	float GetHookShotDurationApprox() const { return HookShotDurationApprox; }
	float GetHookShotTime() const { return HookShotTime; }
	float GetHookShotSpeed() const { return HookShotSpeed; }
	bool IsHookShotStartPending() const { return bIsHookShotStartPending; }
	bool WantsToEndHookShot() const { return bWantsToEndHookshot; }
	bool HoldsInvulnerability() const { return bInvulnerabilityRequested; }
	// The basic settings below level 2, else the upgraded.
	const FHookShotAbilitySettings& GetCurrentSettings() const { return bUsesUpgradedSettings ? UpgradedHookShotSettings : BasicHookShotSettings; }

	// Before every movement step of the owner, replays included.
	void UpdateStateBeforeMovement(float DeltaTime) { UpdateHookShot(DeltaTime); }
	void StoreMoveState(FHookShotMoveState& Move) const;
	void ApplyMoveState(const FHookShotMoveState& Move);
	// The compressed flags of a client's move: 0x80 the client hook-shots, 0x100 it wants to end.
	void ApplyMoveFlags(uint32 Flags);
	void PrepareStateBeforeReplay();
	void RestoreStateAfterReplay();

	static constexpr uint32 HookShottingFlag = 0x80;
	static constexpr uint32 WantsToEndFlag = 0x100;

	// The host runs its own activation test on the target and starts nothing otherwise.
	UFUNCTION(Server, Reliable, WithValidation)
	void ServerBeginHookShot(UHookShotTargetComponent* HookShotTargetComponent);
	void ServerBeginHookShot_Implementation(UHookShotTargetComponent* HookShotTargetComponent);
	bool ServerBeginHookShot_Validate(UHookShotTargetComponent* HookShotTargetComponent) { return true; }
	UFUNCTION(NetMulticast, Reliable)
	void MulticastBeginHookShot(UHookShotTargetComponent* HookShotTargetComponent);
	void MulticastBeginHookShot_Implementation(UHookShotTargetComponent* HookShotTargetComponent);

	UPROPERTY(BlueprintAssignable, Category = "HookShot")
	FHookShotStartSignature OnHookShotStart;
	// bCancelled is always false.
	UPROPERTY(BlueprintAssignable, Category = "HookShot")
	FHookShotStopSignature OnHookShotStop;

	// Levels 0 and 1.
	UPROPERTY(EditDefaultsOnly, Category = "HookShot")
	FHookShotAbilitySettings BasicHookShotSettings;
	// Level 2 and higher.
	UPROPERTY(EditDefaultsOnly, Category = "HookShot")
	FHookShotAbilitySettings UpgradedHookShotSettings;
	UPROPERTY(EditDefaultsOnly, Category = "HookShot")
	FName KZWComponentTagName = FName(TEXT("HookShotKZW"));
	UPROPERTY(EditDefaultsOnly, Category = "HookShot")
	UStaticMesh* KZWStaticMeshAsset = nullptr;

	UPROPERTY(Transient)
	APlayerCharacter* OwnerPlayer = nullptr;
	UPROPERTY(Transient, Instanced)
	UKZWParticleComponent* HookShotParticleComponent = nullptr;
	UPROPERTY(Transient)
	int32 HookShotLevel = 0;
	UPROPERTY(Replicated)
	bool bWantsToEndHookshot = false;
	// A hook shot is in progress.
	UPROPERTY(ReplicatedUsing = OnRep_bIsHookShotting, BlueprintReadOnly, Category = "HookShot")
	bool bIsHookShotting = false;
	UPROPERTY(Replicated, Transient)
	float HookShotPhase = 0.f;
	// The target of the running hook shot.
	UPROPERTY(Replicated, Transient, BlueprintReadOnly, Category = "HookShot")
	UHookShotTargetComponent* ActiveHookShotTargetComponent = nullptr;
	UPROPERTY(Transient)
	float HookShotTime = 0.f;
	UPROPERTY(Transient)
	bool bIsHookShotStartPending = false;
	UPROPERTY(Transient)
	FVector HookShotEndLocation = FVector::ZeroVector;
	UPROPERTY(Transient)
	FVector HookShotInit = FVector::ZeroVector;
	UPROPERTY(Transient)
	float HookShotSpeed = 0.f;
	UPROPERTY(Transient)
	FVector HookShotDir = FVector::ZeroVector;
	UPROPERTY(Transient)
	float HookShotDist = 0.f;
	UPROPERTY(Transient)
	FVector HookShotMeshOffsetSize = FVector::ZeroVector;
	UPROPERTY(Transient)
	FVector HookShotMeshOffset = FVector::ZeroVector;
	UPROPERTY(Transient)
	float HookShotDurationApprox = 0.f;

protected:
	UFUNCTION()
	void OnRep_bIsHookShotting();

private:
	void UpdateHookShot(float DeltaTime);
	bool ShouldCancelHookShot() const;
	// The owner may hook-shot now and its interaction focus is a hook-shot target (else null).
	UHookShotTargetComponent* GetOwnerFocusedTarget(bool bRequireAbleToAct) const;
	void SetInvulnerability(bool bEnable);
	void PostSound(UAkAudioEvent* Event) const;
	void SpawnMuzzleEffect(UClass* EffectClass) const;
	void SetProgressionRtpc(float Value) const;
	void UpdateParticles();
	void SendActivateAnalytics() const;
	bool IsOwnerLocallyControlled() const;
	bool IsOwnerAuthority() const;
	void ResetMeshOffset();

	// Which settings are current (a flag rather than a pointer, so copies of the object stay right).
	bool bUsesUpgradedSettings = false;
	float BeginAlpha = 0.f;
	float PostInvulnerabilityTimeLeft = 0.f;
	bool bInvulnerabilityRequested = false;
	bool bIsHookShottingBeforeReplay = false;
	bool bIsHookShotStartPendingBeforeReplay = false;
	TWeakObjectPtr<UHookShotTargetComponent> TargetBeforeReplay;
	TWeakObjectPtr<UPlayerAbilitySystemComponent> LevelSource;
	FDelegateHandle AbilityLevelChangedHandle;
	// Host: a client's refused hook-shot starts, logged at most once a second.
	FLogRateLimiter RefusedStartWarning;
};
