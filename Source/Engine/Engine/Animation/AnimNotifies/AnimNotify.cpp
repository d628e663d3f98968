/*
 * Forwards a montage's notify to the plain Notify, so a subclass that overrides only Notify
 * handles both.
 */
#include "Animation/AnimNotifies/AnimNotify.h"

#include "Animation/AnimTypes.h"

void UAnimNotify::BranchingPointNotify(FBranchingPointNotifyPayload& BranchingPointPayload)
{
	Notify(BranchingPointPayload.SkelMeshComponent, BranchingPointPayload.SequenceAsset);
}

FString UAnimNotify::GetNotifyName() const
{
	return GetClass()->GetName();
}
