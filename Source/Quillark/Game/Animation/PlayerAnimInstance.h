#pragma once

#include "CoreMinimal.h"
#include "Game/Abilities/CorvainGameplayEffectHandle.h"
#include "Game/Animation/CorvainCharacterAnimInstance.h"
#include "Game/Components/CorvainAbilitySystemComponent.h"
#include "Game/Pickups/InventoryKeyType.h"
#include "WorldCollision.h"
#include "PlayerAnimInstance.generated.h"

class ACollectibleBase;
class ADoor;
class ALootBox;
class APlayerCharacter;
class APlayerGun;
class APlayerWeapon;
class UDashAbilityComponent;
class UGameplayAbility;
struct FAbilityEndedData;
class UCharacterMovementComponent;
class UCurveFloat;
class UAnimSequenceBase;
struct FAnimNotifyEvent;
struct FAlphaBlendArgs;
class UGameplayEffect;

// One foot's IK: the probe under it and the roll, pitch and height it moves towards.
USTRUCT(BlueprintType)
struct QUILLARK_API FFootData
{
	GENERATED_BODY()

	// The curve "FootLock_L" or "FootLock_R" this frame.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "FootIK")
	float FootLockValue = 0.f;

	// World location of the foot's socket, sampled after physics.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "FootIK")
	FVector SockectLocation = FVector::ZeroVector;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "FootIK")
	FHitResult TraceHit;

	// Ahead of the mesh along the character's facing.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "FootIK")
	bool bInFront = false;

	// X roll and Y pitch in degrees, Z height.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "FootIK")
	FVector IKOffset = FVector::ZeroVector;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "FootIK")
	FVector LimitsMin = FVector::ZeroVector;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "FootIK")
	FVector LimitsMax = FVector::ZeroVector;

	FVector TargetOffset = FVector::ZeroVector;
};

// How the movement intention is compared with a montage's input threshold.
UENUM(BlueprintType)
enum class EThresholdType : uint8
{
	None = 0,
	AboveOrEqual = 1,
	Below = 2,
};

// The four directions of a four-way blend.
UENUM(BlueprintType)
enum class ECardinalDirection : uint8
{
	Forward = 0,
	Right = 1,
	Backward = 2,
	Left = 3,
};

// The player character's animation instance: besides the character's own update it runs a
// second update after physics, once the frame's movement is final. It plays montages with
// gameplay effects that hold while they play (one tracked montage at a time), ends them early on
// input, jump or aim once their allow-blend-out notify has fired, and turns movement directions
// into the cardinal directions and angles of the four-way blends.
UCLASS(Blueprintable)
class QUILLARK_API UPlayerAnimInstance : public UCorvainCharacterAnimInstance
{
	GENERATED_BODY()

public:
	virtual void NativeInitializeAnimation() override;
	virtual void PreUpdateAnimation(float DeltaSeconds) override;
	virtual void RegisterOwner(ACorvainCharacter* InCharacter, UAnimationMessagingComponent* InMessagingComponent) override;
	// In cinematic mode (with "in_cinematic_fire_only_montage_notifiers") a notify of an animation
	// sequence runs only while an active montage plays that sequence: the cinematic's own pose
	// must not fire the notifies of the locomotion under it. Others go the engine's way.
	virtual bool HandleNotify(const FAnimNotifyEvent& AnimNotifyEvent) override;

	// The post-physics step, called by the player character's secondary tick: samples the feet's
	// sockets and starts this frame's ground probes (read at the next pre-update).
	virtual void SecondaryUpdate(float DeltaSeconds);
	// Moves both feet's offsets towards the ground under them and sets the pelvis offset.
	UFUNCTION(BlueprintCallable, Category = "FootIK")
	void UpdateFootIKData(const APlayerCharacter* Player, float DeltaTime, bool bMoving, bool bRunning);

	// Plays the montage with the effects applied to the player for as long as it plays: they come
	// off when it ends, when it starts blending out (bRemoveEffectsAtMontageBlendOut), at the
	// notify RemoveEffectsNotifyName, or at AllowBlendOutNotifyName (bRemoveEffectsAtAllowBlendOut).
	// After AllowBlendOutNotifyName the montage ends early (over InputBlendOutDuration) on the
	// movement intention BlendOutWithInput asks for, on jump or on aim. Answers what Montage_Play
	// answers; at 0 nothing is applied and the previous tracked montage stays. Starting one takes
	// the effects of the previous one off first.
	UFUNCTION(BlueprintCallable, Category = "Animation|Montage")
	float PlayMontageWithGameplayEffect(UAnimMontage* Montage, TSubclassOf<UGameplayEffect> GameplayEffect, float MontagePlayRate, float MontageStartTime,
		EMontagePlayReturnType ReturnValueType, bool bStopAllMontages, bool bRemoveEffectsAtMontageBlendOut, FName AllowBlendOutNotifyName, EThresholdType BlendOutWithInput,
		float InputBlendOutThreshold, float InputBlendOutDuration, bool bBlendOutWithJump, bool bBlendOutWithAiming, bool bRemoveEffectsAtAllowBlendOut, FName RemoveEffectsNotifyName,
		EGameplayEffectStackType StackType);
	UFUNCTION(BlueprintCallable, Category = "Animation|Montage")
	float PlayMontageWithGameplayEffects(UAnimMontage* Montage, const TArray<TSubclassOf<UGameplayEffect>>& GameplayEffects, float MontagePlayRate, float MontageStartTime,
		EMontagePlayReturnType ReturnValueType, bool bStopAllMontages, bool bRemoveEffectsAtMontageBlendOut, FName AllowBlendOutNotifyName, EThresholdType BlendOutWithInput,
		float InputBlendOutThreshold, float InputBlendOutDuration, bool bBlendOutWithJump, bool bBlendOutWithAiming, bool bRemoveEffectsAtAllowBlendOut, FName RemoveEffectsNotifyName,
		EGameplayEffectStackType StackType);

	// Every active montage of the group stops (interrupted) with its own blend-out over InBlendOutTime.
	UFUNCTION(BlueprintCallable, Category = "Animation|Montage")
	void StopAllMontagesInGroup(float InBlendOutTime, FName InGroupName);
	// Any montage of the group playing or blending out.
	UFUNCTION(BlueprintPure, Category = "Animation|Montage")
	bool IsAnyMontagePlayingInGroup(FName InGroupName) const;

	UFUNCTION(BlueprintCallable, Category = "Animation|Cardinals")
	void UpdateCardinalValues(float DeltaTime, bool bUpdateAim, bool bUpdateDash, float YawOffset, float RootYawOffsetInterpSpeed, float TwistReductionForwardBack,
		float TwistReductionLeftRight, UPARAM(ref) float& InOutSmoothedRootYawOffset, FVector Velocity, FRotator CameraRot, UPARAM(ref) FVector4& InOutCardinalAngles,
		uint8& OutCardinalDir, float& OutCardinalRotYaw, UPARAM(ref) FVector4& InOutDashCardinalAngles, uint8& OutDashCardinalDir, float ForwardAreaAngle, float BackwardAreaAngle);
	UFUNCTION(BlueprintPure, Category = "Animation|Cardinals")
	static void WorldVectorAndForwardToCardinal(FVector WorldVector, FRotator ForwardRot, float& OutYawOffset, ECardinalDirection& OutCardinalDir, float ForwardAreaAngle,
		float BackwardAreaAngle);

	// The player's gameplay events, relayed to the animation (bound once in RegisterOwner).
	UFUNCTION(BlueprintImplementableEvent, Category = "Player|Events")
	void ItemCollected(ACollectibleBase* Item, bool bManually);
	UFUNCTION(BlueprintImplementableEvent, Category = "Player|Events")
	void ImmobilizingHazardStateChanged(UObject* Hazard, bool bCaught);
	UFUNCTION(BlueprintImplementableEvent, Category = "Player|Events")
	void WeaponFired(APlayerWeapon* Gun);
	UFUNCTION(BlueprintImplementableEvent, Category = "Player|Events")
	void PlayerLanded(const FHitResult& Hit, FVector Velocity, bool bHardLand);
	UFUNCTION(BlueprintImplementableEvent, Category = "Player|Events")
	void ChangeMainWeapon(APlayerGun* NewMainWeapon, APlayerGun* OldMainWeapon);
	UFUNCTION(BlueprintImplementableEvent, Category = "Player|Events")
	void ChangeSelectedGun(APlayerGun* NewWeapon, APlayerGun* OldWeapon);
	UFUNCTION(BlueprintImplementableEvent, Category = "Player|Events")
	void ReloadMinigameSuccess(APlayerGun* Weapon);
	UFUNCTION(BlueprintImplementableEvent, Category = "Player|Events")
	void FellOutOfWorldTeleported();
	UFUNCTION(BlueprintImplementableEvent, Category = "Player|Events")
	void FellOutOfWorldCompleted();
	UFUNCTION(BlueprintImplementableEvent, Category = "Player|Events")
	void DashStarted(UDashAbilityComponent* DashComponent, bool bPerfectDodge, int32 DashLevel);
	UFUNCTION(BlueprintImplementableEvent, Category = "Player|Events")
	void DashStopped(bool bPerfectDodge, bool bHitWall);
	UFUNCTION(BlueprintImplementableEvent, Category = "Player|Events")
	void AbilityActivated(UGameplayAbility* Ability);
	UFUNCTION(BlueprintImplementableEvent, Category = "Player|Events")
	void AbilityEnded(UGameplayAbility* Ability, bool bWasCancelled);

	// Called by the character itself. A hard landing: Hardness is the landing's vertical speed over
	// the hard-landing threshold (1 at the threshold); the landing holds nothing, so Duration is 0.
	UFUNCTION(BlueprintImplementableEvent, Category = "Player|Events")
	void HardLand(float Hardness, float Duration);
	// The character opened a door or a loot box (either may be null when only a move's bit told of
	// it); the animation plays the montage, and its end is heard through OnMontageEnded.
	UFUNCTION(BlueprintImplementableEvent, Category = "Player|Events")
	void DoorUnlocked(ADoor* Door, EInventoryKeyType Key);
	UFUNCTION(BlueprintImplementableEvent, Category = "Player|Events")
	void LootBoxOpened(ALootBox* LootBox);
	// The character came back to life.
	UFUNCTION(BlueprintImplementableEvent, Category = "Player|Events")
	void Revived();

	UPROPERTY(BlueprintReadOnly, Category = "Player")
	APlayerCharacter* PlayerCharacter = nullptr;

	// Counted down by the frame time while positive; set by the animation.
	UPROPERTY(Transient, BlueprintReadWrite, Category = "Player")
	float CurrentHitReactionHeavyCooldown = 0.f;

	// "Corvain.Player.AnimFlyingModeBehaviour", copied every frame.
	UPROPERTY(BlueprintReadOnly, Category = "Player")
	int32 FlyingModeBehaviour = 0;

	UPROPERTY(Transient, BlueprintReadWrite, Category = "FootIK")
	float FloorCorrectionZTarget = 0.f;
	// Smoothed height by which the capsule floats above the floor.
	UPROPERTY(BlueprintReadOnly, Category = "FootIK")
	float PlayerCapsuleFloatingHeight = 0.f;
	UPROPERTY(EditAnywhere, Category = "FootIK")
	FName LeftFootIKSocketName = TEXT("foot_l");
	UPROPERTY(EditAnywhere, Category = "FootIK")
	FName RightFootIKSocketName = TEXT("foot_r");
	UPROPERTY(EditAnywhere, Category = "FootIK")
	float FootIKTraceAbove = 75.f;
	// Negative: below the socket.
	UPROPERTY(EditAnywhere, Category = "FootIK")
	float FootIKTraceBelow = -100.f;
	// Roll and pitch in degrees, then height.
	UPROPERTY(EditAnywhere, Category = "FootIK")
	FVector FootIKLimitsIdleMin = FVector(-15.f, -30.f, -50.f);
	UPROPERTY(EditAnywhere, Category = "FootIK")
	FVector FootIKLimitsIdleMax = FVector(15.f, 20.f, 20.f);
	// Its height is replaced while moving (see the limits of ProcessFoot).
	UPROPERTY(EditAnywhere, Category = "FootIK")
	FVector FootIKLimitsMovingMin = FVector(-15.f, -30.f, -20.f);
	UPROPERTY(EditAnywhere, Category = "FootIK")
	FVector FootIKLimitsMovingMax = FVector(15.f, 20.f, 40.f);
	// Pelvis offset by the floor's slope angle, walking and running.
	UPROPERTY(EditAnywhere, Category = "FootIK")
	UCurveFloat* PelvisOffsetWalking = nullptr;
	UPROPERTY(EditAnywhere, Category = "FootIK")
	UCurveFloat* PelvisOffsetRunning = nullptr;
	UPROPERTY(EditAnywhere, Category = "FootIK")
	FVector2D ZOffsetInterpSpeedInputRange = FVector2D(200.f, 700.f);
	UPROPERTY(EditAnywhere, Category = "FootIK")
	FVector2D ZOffsetInterpSpeedValueRange = FVector2D(20.f, 40.f);
	UPROPERTY(EditAnywhere, Category = "FootIK")
	float ExtraZOffsetInterpSpeedFromFootLock = 30.f;
	UPROPERTY(EditAnywhere, Category = "FootIK")
	float FloorCorrectionZTraceAbove = 70.f;
	UPROPERTY(EditAnywhere, Category = "FootIK")
	float FloorCorrectionZTraceBelow = 50.f;
	UPROPERTY(EditAnywhere, Category = "FootIK")
	FVector2D FloorCorrectionZRange = FVector2D(-20.f, 45.f);
	UPROPERTY(EditAnywhere, Category = "FootIK")
	float FloorCorrectionZInterpSpeed = 3.f;
	// Kept for content; nothing native reads it.
	UPROPERTY(EditAnywhere, Category = "FootIK")
	float FloorCorrectionZInterpSpeedCancel = 80.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "FootIK")
	float RotationOffsetInterpSpeed = 60.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "FootIK")
	float LimitInterpSpeed = 15.f;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "FootIK")
	FName StairsActorTagName = TEXT("Stairs");
	UPROPERTY(Transient, BlueprintReadOnly, Category = "FootIK")
	float PelvisOffsetZ = 0.f;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "FootIK")
	float FloorCorrectionZ = 0.f;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "FootIK")
	FFootData LeftFootData;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "FootIK")
	FFootData RightFootData;

private:
	// The ledge vault plays its warp's montage through the effect-montage path with a blend-in
	// of its own.
	friend class APlayerCharacter;

	UFUNCTION()
	void OnPlayerMainWeaponChanged(APlayerGun* NewMainWeapon, APlayerGun* OldMainWeapon);
	UFUNCTION()
	void OnPlayerSelectedGunChanged(APlayerGun* NewWeapon, APlayerGun* OldWeapon);
	UFUNCTION()
	void HandleReloadMinigameSuccess();
	void AbilityActivatedCallback(UGameplayAbility* Ability);
	void AbilityEndedCallback(const FAbilityEndedData& Data);
	void BindPlayerEvents(APlayerCharacter& Player);

	UFUNCTION()
	void MontageStarted(UAnimMontage* Montage);
	UFUNCTION()
	void MontageEnded(UAnimMontage* Montage, bool bInterrupted);
	UFUNCTION()
	void MontageBlendingOut(UAnimMontage* Montage, bool bInterrupted);
	UFUNCTION()
	void OnNotifyBeginReceived(FName NotifyName, const FBranchingPointNotifyPayload& BranchingPointNotifyPayload);
	UFUNCTION()
	void OnNotifyEndReceived(FName NotifyName, const FBranchingPointNotifyPayload& BranchingPointNotifyPayload);

	float PlayMontageWithGameplayEffects_Internal(UAnimMontage* Montage, float MontagePlayRate, float MontageStartTime, EMontagePlayReturnType ReturnValueType, bool bStopAllMontages,
		bool bRemoveEffectsAtMontageBlendOut, FName AllowBlendOutNotifyName, EThresholdType BlendOutWithInput, float InputBlendOutThreshold, float InputBlendOutDuration,
		bool bBlendOutWithJump, bool bBlendOutWithAiming, bool bRemoveEffectsAtAllowBlendOut, FName RemoveEffectsNotifyName, const FAlphaBlendArgs* BlendIn = nullptr);
	void RemoveGameplayEffects();
	void CheckInputForStoppingMontage();
	bool IsTrackedMontage(const UAnimMontage* Montage) const;
	bool IsPlayedByActiveMontage(const UAnimSequenceBase* Sequence) const;

	void UpdateFloatingCapsule(float DeltaSeconds);
	void UpdateFloorCorrection(float DeltaSeconds);
	void DoSceneQueries(APlayerCharacter* Player, float DeltaSeconds);
	void ProcessSceneQueries();
	void ProcessFoot(FFootData& Foot, const FVector& Base, bool bMoving, bool bRunning, const UCharacterMovementComponent* Movement, const FRotator& Rotation,
		float ReferenceHeight, float DeltaTime);
	bool IsUsableHit(const FHitResult& Hit, const UCharacterMovementComponent* Movement) const;

	float FootOffsetUpInterpSpeed = 20.f;
	float FootOffsetDownInterpSpeed = 20.f;
	FHitResult FloorHitResult;
	float FloatingTargetHeight = 0.f;
	// The floor sweep, then the left and the right foot's.
	TArray<FTraceHandle, TInlineAllocator<16>> SceneQueryHandles;
	int32 MissedSceneQueryFrames = 0;
	// Reused for each result, so that reading the sweeps allocates nothing once warm.
	FTraceDatum SceneQueryDatum;

	// The montage last started with effects, and what holds for it.
	TWeakObjectPtr<UAnimMontage> TrackedMontage;
	FCorvainGameplayEffectHandle AppliedEffects;
	int32 TrackedInstanceID = -1;
	bool bBlendOutWithJump = false;
	bool bBlendOutWithAiming = false;
	EThresholdType BlendOutWithInput = EThresholdType::AboveOrEqual;
	float InputBlendOutThreshold = 0.f;
	float InputBlendOutDuration = 0.f;
	bool bRemoveEffectsAtMontageBlendOut = false;
	bool bRemoveEffectsAtAllowBlendOut = false;
	FName AllowBlendOutNotifyName;
	FName RemoveEffectsNotifyName;
	bool bAllowBlendOutReached = false;
	bool bEffectsApplied = false;
};
