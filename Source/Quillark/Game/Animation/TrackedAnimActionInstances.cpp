/*
 * Tracks which segment a playing animation action is in and for how long, so that its owner can
 * react when the segment changes. Time drives a change through Tick, and a montage's own playback
 * drives one through AdvanceToSegmentAtMontagePosition; both end in SetCurrentActionSegment, which
 * restarts the segment timer. A montage is also moved and re-timed to fit the new segment, while a
 * sub-instance only counts durations. A composite instead steps through a sequence of montage
 * actions, one for each AdvanceSequence call.
 */
#include "Game/Animation/TrackedAnimActionInstances.h"

#include "Animation/AnimMontage.h"
#include "Game/Animation/CharacterAnimAction_Composite.h"
#include "Game/Animation/CharacterAnimAction_Montage.h"
#include "Game/Animation/CharacterAnimAction_SubInstance.h"
#include "Game/Animation/CorvainCharacterAnimInstance.h"
#include "Game/Characters/CorvainCharacter.h"
#include "Game/Components/RootMotionMovementComponent.h"

namespace
{
	// The base play rate for the action, 1 when there is no valid owner to ask.
	float GetMontageSpeedModifier(const UCorvainCharacterAnimInstance* AnimInstance, const UCharacterAnimAction_Montage* Action)
	{
		const ACorvainCharacter* Owner = AnimInstance->GetOwnerCharacter();
		return IsValid(Owner) ? Owner->GetRootMotionMovementComponent()->GetMontageSpeedModifierForAction(Action) : 1.f;
	}
}

FTrackedAnimActionInstance_SingleBase::FTrackedAnimActionInstance_SingleBase(UCharacterAnimAction_SingleBase* InAction, UAnimRequestDescriptionData_Base* InTiedRequest)
	: FTrackedAnimActionInstance_Base(InAction, InTiedRequest), Action(InAction), ControlFlags(InAction != nullptr ? InAction->ControlFlags : ECharacterControlFlags::AllowAll)
{
}

// Returns true only on a real change. The index isn't checked against any count, which lets a
// sub-instance step one past its last segment.
bool FTrackedAnimActionInstance_SingleBase::SetCurrentActionSegment(int32 SegmentIndex, UCorvainCharacterAnimInstance* AnimInstance)
{
	if (SegmentIndex == ActionSegmentIndex)
	{
		return false;
	}
	ActionSegmentIndex = SegmentIndex;
	ActionSegmentTimer = 0.f;
	return true;
}

FTrackedAnimActionInstance_Montage::FTrackedAnimActionInstance_Montage(UCharacterAnimAction_Montage* InAction, int32 InMontageInstanceID, UAnimRequestDescriptionData_Base* InTiedRequest)
	: FTrackedAnimActionInstance_SingleBase(InAction, InTiedRequest), MontageAction(InAction), MontageInstanceID(InMontageInstanceID)
{
}

bool FTrackedAnimActionInstance_Montage::HasLiveMontage() const
{
	return IsValid(MontageAction) && IsValid(MontageAction->GetMontage());
}

EAnimationActionSegmentType FTrackedAnimActionInstance_Montage::GetCurrentSegmentType() const
{
	return CachedActionSegment.Index < 0 ? EAnimationActionSegmentType::Invalid : CachedActionSegment.Type;
}

bool FTrackedAnimActionInstance_Montage::Tick(float DeltaTime, UCorvainCharacterAnimInstance* AnimInstance)
{
	if (!IsValid(MontageAction) || CachedActionSegment.Index < 0)
	{
		return false;
	}
	ActionSegmentTimer += DeltaTime;
	const EAnimationSegmentTimeCorrectionMode Mode = CachedActionSegment.GetApplicableMode();
	// Only these modes are cut by time. Stretch fits its length through the play rate and
	// ClipFromEnd through a later start, so both run to the segment's end.
	const bool bCuts = Mode == EAnimationSegmentTimeCorrectionMode::ClipFromStart || Mode == EAnimationSegmentTimeCorrectionMode::Loop;
	if (CachedActionSegment.bOverrideLength && bCuts && ActionSegmentTimer > CachedActionSegment.TargetLength)
	{
		SetCurrentActionSegment(ActionSegmentIndex + 1, AnimInstance);
		return true;
	}
	return false;
}

bool FTrackedAnimActionInstance_Montage::AdvanceToSegmentAtMontagePosition(UCorvainCharacterAnimInstance* AnimInstance)
{
	// Without a live montage there is no position to read.
	if (!HasLiveMontage() || !IsValid(AnimInstance))
	{
		return false;
	}
	UAnimMontage* Montage = MontageAction->GetMontage();
	const float Position = AnimInstance->Montage_GetPosition(Montage);
	FMontageActionSegment Segment;
	// Only moves forward. A position in the current segment or an earlier one, as after a jump
	// back, changes nothing.
	if (!MontageAction->TryGetSegmentAtTime(Position, Segment) || Segment.Index <= ActionSegmentIndex)
	{
		return false;
	}
	// Playback has run into the next segment before the loop's time is up, so it returns to the
	// start. The timer isn't reset, so it measures all passes together: at normal rate a 1 second
	// segment with a target of 2.5 wraps twice, and Tick then cuts it during the third pass.
	const bool bLooping = ActionSegmentIndex >= 0 && CachedActionSegment.bOverrideLength
		&& CachedActionSegment.GetApplicableMode() == EAnimationSegmentTimeCorrectionMode::Loop && CachedActionSegment.TargetLength > ActionSegmentTimer;
	if (bLooping)
	{
		AnimInstance->Montage_SetPosition(Montage, CachedActionSegment.StartTime);
		return false;
	}
	return SetCurrentActionSegment(Segment.Index, AnimInstance);
}

bool FTrackedAnimActionInstance_Montage::SetCurrentActionSegment(int32 SegmentIndex, UCorvainCharacterAnimInstance* AnimInstance)
{
	if (!IsValid(AnimInstance))
	{
		// With no anim instance there is no montage to move, so only the index and timer change.
		return FTrackedAnimActionInstance_SingleBase::SetCurrentActionSegment(SegmentIndex, AnimInstance);
	}
	if (!IsValid(MontageAction) || SegmentIndex == ActionSegmentIndex)
	{
		return false;
	}
	UAnimMontage* Montage = MontageAction->GetMontage();
	const TArray<FMontageActionSegment>& Segments = MontageAction->GetSegments();
	if (!Segments.IsValidIndex(SegmentIndex))
	{
		// Past the last segment the action is over.
		if (IsValid(Montage))
		{
			AnimInstance->Montage_Stop(Montage->GetDefaultBlendOutTime(), Montage);
		}
		if (ActionSegmentIndex != -1)
		{
			ActionSegmentIndex = -1;
			ActionSegmentTimer = 0.f;
		}
		return true;
	}
	// The copy must be taken before the lines below, which read the position, mode and lengths
	// from it.
	CachedActionSegment = Segments[SegmentIndex];
	ActionSegmentIndex = SegmentIndex;
	ActionSegmentTimer = 0.f;
	AnimInstance->Montage_SetPosition(Montage, CachedActionSegment.StartTime);
	float Rate = GetMontageSpeedModifier(AnimInstance, MontageAction);
	// The test for a positive length also keeps Stretch from dividing by zero.
	if (CachedActionSegment.bOverrideLength && CachedActionSegment.TargetLength > 0.f)
	{
		switch (CachedActionSegment.GetApplicableMode())
		{
		case EAnimationSegmentTimeCorrectionMode::Stretch:
			// A natural length of 3 with a target of 2 plays at 1.5 when the modifier is 1. A
			// modifier of 2 doubles that to 3, so the segment then takes half its target.
			Rate = CachedActionSegment.GetNaturalLength() * Rate / CachedActionSegment.TargetLength;
			break;
		case EAnimationSegmentTimeCorrectionMode::ClipFromEnd:
			// Replaces the start position set above so that only the tail plays: an end at 5 with
			// a target of 2 starts at 3.
			AnimInstance->Montage_SetPosition(Montage, CachedActionSegment.EndTime - CachedActionSegment.TargetLength);
			break;
		// Both play from the start at the base rate, and Tick ends them once the target length has
		// passed.
		case EAnimationSegmentTimeCorrectionMode::ClipFromStart:
		case EAnimationSegmentTimeCorrectionMode::Loop:
			break;
		}
	}
	AnimInstance->Montage_SetPlayRate(Montage, Rate);
	return true;
}

FTrackedAnimActionInstance_SubInstance::FTrackedAnimActionInstance_SubInstance(UCharacterAnimAction_SubInstance* InAction, UAnimRequestDescriptionData_Base* InTiedRequest,
	int32 InInstanceID)
	: FTrackedAnimActionInstance_SingleBase(InAction, InTiedRequest), SubInstanceAction(InAction), InstanceID(InInstanceID)
{
	// Starts in the first segment at once, as no montage position will ever select it.
	ActionSegmentIndex = 0;
}

EAnimationActionSegmentType FTrackedAnimActionInstance_SubInstance::GetCurrentSegmentType() const
{
	if (!IsValid(SubInstanceAction) || !SubInstanceAction->EventSegments.IsValidIndex(ActionSegmentIndex))
	{
		return EAnimationActionSegmentType::Invalid;
	}
	return SubInstanceAction->EventSegments[ActionSegmentIndex].Type;
}

bool FTrackedAnimActionInstance_SubInstance::Tick(float DeltaTime, UCorvainCharacterAnimInstance* AnimInstance)
{
	// Also shields the lookup below, since any other type means that the action and the index are
	// both valid.
	if (GetCurrentSegmentType() == EAnimationActionSegmentType::Invalid)
	{
		return false;
	}
	ActionSegmentTimer += DeltaTime;
	// Moves at most one segment per tick, and time beyond the duration is dropped when the timer
	// restarts.
	if (ActionSegmentTimer > SubInstanceAction->EventSegments[ActionSegmentIndex].Duration)
	{
		// Past the last segment the index equals the count, which reads as Invalid.
		return SetCurrentActionSegment(ActionSegmentIndex + 1, AnimInstance);
	}
	return false;
}

FTrackedAnimActionInstance_Composite::FTrackedAnimActionInstance_Composite(UCharacterAnimAction_Composite* InAction, UAnimRequestDescriptionData_Base* InTiedRequest)
	: FTrackedAnimActionInstance_Base(InAction, InTiedRequest), CompositeAction(InAction)
{
}

// The first call activates the composite at index 0 and later calls step on by one. False means
// that no valid montage was found for the new index, which stays advanced.
bool FTrackedAnimActionInstance_Composite::AdvanceSequence(UCorvainCharacterAnimInstance* AnimInstance)
{
	bMarkedForAdvance = false;
	if (!bIsActive)
	{
		bIsActive = true;
		ActionSegmentIndex = 0;
	}
	else
	{
		++ActionSegmentIndex;
		ActionSegmentTimer = 0.f;
	}
	// Must come before the new choice, which is given the montage just left.
	PreviousMontageAction = CurrentMontageAction;
	CurrentMontageAction = IsValid(CompositeAction) ? CompositeAction->GetSequenceMontage(ActionSegmentIndex, PreviousMontageAction, AnimInstance) : nullptr;
	return IsValid(CurrentMontageAction);
}
