#pragma once

#include "CoreMinimal.h"
#include "AlphaBlend.h"
#include "Components/ActorComponent.h"
#include "Game/Animation/AnimationRequestTypes.h"
#include "Game/Animation/LocomotionAnimTypes.h"
#include "Game/Components/RootMotionTypes.h"
#include "RootMotionMovementComponent.generated.h"

class ACorvainCharacter;
class UAnimMontage;
class UAnimSequence;
class UCharacterAnimAction_Montage;
class UCharacterMovementComponent;
class UCorvainCharacterAnimInstance;
class ULocomotionAnimCollection;
class ULocomotionAnimPickerBase;
struct FAnimMontageInstance;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FOnDeltaCorrectionEventSignature, UCharacterAnimAction_Montage*, Montage, EDeltaCorrectionEvent, Event);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(FOnDeltaCorrectionProgressSignature, UCharacterAnimAction_Montage*, Montage, float, TotalDuration, float, TimeRemaining);

/*
 * Makes a character's animation drive its movement. Locomotion: each frame the character's
 * locomotion collection (or its picker) answers the animation that best fits the current and
 * wanted motion; it plays as a dynamic montage (one cached per sequence) in one slot, switches,
 * loops and varies, and its root motion (or, for loops, its length along the wanted velocity)
 * moves the character through the movement's root-motion hook. Delta correction: while a montage
 * action plays one of its correction windows, the montage's root motion is bent so that the
 * character arrives at a target by the window's reach point; locomotion stops meanwhile.
 * Both tick after the frame's movement and animation, with the slow-down-scaled time.
 * Sections: registration, tick, hook and queries here, locomotion in ...Locomotion.cpp, the
 * correction in ...Correction.cpp.
 */
UCLASS(Config = Engine, ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API URootMotionMovementComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	URootMotionMovementComponent();
	explicit URootMotionMovementComponent(const FObjectInitializer& ObjectInitializer);

	UFUNCTION()
	void RegisterOwner(ACorvainCharacter* InCharacter);
	ACorvainCharacter* GetOwnerCharacter() const { return Owner; }
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;
	virtual void Deactivate() override;

	// ---- Delta correction
	UFUNCTION(BlueprintCallable, Category = "RootMotion")
	void StartRootDeltaCorrection(UCharacterAnimAction_Montage* Action, uint8 CorrectionWindowID, FRootMotionTarget Target);
	UFUNCTION()
	void UpdateDeltaCorrectionTarget(const FRootMotionTarget& Target, bool bLocationIsWorldSpace);
	UFUNCTION()
	void RefreshDeltaCorrectionTarget() { PostProcessDeltaCorrectionInstance(true); }
	// Ends the running correction; with a montage, only when it is the running action's.
	UFUNCTION(BlueprintCallable, Category = "RootMotion")
	void EndRootDeltaCorrection(UAnimMontage* AnimMontage);
	UFUNCTION(BlueprintPure, Category = "RootMotion")
	bool IsDeltaCorrecting() const;
	UFUNCTION(BlueprintPure, Category = "RootMotion")
	FRootMotionDelta GetFrameRootDelta() const { return IsDeltaCorrecting() ? FrameRootDelta : FRootMotionDelta(); }
	// The play-rate factor a montage action takes while its correction runs.
	UFUNCTION(BlueprintCallable, Category = "RootMotion")
	float GetMontageSpeedModifierForAction(const UCharacterAnimAction_Montage* Action) const;
	UFUNCTION()
	bool TryGetCorrectedMontageTime(float& OutTime) const;

	// ---- Locomotion
	UFUNCTION(BlueprintCallable, Category = "RootMotion")
	void StopCurrentRootLocomotionAnim(float BlendOutTime);
	UFUNCTION(BlueprintPure, Category = "RootMotion")
	const FLocomotionAnim& GetCurrentLocomotionAnim() const { return CurrentLocomotionAnim; }
	UFUNCTION(BlueprintPure, Category = "RootMotion")
	UAnimMontage* GetRootLocomotionMontage() const { return RootLocomotionMontage; }
	FAnimMontageInstance* GetCurrentLocomotionMontageInstance() const;
	UFUNCTION(BlueprintPure, Category = "RootMotion")
	bool AnimMatchesCondition(const FLocomotionAnim& Anim, EPerLocomotionAnimTypeSetting SettingCondition) const;
	// Which of n variants (0: the main sequence) a draw of the 15-bit generator picks.
	static int32 GetVariantIndexForRandom(int32 Random, int32 NumVariants);
	UFUNCTION(BlueprintPure, Category = "RootMotion")
	bool IsPlayingRootMotionTranslation() const;
	UFUNCTION(BlueprintPure, Category = "RootMotion")
	bool IsPlayingRootMotionRotation() const;

	UPROPERTY()
	ACorvainCharacter* Owner = nullptr;
	UPROPERTY(Instanced)
	UCharacterMovementComponent* CharacterMovement = nullptr;
	UPROPERTY()
	UCorvainCharacterAnimInstance* CharacterAnimInstance = nullptr;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "RootMotion")
	bool bIsDeltaCorrecting = false;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "RootMotion")
	FDeltaCorrectionInstance DeltaCorrectionInstance;
	// This frame's correction, which the root-motion hook applies next frame.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "RootMotion")
	FRootMotionDelta FrameRootDelta;

	UPROPERTY(EditAnywhere, Category = "RootMotion")
	ULocomotionAnimCollection* LocomotionAnimCollection = nullptr;
	UPROPERTY(EditAnywhere, Category = "RootMotion")
	FName LocomotionAnimSlotName;
	UPROPERTY(EditAnywhere, Instanced, Category = "RootMotion")
	ULocomotionAnimPickerBase* LocomotionAnimPicker = nullptr;
	UPROPERTY(EditAnywhere, Category = "RootMotion")
	EPerLocomotionAnimTypeSetting AllowLocationDeltaForAnims = EPerLocomotionAnimTypeSetting::Both;
	UPROPERTY(EditAnywhere, Category = "RootMotion")
	EPerLocomotionAnimTypeSetting AllowRotationDeltaForAnims = EPerLocomotionAnimTypeSetting::Both;
	// Loops keep their root motion's length but go along the wanted velocity.
	UPROPERTY(EditAnywhere, Category = "RootMotion")
	bool bConformLocationDeltaToDesiredVelocity = true;
	UPROPERTY(EditAnywhere, Category = "RootMotion")
	float LocomotionAnimLoopBlend = 0.25f;
	UPROPERTY(EditAnywhere, Category = "RootMotion")
	float LocomotionAnimTransitionBlend = 0.25f;
	// A transition's blend-out starts this fraction of its blend-out time before its end; negative:
	// the blend-out ends with the montage.
	UPROPERTY(EditAnywhere, Category = "RootMotion")
	float LocomotionAnimTransitionTriggerTimePercentage = 0.25f;
	// Half-width of the per-character play-rate variance.
	UPROPERTY(EditAnywhere, Category = "RootMotion")
	float LocomotionAnimMaxSpeedVariance = 0.05f;
	UPROPERTY(EditAnywhere, Category = "RootMotion")
	TArray<FName> TrackedLocomotionBones;
	UPROPERTY(EditAnywhere, Category = "RootMotion")
	bool bReduceTransitionFootSliding = false;
	UPROPERTY(EditAnywhere, Category = "RootMotion")
	float FootSlidingReductionSmoothing = 3.f;
	UPROPERTY(EditAnywhere, Category = "RootMotion")
	EAlphaBlendOption LocomotionAnimBlendType = EAlphaBlendOption::CubicInOut;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "RootMotion")
	UAnimMontage* RootLocomotionMontage = nullptr;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "RootMotion")
	UAnimSequence* RootLocomotionAnimSequence = nullptr;
	// The collection entry being played.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "RootMotion")
	FLocomotionAnim CurrentLocomotionAnim;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "RootMotion")
	TArray<FTrackedCharacterBoneData> TrackedLocomotionBoneData;
	// This character's play-rate factor, drawn once at registration.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "RootMotion")
	float LocomotionAnimSpeedVariance = 0.f;
	// Loops after which a varied loop is picked again.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "RootMotion")
	int32 LocomotionAnimMaxLoops = 0;
	// One dynamic montage per sequence, made on first use and kept.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "RootMotion")
	TMap<UAnimSequence*, UAnimMontage*> CachedMontages;
	// For content; the component does not read it.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "RootMotion")
	bool bUseAppliedRootMotion = false;
	// The hook applies and clears FrameRootDelta itself.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "RootMotion")
	bool bAutoConsumeRootDelta = true;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "RootMotion")
	bool bAllowRootRotationXY = false;
	// Speed (units a second) and world direction of the locomotion root motion over the next frame.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "RootMotion")
	float LocomotionSuggestedMovementSpeed = 0.f;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "RootMotion")
	FVector LocomotionSuggestedMovementDir = FVector::ZeroVector;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "RootMotion")
	FRootMotionDelta LocomotionRootDeltaForFrame;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "RootMotion")
	FVector LocomotionFootSlidingReductionForce = FVector::ZeroVector;

	UPROPERTY(BlueprintAssignable, Category = "RootMotion")
	FOnDeltaCorrectionEventSignature OnDeltaCorrectionEvent;
	UPROPERTY(BlueprintAssignable, Category = "RootMotion")
	FOnDeltaCorrectionProgressSignature OnDeltaCorrectionProgress;

protected:
	// The root-motion hook: what the movement applies of the frame's world-space root motion.
	UFUNCTION()
	FTransform ApplyRootMotionToMovementComponent(const FTransform& InRootMotion, UCharacterMovementComponent* MovementComponent);
	// A montage's root motion between two positions (zero for a dead montage or no range).
	UFUNCTION()
	FRootMotionDelta GetRootMotionOffset(const UAnimMontage* Montage, float StartTime, float EndTime, bool bInWorldSpace) const;

	// ---- Correction (RootMotionMovementComponentCorrection.cpp)
	UFUNCTION()
	void TickDeltaCorrection(float DeltaTime);
	UFUNCTION()
	void DoDeltaCorrectionForInterval(float StartCorrectionTime, float EndCorrectionTime);
	UFUNCTION()
	void PostProcessDeltaCorrectionInstance(bool bAllowTracking);

	// ---- Locomotion (RootMotionMovementComponentLocomotion.cpp)
	UFUNCTION()
	void TickRootLocomotion(float DeltaTime);
	UFUNCTION()
	void UpdateTrackedLocomotionBones(float DeltaTime);
	UFUNCTION()
	void GetFootSlidingReductionForce(float DeltaTime, FVector& OutForce, bool& bIsMidTransition);

private:
	void InitRootMotionDefaults();
	bool CanRunLocomotion() const;
	// The animation to play and its rate: the collection's own entry, or the picker's answer kept
	// in PickerAnswer (null for none).
	const FLocomotionAnim* QueryLocomotionAnim(float DeltaTime, bool bActive, float& OutPlayRate);
	// Plays the animation; the instance it plays in (the previous one when nothing started).
	FAnimMontageInstance* StartLocomotionAnim(const FLocomotionAnim& Anim, float PlayRate, float DeltaTime, FAnimMontageInstance* Previous);
	UAnimSequence* ChooseLocomotionSequence(const FLocomotionAnim& Anim, float DeltaTime, float& OutStartTime, int32& OutLoops);
	UAnimMontage* FindOrCreateMontage(UAnimSequence* Sequence, float BlendIn, float BlendOut, float PlayRate, int32 Loops, float StartTime);
	void UpdateNextFrameRootMotion(const FAnimMontageInstance* Instance, float DeltaTime);
	void ReduceFootSliding(float DeltaTime);
	// The correction's end: movement mode back, velocity reset when asked, the event.
	void FinishDeltaCorrection();
	FVector GetOwnerLocation() const;

	FLocomotionAnimQueryResult PickerAnswer;
};
