/*
 * Labels a hitbox event and forwards its type and ID to the character's anim instance for the
 * montage being played.
 */
#include "Game/Animation/AnimNotify_HitboxEvent.h"

#include "Game/Animation/CorvainCharacterAnimInstance.h"

FString UAnimNotify_HitboxEvent::GetNotifyName() const
{
	const FString TypeName = StaticEnum<EHitboxEventType>()->GetDisplayNameTextByValue(static_cast<int64>(EventType)).ToString();
	// Deactivating everything concerns no single hitbox, so the label omits the ID, though Notify
	// still passes it on.
	if (EventType == EHitboxEventType::DeactivateAllHitboxes)
	{
		return TypeName;
	}
	return FString::Printf(TEXT("%s : %i"), *TypeName, static_cast<int32>(EventID));
}

void UAnimNotify_HitboxEvent::Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation)
{
	UAnimMontage* Montage = nullptr;
	if (UCorvainCharacterAnimInstance* AnimInstance = UCorvainCharacterAnimInstance::FromNotify(MeshComp, Animation, Montage))
	{
		AnimInstance->HandleAnimationHitboxEvent(Montage, EventType, EventID);
	}
}
