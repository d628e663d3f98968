#include "AnimationTestTypes.h"

#include "Animation/AnimMontage.h"
#include "Animation/AnimSequence.h"
#include "Components/SkeletalMeshComponent.h"
#include "Game/Animation/AnimNotify_ActionSegmentMarker.h"
#include "Game/Animation/AnimNotify_HitboxEvent.h"
#include "Game/Animation/CharacterAnimAction_Composite.h"
#include "Game/Animation/CharacterAnimAction_Montage.h"
#include "Game/Animation/CharacterAnimAction_SubInstance.h"
#include "Game/Components/AnimationMessagingComponent.h"

void UAnimTestSource::HandleAnimationRequestEvent_Implementation(UAnimRequestDescriptionData_Base* RequestData, EAnimationRequestEventType EventType)
{
	Heard.Add(FHeard{RequestData, EventType});
}

void UAnimTestSource::OnRequestActionSegmentReached_Implementation(UAnimRequestDescriptionData_Base* RequestData, const FTrackedAnimActionInstance_Base& ActionInstance,
	EAnimationActionSegmentType SegmentType)
{
	Segments.Add(SegmentType);
}

// Each question is counted, including those turned down. The target is written only when the
// answer is yes, so a refusal leaves the caller's value untouched.
bool UAnimTestSource::HandleDeltaCorrectionTargetTracking_Implementation(UAnimRequestDescriptionData_Base* RequestData, FRootMotionTarget& outNewTarget)
{
	++TrackingAsked;
	if (bAnswerTracking)
	{
		outNewTarget = TrackingTarget;
	}
	return bAnswerTracking;
}

void UAnimTestAnimInstance::OnActiveRequestStarted_Implementation(UAnimRequestDescriptionData_Base* RequestData)
{
	// The start is counted before the answer is chosen, so StartsSeen also grows when the answer
	// is Nothing.
	++StartsSeen;
	// AnswerAction has to be of the kind that Answer names, as each cast gives null for any other
	// type.
	switch (Answer)
	{
	case EAnimTestAnswer::Nothing:
		break;
	case EAnimTestAnswer::PlayMontageAction:
		PlayDeltaCorrectedAction(Cast<UCharacterAnimAction_Montage>(AnswerAction), 255, FRootMotionTarget(), true, 0.f);
		break;
	case EAnimTestAnswer::PlaySubInstanceAction:
		PlaySubInstanceAction(Cast<UCharacterAnimAction_SubInstance>(AnswerAction), true);
		break;
	case EAnimTestAnswer::PlayCompositeAction:
		PlayCompositeAction(Cast<UCharacterAnimAction_Composite>(AnswerAction), true);
		break;
	}
}

AAnimTestCharacter::AAnimTestCharacter()
{
	GetMesh()->AnimClass = UAnimTestAnimInstance::StaticClass();
}

AAnimTestNativeCharacter::AAnimTestNativeCharacter()
{
	GetMesh()->AnimClass = UCorvainCharacterAnimInstance::StaticClass();
}

AAnimTestBareCharacter::AAnimTestBareCharacter()
{
	// The base constructor has already set the test anim class by now, so it has to be cleared
	// here for the character to have no anim instance.
	GetMesh()->AnimClass = nullptr;
}

namespace AnimTest
{
	void AddNotify(UAnimMontage* Montage, UAnimNotify* Notify, float Time)
	{
		// Notifies are appended as given and not sorted, so callers add them in time order.
		FAnimNotifyEvent& Event = Montage->Notifies.AddDefaulted_GetRef();
		Event.TriggerTime = Time;
		Event.Notify = Notify;
	}

	void SetSequence(UAnimMontage* Montage, UAnimSequence* Sequence)
	{
		FAnimSegment& Segment = Montage->SlotAnimTracks[0].AnimTrack.AnimSegments.AddDefaulted_GetRef();
		Segment.AnimReference = Sequence;
		// The sequence needs its length before this call, because the segment's end is copied from
		// it and does not follow later changes.
		Segment.AnimEndTime = Sequence->GetPlayLength();
	}

	// The marker times are fixed and don't scale with Length, so Length must be more than 1 for
	// the active segment to have any time. With a length of 2, startup runs from 0 to 1 s with the
	// hitbox event halfway through, and active from 1 to 2 s.
	UCharacterAnimAction_Montage* MakeTwoSegmentAction(UObject* Outer, float Length)
	{
		UAnimMontage* Montage = NewObject<UAnimMontage>(Outer);
		Montage->SequenceLength = Length;
		// Without blends, no fade adds to the timing that tests measure.
		Montage->BlendInTime = 0.f;
		Montage->BlendOutTime = 0.f;
		UAnimNotify_ActionSegmentMarker* Startup = NewObject<UAnimNotify_ActionSegmentMarker>(Montage);
		Startup->SegmentType = EAnimationActionSegmentType::ActionStartup;
		UAnimNotify_ActionSegmentMarker* Active = NewObject<UAnimNotify_ActionSegmentMarker>(Montage);
		Active->SegmentType = EAnimationActionSegmentType::ActionActive;
		UAnimNotify_HitboxEvent* Hitbox = NewObject<UAnimNotify_HitboxEvent>(Montage);
		Hitbox->EventID = 3;
		AddNotify(Montage, Startup, 0.f);
		AddNotify(Montage, Hitbox, 0.5f);
		AddNotify(Montage, Active, 1.f);
		UCharacterAnimAction_Montage* Action = NewObject<UCharacterAnimAction_Montage>(Outer);
		Action->SetMontage(Montage);
		return Action;
	}
}
