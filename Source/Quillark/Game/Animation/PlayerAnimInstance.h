#pragma once

#include "CoreMinimal.h"
#include "Game/Abilities/CorvainGameplayEffectHandle.h"
#include "Game/Animation/CorvainCharacterAnimInstance.h"
#include "Game/Components/CorvainAbilitySystemComponent.h"
#include "Game/Pickups/InventoryKeyType.h"
#include "PlayerAnimInstance.generated.h"

class ADoor;
class ALootBox;
class UGameplayEffect;

// How an input value is compared with a threshold.
UENUM(BlueprintType)
enum class EThresholdType : uint8
{
	None,
	Above,
	AboveOrEqual,
	Below,
	BelowOrEqual,
};

// The player character's animation instance: besides the character's own update it runs a
// second update after physics, once the frame's movement is final.
UCLASS(Blueprintable)
class QUILLARK_API UPlayerAnimInstance : public UCorvainCharacterAnimInstance
{
	GENERATED_BODY()

public:
	// The post-physics step, called by the player character's secondary tick.
	virtual void SecondaryUpdate(float DeltaSeconds) {}
	// The character came back to life.
	virtual void Revived() {}
	// The character opened a door or a loot box (either may be null when only a move's bit told of
	// it); the animation plays the montage, and its end is heard through OnMontageEnded.
	virtual void DoorUnlocked(ADoor* Door, EInventoryKeyType Key) {}
	virtual void LootBoxOpened(ALootBox* LootBox) {}

	// Plays the montage on the player with the gameplay effects applied for as long as it plays:
	// they come off when the montage blends out (with bRemoveEffectsAtMontageBlendOut), when the
	// notify RemoveEffectsNotifyName begins, or (with bRemoveEffectsAtAllowBlendOut) when the
	// notify AllowBlendOutNotifyName begins, whichever is first. Answers what Montage_Play
	// answers for ReturnValueType; 0 or less when nothing plays, and then no effect is applied.
	// Starting another such montage takes the effects of the previous one off first.
	UFUNCTION(BlueprintCallable, Category = "Animation|Montage")
	float PlayMontageWithGameplayEffects(UAnimMontage* Montage, const TArray<TSubclassOf<UGameplayEffect>>& GameplayEffects, float MontagePlayRate, float MontageStartTime,
		EMontagePlayReturnType ReturnValueType, bool bStopAllMontages, bool bRemoveEffectsAtMontageBlendOut, FName AllowBlendOutNotifyName, EThresholdType BlendOutWithInput,
		float InputBlendOutThreshold, float InputBlendOutDuration, bool bBlendOutWithJump, bool bBlendOutWithAiming, bool bRemoveEffectsAtAllowBlendOut, FName RemoveEffectsNotifyName,
		EGameplayEffectStackType StackType);

private:
	UFUNCTION()
	void HandleEffectMontageBlendingOut(UAnimMontage* Montage, bool bInterrupted);
	UFUNCTION()
	void HandleEffectMontageNotify(FName NotifyName, const FBranchingPointNotifyPayload& Payload);
	void RemoveMontageEffects();

	// The effects of the montage played with them, while they are on.
	struct FMontageEffects
	{
		FCorvainGameplayEffectHandle Handle;
		int32 MontageInstanceID = INDEX_NONE;
		bool bRemoveAtBlendOut = false;
		FName RemoveNotifyName;
		FName AllowBlendOutNotifyName;
	};
	FMontageEffects MontageEffects;
};
