/*
 * Unpacks a montage's payload into the plain begin, tick and end calls, so a subclass that
 * overrides only those works in montages too.
 */
#include "Animation/AnimNotifies/AnimNotifyState.h"

#include "Animation/AnimTypes.h"

void UAnimNotifyState::BranchingPointNotifyBegin(FBranchingPointNotifyPayload& BranchingPointPayload)
{
	// A payload without an event gives a duration of 0, so NotifyBegin overrides must not divide
	// by it unchecked.
	const float Duration = BranchingPointPayload.NotifyEvent != nullptr ? BranchingPointPayload.NotifyEvent->GetDuration() : 0.f;
	NotifyBegin(BranchingPointPayload.SkelMeshComponent, BranchingPointPayload.SequenceAsset, Duration);
}

void UAnimNotifyState::BranchingPointNotifyTick(FBranchingPointNotifyPayload& BranchingPointPayload, float FrameDeltaTime)
{
	NotifyTick(BranchingPointPayload.SkelMeshComponent, BranchingPointPayload.SequenceAsset, FrameDeltaTime);
}

void UAnimNotifyState::BranchingPointNotifyEnd(FBranchingPointNotifyPayload& BranchingPointPayload)
{
	NotifyEnd(BranchingPointPayload.SkelMeshComponent, BranchingPointPayload.SequenceAsset);
}

FString UAnimNotifyState::GetNotifyName() const
{
	return GetClass()->GetName();
}
