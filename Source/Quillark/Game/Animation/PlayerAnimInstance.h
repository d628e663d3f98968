#pragma once

#include "CoreMinimal.h"
#include "Game/Abilities/CorvainGameplayEffectHandle.h"
#include "Game/Animation/CorvainCharacterAnimInstance.h"
#include "Game/Components/CorvainAbilitySystemComponent.h"
#include "Game/Pickups/InventoryKeyType.h"
#include "PlayerAnimInstance.generated.h"

class ADoor;
class ALootBox;
class APlayerCharacter;
class UGameplayEffect;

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

	// The post-physics step, called by the player character's secondary tick.
	virtual void SecondaryUpdate(float DeltaSeconds) {}
	// The character came back to life.
	virtual void Revived() {}
	// The character opened a door or a loot box (either may be null when only a move's bit told of
	// it); the animation plays the montage, and its end is heard through OnMontageEnded.
	virtual void DoorUnlocked(ADoor* Door, EInventoryKeyType Key) {}
	virtual void LootBoxOpened(ALootBox* LootBox) {}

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

	UPROPERTY(BlueprintReadOnly, Category = "Player")
	APlayerCharacter* PlayerCharacter = nullptr;

	// Counted down by the frame time while positive; set by the animation.
	UPROPERTY(Transient, BlueprintReadWrite, Category = "Player")
	float CurrentHitReactionHeavyCooldown = 0.f;

	// "Corvain.Player.AnimFlyingModeBehaviour", copied every frame.
	UPROPERTY(BlueprintReadOnly, Category = "Player")
	int32 FlyingModeBehaviour = 0;

private:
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
		bool bBlendOutWithJump, bool bBlendOutWithAiming, bool bRemoveEffectsAtAllowBlendOut, FName RemoveEffectsNotifyName);
	void RemoveGameplayEffects();
	void CheckInputForStoppingMontage();
	bool IsTrackedMontage(const UAnimMontage* Montage) const;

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
