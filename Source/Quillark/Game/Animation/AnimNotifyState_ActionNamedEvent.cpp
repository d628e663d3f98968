/*
 * Labels the notify in the editor and, when its window opens, forwards the notify itself to the
 * character's anim instance. FromNotify supplies both that instance and the montage; if it returns
 * null, the event is dropped.
 */
#include "Game/Animation/AnimNotifyState_ActionNamedEvent.h"

#include "Game/Animation/CorvainCharacterAnimInstance.h"

FString UAnimNotifyState_ActionNamedEvent::GetNotifyName() const
{
	return FString::Printf(TEXT("%s:%i"), *EventName.ToString(), CustomInt);
}

void UAnimNotifyState_ActionNamedEvent::NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration)
{
	UAnimMontage* Montage = nullptr;
	if (UCorvainCharacterAnimInstance* AnimInstance = UCorvainCharacterAnimInstance::FromNotify(MeshComp, Animation, Montage))
	{
		AnimInstance->HandleAnimationStateActionNamedEvent(Montage, this, TotalDuration);
	}
}
