/*
 * Mirrors the segment index and timer of the character's tracked sub-instance action before each
 * animation update, and raises an event when the index changes. InitializeActionInstance must have
 * supplied a live character with a messaging component, otherwise updates do nothing here.
 */
#include "Game/Animation/CharacterActionAnimInstance.h"

#include "Game/Animation/CharacterAnimAction_SubInstance.h"
#include "Game/Characters/CorvainCharacter.h"
#include "Game/Components/AnimationMessagingComponent.h"

UCharacterActionAnimInstance::UCharacterActionAnimInstance()
{
	CurrentActionSegment.Type = EAnimationActionSegmentType::Invalid;
	CurrentActionSegment.Duration = 1.f;
	CurrentActionSegment.Index = -1;
}

void UCharacterActionAnimInstance::InitializeActionInstance(ACorvainCharacter* InOwnerCharacter)
{
	OwnerCharacter = InOwnerCharacter;
	if (IsValid(OwnerCharacter))
	{
		MessagingComponent = OwnerCharacter->GetAnimationMessagingComponent();
	}
}

bool UCharacterActionAnimInstance::IsValidToEvaluate() const
{
	return IsValid(OwnerCharacter) && IsValid(MessagingComponent);
}

void UCharacterActionAnimInstance::PreUpdateAnimation(float DeltaSeconds)
{
	Super::PreUpdateAnimation(DeltaSeconds);
	if (!IsValidToEvaluate())
	{
		return;
	}
	const FTrackedAnimActionInstance_SubInstance& Tracked = MessagingComponent->GetTrackedSubInstanceAction();
	// With no valid segment tracked, the last index, timer and segment are kept.
	if (Tracked.GetCurrentSegmentType() == EAnimationActionSegmentType::Invalid)
	{
		return;
	}
	const int32 Previous = ActionSegmentIndex;
	ActionSegmentIndex = Tracked.ActionSegmentIndex;
	ActionSegmentTimer = Tracked.ActionSegmentTimer;
	const TArray<FSubInstanceActionSegment>& Segments = Tracked.SubInstanceAction->EventSegments;
	// Going from -1 to 0 reports segment 0; staying at 0 only moves the timer; a jump from 0 to 2
	// reports segment 2 alone.
	if (ActionSegmentIndex != Previous && Segments.IsValidIndex(ActionSegmentIndex))
	{
		CurrentActionSegment = Segments[ActionSegmentIndex];
		HandleActionSegmentReached(CurrentActionSegment);
	}
}
