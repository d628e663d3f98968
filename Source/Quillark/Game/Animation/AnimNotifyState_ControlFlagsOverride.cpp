/*
 * Sets a control-flag override on the enemy's animation messaging component when the window opens
 * and withdraws it when the window closes. Both ends go through Apply, which finds the enemy from
 * the mesh's owner each time, so nothing is remembered between them.
 */
#include "Game/Animation/AnimNotifyState_ControlFlagsOverride.h"

#include "Animation/AnimMontage.h"
#include "Components/SkeletalMeshComponent.h"
#include "Game/Components/AnimationMessagingComponent.h"
#include "Game/Enemies/EnemyBase.h"

FString UAnimNotifyState_ControlFlagsOverride::GetNotifyName() const
{
	return TEXT("Control Flags");
}

void UAnimNotifyState_ControlFlagsOverride::NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration)
{
	Apply(MeshComp, Animation, ControlFlags, true);
}

void UAnimNotifyState_ControlFlagsOverride::NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation)
{
	// The final false is what ends the override; AllowAll only fills the flags argument.
	Apply(MeshComp, Animation, ECharacterControlFlags::AllowAll, false);
}

void UAnimNotifyState_ControlFlagsOverride::Apply(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, ECharacterControlFlags Flags, bool bUseOverride) const
{
	// Only enemies: a player's flags follow its own moves, not the montage's timeline.
	AEnemyBase* Enemy = MeshComp != nullptr ? Cast<AEnemyBase>(MeshComp->GetOwner()) : nullptr;
	// IsValid rejects a null result of the cast as well as an enemy already marked for
	// destruction.
	if (IsValid(Enemy))
	{
		Enemy->GetAnimationMessagingComponent()->SetControlFlagOverrideForMontageAction(Cast<UAnimMontage>(Animation), Flags, bUseOverride);
	}
}
