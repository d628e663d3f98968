/*
 * Passes montage notifies on to gameplay code by broadcasting on the anim instance of the mesh
 * named in the payload; nothing is kept between a window's begin and its end, so the name and
 * payload are all a listener has to pair them.
 */
#include "Animation/AnimNotifies/AnimNotify_PlayMontageNotify.h"

#include "Animation/AnimInstance.h"
#include "Components/SkeletalMeshComponent.h"

namespace
{
	UAnimInstance* FindAnimInstance(const FBranchingPointNotifyPayload& Payload)
	{
		// Null when the mesh is gone or has no anim instance; the callers then skip the broadcast.
		return IsValid(Payload.SkelMeshComponent) ? Payload.SkelMeshComponent->GetAnimInstance() : nullptr;
	}
}

void UAnimNotify_PlayMontageNotify::BranchingPointNotify(FBranchingPointNotifyPayload& BranchingPointPayload)
{
	if (UAnimInstance* AnimInstance = FindAnimInstance(BranchingPointPayload))
	{
		AnimInstance->OnPlayMontageNotifyBegin.Broadcast(NotifyName, BranchingPointPayload);
	}
}

void UAnimNotify_PlayMontageNotifyWindow::BranchingPointNotifyBegin(FBranchingPointNotifyPayload& BranchingPointPayload)
{
	if (UAnimInstance* AnimInstance = FindAnimInstance(BranchingPointPayload))
	{
		AnimInstance->OnPlayMontageNotifyBegin.Broadcast(NotifyName, BranchingPointPayload);
	}
}

void UAnimNotify_PlayMontageNotifyWindow::BranchingPointNotifyEnd(FBranchingPointNotifyPayload& BranchingPointPayload)
{
	if (UAnimInstance* AnimInstance = FindAnimInstance(BranchingPointPayload))
	{
		AnimInstance->OnPlayMontageNotifyEnd.Broadcast(NotifyName, BranchingPointPayload);
	}
}
