/*
 * Passes a single-moment event to the character's anim instance along with its montage, handing
 * over the notify itself so that the receiver can read its name and number.
 */
#include "Game/Animation/AnimNotify_ActionNamedEvent.h"

#include "Game/Animation/CorvainCharacterAnimInstance.h"

FString UAnimNotify_ActionNamedEvent::GetNotifyName() const
{
	return FString::Printf(TEXT("%s:%i"), *EventName.ToString(), CustomInt);
}

void UAnimNotify_ActionNamedEvent::Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation)
{
	UAnimMontage* Montage = nullptr;
	if (UCorvainCharacterAnimInstance* AnimInstance = UCorvainCharacterAnimInstance::FromNotify(MeshComp, Animation, Montage))
	{
		AnimInstance->HandleAnimationActionNamedEvent(Montage, this);
	}
}
