#include "Game/Animation/PlayerAnimInstance.h"

#include "Animation/AnimMontage.h"
#include "Game/Abilities/CorvainAbilityBlueprintLibrary.h"
#include "GameFramework/Actor.h"

float UPlayerAnimInstance::PlayMontageWithGameplayEffects(UAnimMontage* Montage, const TArray<TSubclassOf<UGameplayEffect>>& GameplayEffects, float MontagePlayRate,
	float MontageStartTime, EMontagePlayReturnType ReturnValueType, bool bStopAllMontages, bool bRemoveEffectsAtMontageBlendOut, FName AllowBlendOutNotifyName,
	EThresholdType BlendOutWithInput, float InputBlendOutThreshold, float InputBlendOutDuration, bool bBlendOutWithJump, bool bBlendOutWithAiming,
	bool bRemoveEffectsAtAllowBlendOut, FName RemoveEffectsNotifyName, EGameplayEffectStackType StackType)
{
	RemoveMontageEffects();
	const float Played = Montage_Play(Montage, MontagePlayRate, ReturnValueType, MontageStartTime, bStopAllMontages);
	const FAnimMontageInstance* Instance = Played > 0.f ? GetActiveInstanceForMontage(Montage) : nullptr;
	if (Instance == nullptr)
	{
		return Played;
	}
	MontageEffects.MontageInstanceID = Instance->GetInstanceID();
	MontageEffects.bRemoveAtBlendOut = bRemoveEffectsAtMontageBlendOut;
	MontageEffects.RemoveNotifyName = RemoveEffectsNotifyName;
	MontageEffects.AllowBlendOutNotifyName = bRemoveEffectsAtAllowBlendOut ? AllowBlendOutNotifyName : NAME_None;
	if (GameplayEffects.Num() > 0)
	{
		MontageEffects.Handle = UCorvainAbilityBlueprintLibrary::PushGameplayEffects(GetOwningActor(), GameplayEffects, StackType);
	}
	OnMontageBlendingOut.AddUniqueDynamic(this, &UPlayerAnimInstance::HandleEffectMontageBlendingOut);
	OnPlayMontageNotifyBegin.AddUniqueDynamic(this, &UPlayerAnimInstance::HandleEffectMontageNotify);
	return Played;
}

void UPlayerAnimInstance::HandleEffectMontageBlendingOut(UAnimMontage* Montage, bool bInterrupted)
{
	const FAnimMontageInstance* Instance = GetMontageInstanceForID(MontageEffects.MontageInstanceID);
	if (MontageEffects.bRemoveAtBlendOut && (Instance == nullptr || Instance->Montage == Montage))
	{
		RemoveMontageEffects();
	}
}

void UPlayerAnimInstance::HandleEffectMontageNotify(FName NotifyName, const FBranchingPointNotifyPayload& Payload)
{
	if (Payload.MontageInstanceID != MontageEffects.MontageInstanceID || NotifyName == NAME_None)
	{
		return;
	}
	if (NotifyName == MontageEffects.RemoveNotifyName || NotifyName == MontageEffects.AllowBlendOutNotifyName)
	{
		RemoveMontageEffects();
	}
}

void UPlayerAnimInstance::RemoveMontageEffects()
{
	UCorvainAbilityBlueprintLibrary::PopGameplayEffects(MontageEffects.Handle);
	MontageEffects = FMontageEffects();
	OnMontageBlendingOut.RemoveDynamic(this, &UPlayerAnimInstance::HandleEffectMontageBlendingOut);
	OnPlayMontageNotifyBegin.RemoveDynamic(this, &UPlayerAnimInstance::HandleEffectMontageNotify);
}
