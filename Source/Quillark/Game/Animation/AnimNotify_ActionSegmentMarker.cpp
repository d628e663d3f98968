/*
 * Tells the character's anim instance which segment begins when the montage reaches the marker.
 * Only the segment type is passed on, and nothing happens when FromNotify finds no anim instance.
 */
#include "Game/Animation/AnimNotify_ActionSegmentMarker.h"

#include "Game/Animation/CorvainCharacterAnimInstance.h"

FString UAnimNotify_ActionSegmentMarker::GetNotifyName() const
{
	return FString::Printf(TEXT("Segment: %s"), *StaticEnum<EAnimationActionSegmentType>()->GetDisplayNameTextByValue(static_cast<int64>(SegmentType)).ToString());
}

void UAnimNotify_ActionSegmentMarker::Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation)
{
	UAnimMontage* Montage = nullptr;
	if (UCorvainCharacterAnimInstance* AnimInstance = UCorvainCharacterAnimInstance::FromNotify(MeshComp, Animation, Montage))
	{
		AnimInstance->HandleAnimationActionSegmentStart(Montage, SegmentType);
	}
}
