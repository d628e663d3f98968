/*
 * Repeats a tracking request to the character's anim instance on each tick of the window. There is
 * no end handler: the requests simply stop with the ticks.
 */
#include "Game/Animation/AnimNotifyState_TargetTracking.h"

#include "Game/Animation/CorvainCharacterAnimInstance.h"

FString UAnimNotifyState_TargetTracking::GetNotifyName() const
{
	return TEXT("Target Tracking");
}

void UAnimNotifyState_TargetTracking::NotifyTick(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float FrameDeltaTime)
{
	UAnimMontage* Montage = nullptr;
	if (UCorvainCharacterAnimInstance* AnimInstance = UCorvainCharacterAnimInstance::FromNotify(MeshComp, Animation, Montage))
	{
		AnimInstance->HandleTargetTrackingRequestedForFrame(Montage);
	}
}
