/*
 * Plays montage, composite and sub-instance actions on a spawned character and checks how its
 * messaging component tracks them from request to end. Start makes the anim instance answer with a
 * chosen action, adds the request and steps once; the tests then advance time or call the
 * component's handlers directly, and read the tracked record, the play position and what the
 * source heard. Tests that alter segments or hitbox requests do so before Start, so that playback
 * sees the changed values.
 */
#include "Hitbox/HitboxManagerTestAccess.h"
#include "AnimWorldTest.h"

#include "Animation/AnimMontage.h"
#include "Animation/AnimSequence.h"
#include "Game/Animation/AnimNotifyState_ActionNamedEvent.h"
#include "Game/Animation/AnimNotifyState_TargetTracking.h"
#include "Game/Animation/AnimNotify_ActionNamedEvent.h"
#include "Game/Animation/CharacterActionAnimInstance.h"
#include "Game/Animation/CharacterAnimAction_Composite.h"
#include "Game/Animation/CharacterAnimAction_Montage.h"
#include "Game/Animation/CharacterAnimAction_SubInstance.h"
#include "Game/Components/AnimationMessagingComponent.h"
#include "Game/Components/HitboxManagerComponent.h"

namespace
{
	using EEvent = EAnimationRequestEventType;
	using ESegment = EAnimationActionSegmentType;
	using EMode = EAnimationSegmentTimeCorrectionMode;
}

// A character whose animation answers each request with the test's action, tied to it, and a
// request of the test's source that starts in the first step.
class FTrackedActionTest : public FAnimWorldTest
{
protected:
	virtual void SetUp() override
	{
		FAnimWorldTest::SetUp();
		Character = SpawnCharacter();
		Component = Messaging(Character);
		Source = MakeSource();
		Action = AnimTest::MakeTwoSegmentAction(World);
	}

	// Kind has to match the class of Answer, which comes in as a plain UObject. The answer is set
	// first because the request starts in the Step at the end. A failed ASSERT_TRUE returns from
	// this helper alone, so the test itself would go on without that step.
	void Start(UObject* Answer, EAnimTestAnswer Kind = EAnimTestAnswer::PlayMontageAction)
	{
		Anim(Character)->Answer = Kind;
		Anim(Character)->AnswerAction = Answer;
		Request = MakeDescription();
		ASSERT_TRUE(Component->AddAnimationRequestFromDescriptor(Source, MakeDescriptor(Request), false));
		Step();
	}

	UAnimMontage* Montage() const { return Action->GetMontage(); }
	float Position() const { return Anim(Character)->Montage_GetPosition(Montage()); }
	// Looks the record up afresh at each call, because it points into a map whose entries come and
	// go. Null means the montage is not tracked, which the tests take as the end of the action.
	const FTrackedAnimActionInstance_Montage* Record() const { return Component->GetTrackedMontageActions().Find(Montage()); }
	TArray<EEvent> Events() const
	{
		TArray<EEvent> Events;
		for (const UAnimTestSource::FHeard& Heard : Source->Heard)
		{
			Events.Add(Heard.Event);
		}
		return Events;
	}

	AAnimTestCharacter* Character = nullptr;
	UAnimationMessagingComponent* Component = nullptr;
	UAnimTestSource* Source = nullptr;
	UCharacterAnimAction_Montage* Action = nullptr;
	UAnimRequestDescriptionData_Base* Request = nullptr;
};

TEST_F(FTrackedActionTest, AMontageActionStepsItsSegmentsAndItsEndFulfilsTheRequest)
{
	Start(Action);
	ASSERT_NE(Record(), nullptr);
	AdvanceTime(0.1f);
	EXPECT_EQ(Record()->GetCurrentSegmentType(), ESegment::ActionStartup);
	// About 1.1 s in all, just past the boundary at 1 s. The next advance reaches 2.1 s, past the
	// end of the montage, so the record is dropped.
	AdvanceTime(1.f);
	EXPECT_EQ(Record()->GetCurrentSegmentType(), ESegment::ActionActive);
	EXPECT_EQ(Source->Segments, (TArray<ESegment>{ESegment::ActionStartup, ESegment::ActionActive}));
	AdvanceTime(1.f);
	EXPECT_EQ(Record(), nullptr);
	EXPECT_FALSE(Component->HasActiveRequest());
	EXPECT_EQ(Events(), (TArray<EEvent>{EEvent::RequestBegan, EEvent::RequestFulfilled}));
}

TEST_F(FTrackedActionTest, TimeCorrectionFitsASegmentIntoItsTargetLength)
{
	// Stretching 1 s into 2 s halves the rate and enters at the segment's start, 1 s. Clipping to
	// 0.4 s with ClipFromEnd keeps the rate and skips 1 - 0.4 = 0.6 s, so playback enters at 1.6 s
	// and runs to 2 s.
	struct FCase
	{
		const TCHAR* Name;
		float TargetLength;
		EMode Mode;
		float ExpectedRate;
		float ExpectedPositionAfterEntry;
	};
	// The second segment is 1 s long, from 1 s to 2 s.
	for (const FCase& Case : {FCase{TEXT("stretch to twice"), 2.f, EMode::Stretch, 0.5f, 1.f}, FCase{TEXT("clip from the end"), 0.4f, EMode::ClipFromEnd, 1.f, 1.6f}})
	{
		SCOPED_TRACE(Case.Name);
		Action = AnimTest::MakeTwoSegmentAction(World);
		FMontageActionSegment& Segment = Action->EventSegments[1];
		Segment.bOverrideLength = true;
		Segment.TargetLength = Case.TargetLength;
		Segment.LengthenMode = Case.Mode;
		Segment.ShortenMode = Case.Mode;
		Start(Action);
		// Goes frame by frame to read the position in the very step that enters the segment; a
		// frame more would move it beyond the 1e-4 tolerance. A record that vanishes also ends the
		// loop, and the assertion below reports it.
		while (Record() != nullptr && Record()->ActionSegmentIndex < 1)
		{
			Step();
		}
		ASSERT_NE(Record(), nullptr);
		EXPECT_FLOAT_EQ(Anim(Character)->Montage_GetPlayRate(Montage()), Case.ExpectedRate);
		EXPECT_NEAR(Position(), Case.ExpectedPositionAfterEntry, 1e-4f);
		Component->RemoveAllAnimationRequests();
		Step();
	}
}

TEST_F(FTrackedActionTest, ALoopingSegmentReplaysUntilItsLengthThenTheTickCutsToTheNext)
{
	FMontageActionSegment& First = Action->EventSegments[0];
	First.bOverrideLength = true;
	First.TargetLength = 2.5f;
	First.LengthenMode = EMode::Loop;
	Start(Action);
	// The first segment is 1 s long, so at 2.2 s it is in its third pass, near 0.2 s. At 2.6 s the
	// 2.5 s target is used up and the cut lands on 1 s, hence the bounds 1 and 1.2 further down.
	AdvanceTime(2.2f);
	EXPECT_EQ(Record()->ActionSegmentIndex, 0) << "the next marker sent it back";
	EXPECT_LT(Position(), 1.f);
	AdvanceTime(0.4f);
	EXPECT_EQ(Record()->ActionSegmentIndex, 1);
	EXPECT_GE(Position(), 1.f);
	EXPECT_LT(Position(), 1.2f);
}

TEST_F(FTrackedActionTest, AMarkerOfTheCurrentOrAnEarlierSegmentChangesNothing)
{
	Start(Action);
	AdvanceTime(1.1f);
	ASSERT_EQ(Record()->ActionSegmentIndex, 1);
	// Puts playback back inside the first segment before its marker is reported again. The source
	// must still have just the two segments it heard on the way here.
	Anim(Character)->Montage_SetPosition(Montage(), 0.2f);
	Component->HandleAnimationActionSegmentReached(Montage(), ESegment::ActionStartup);
	EXPECT_EQ(Record()->ActionSegmentIndex, 1);
	EXPECT_EQ(Source->Segments.Num(), 2);
}

TEST_F(FTrackedActionTest, SteppingPastTheLastSegmentStopsTheMontageAndEndsTheRequest)
{
	FMontageActionSegment& Last = Action->EventSegments[1];
	Last.bOverrideLength = true;
	Last.TargetLength = 0.3f;
	// With 0.3 s, ClipFromStart plays from 1 s to 1.3 s: the record is still there at 1.2 s and
	// gone at 1.4 s, well before the montage would end by itself at 2 s.
	Last.ShortenMode = EMode::ClipFromStart;
	Start(Action);
	AdvanceTime(1.2f);
	ASSERT_NE(Record(), nullptr);
	AdvanceTime(0.2f);
	EXPECT_FALSE(Anim(Character)->Montage_IsPlaying(Montage()));
	EXPECT_EQ(Record(), nullptr);
	EXPECT_EQ(Events(), (TArray<EEvent>{EEvent::RequestBegan, EEvent::RequestCancelled})) << "a stopped montage is interrupted";
}

TEST_F(FTrackedActionTest, PlayingTheActionAgainReplacesItsRecordAndTheFirstEndIsIgnored)
{
	Start(Action);
	AdvanceTime(0.5f);
	// Copied, since the replay uses the same montage as map key and overwrites this record. The ID
	// distinguishes two plays of one montage.
	const int32 FirstID = Record()->MontageInstanceID;
	ASSERT_TRUE(Component->PlayDeltaCorrectedAction(Action, 255, FRootMotionTarget(), Request, 0.f));
	ASSERT_NE(Record(), nullptr);
	EXPECT_NE(Record()->MontageInstanceID, FirstID);
	EXPECT_TRUE(Component->HasActiveRequest()) << "the interrupted first instance does not end the request";
	EXPECT_EQ(Record()->ActionSegmentIndex, -1);
}

TEST_F(FTrackedActionTest, ACompositeWhosePickerEndsAtTheSecondStepFulfilsItsRequestAfterTheFirst)
{
	UCharacterAnimAction_Composite* Composite = NewObject<UCharacterAnimAction_Composite>(World);
	Composite->MontageActions = {Action};
	Start(Composite, EAnimTestAnswer::PlayCompositeAction);
	ASSERT_NE(Record(), nullptr);
	EXPECT_EQ(Component->GetTrackedCompositeAction().CurrentMontageAction, Action);
	// Outlasts the 2 s montage, so the composite has to choose again and, with nothing more to
	// play, clears its own record too.
	AdvanceTime(2.1f);
	EXPECT_EQ(Component->GetTrackedCompositeAction().CompositeAction, nullptr);
	EXPECT_FALSE(Component->HasActiveRequest());
	EXPECT_EQ(Events(), (TArray<EEvent>{EEvent::RequestBegan, EEvent::RequestFulfilled}));
}

TEST_F(FTrackedActionTest, TargetTrackingIsAskedOncePerRequestedFrameUnlessOverridden)
{
	Source->bAnswerTracking = true;
	Start(Action);
	Component->HandleTargetTrackingRequestedForFrame(Montage());
	Step();
	EXPECT_EQ(Source->TrackingAsked, 1);
	Step();
	EXPECT_EQ(Source->TrackingAsked, 1) << "consumed by the tick";
	// The override comes before the request and still suppresses it. Both are spent by the next
	// step, so the same request made again afterwards counts.
	Component->OverrideTargetTrackingRequestedForFrame();
	Component->HandleTargetTrackingRequestedForFrame(Montage());
	Step();
	EXPECT_EQ(Source->TrackingAsked, 1);
	Component->HandleTargetTrackingRequestedForFrame(Montage());
	Step();
	EXPECT_EQ(Source->TrackingAsked, 2) << "the override lasts one frame";
}

// The "Target Tracking" window asks for the frame only on a montage.
TEST_F(FTrackedActionTest, TheTrackingWindowAsksForItsFrameOnAMontageOnly)
{
	Source->bAnswerTracking = true;
	Start(Action);
	UAnimNotifyState_TargetTracking* Window = NewObject<UAnimNotifyState_TargetTracking>();
	EXPECT_EQ(Window->GetNotifyName(), TEXT("Target Tracking"));
	Window->NotifyTick(Character->GetMesh(), NewObject<UAnimSequence>(), 1.f / 60.f);
	Window->NotifyTick(nullptr, Montage(), 1.f / 60.f);
	Step();
	EXPECT_EQ(Source->TrackingAsked, 0) << "a plain sequence or no mesh";
	Window->NotifyTick(Character->GetMesh(), Montage(), 1.f / 60.f);
	Step();
	EXPECT_EQ(Source->TrackingAsked, 1);
}

TEST_F(FTrackedActionTest, NamedEventsCallOnlyFunctionsOfTheExactShapes)
{
	Start(Action);
	for (const TCHAR* Name : {TEXT("Bare"), TEXT("Pair"), TEXT("One"), TEXT("Missing")})
	{
		UAnimNotify_ActionNamedEvent* Event = NewObject<UAnimNotify_ActionNamedEvent>(World);
		Event->EventName = Name;
		Component->HandleAnimationActionNamedEvent(Montage(), Event);
	}
	UAnimNotifyState_ActionNamedEvent* Window = NewObject<UAnimNotifyState_ActionNamedEvent>(World);
	Window->EventName = TEXT("Window");
	Component->HandleAnimationStateActionNamedEvent(Montage(), Window, 0.75f);
	// Uses a name that has just worked, so it is the null montage, tied to no tracked action, that
	// keeps the function from being called.
	UAnimNotify_ActionNamedEvent* Untied = NewObject<UAnimNotify_ActionNamedEvent>(World);
	Untied->EventName = TEXT("Bare");
	Component->HandleAnimationActionNamedEvent(nullptr, Untied);
	EXPECT_EQ(Source->Calls, (TArray<FString>{TEXT("ANE_Bare"), FString::Printf(TEXT("ANE_Pair %s"), *Request->GetName()), TEXT("ANSE_Window 0.75")}));
}

TEST_F(FTrackedActionTest, HitboxEventsAskTheHitboxManagerAndTheEndTakesTheAttacksBack)
{
	Action->HitboxAttackRequests[3].HitboxName = TEXT("Claw");
	Start(Action);
	UHitboxManagerComponent* Hitboxes = Character->GetHitboxManagerComponent();
	ASSERT_NE(Hitboxes, nullptr);
	FHitboxManagerTestAccess::AddEmptyAttack(*Hitboxes, TEXT("Claw"));
	// At 0.2 s the attack, due at 0.5 s, is reported as impending and nothing has been asked of
	// the manager. At 0.6 s it has moved from that list to the manager's requests.
	AdvanceTime(0.2f);
	const TArray<FAnimHitboxAttackRequest> Coming = Component->GetImpendingHitboxAttacks();
	ASSERT_EQ(Coming.Num(), 1);
	EXPECT_NEAR(Coming[0].Time, 0.5f - Position(), 1e-4f) << "seconds from now";
	EXPECT_TRUE(Hitboxes->GetPendingAttackRequests().IsEmpty() && Hitboxes->AttackRequests.IsEmpty());
	AdvanceTime(0.4f);
	ASSERT_TRUE(Hitboxes->IsAttackRequested(TEXT("Claw")));
	EXPECT_TRUE(Component->GetImpendingHitboxAttacks().IsEmpty());
	Component->StopDeltaCorrectedAction(Montage());
	ASSERT_EQ(Hitboxes->AttackRequests.Num(), 1);
	// Stopping marks the attack but leaves it in the array, so a plain count of AttackRequests
	// still includes it.
	EXPECT_TRUE(Hitboxes->AttackRequests[0].bPendingKill) << "ended at the next tick";
}

TEST_F(FTrackedActionTest, ASubInstanceActionStepsByDurationsAndEachPlayHasItsOwnInstance)
{
	UCharacterAnimAction_SubInstance* SubAction = NewObject<UCharacterAnimAction_SubInstance>(World);
	SubAction->ControlFlags = ECharacterControlFlags::DisableMovement;
	SubAction->EventSegments = {FSubInstanceActionSegment{ESegment::ActionStartup, 0.2f, 0}, FSubInstanceActionSegment{ESegment::ActionRecovery, 0.2f, 1}};
	Start(SubAction, EAnimTestAnswer::PlaySubInstanceAction);
	const FTrackedAnimActionInstance_SubInstance& Tracked = Component->GetTrackedSubInstanceAction();
	const int32 FirstID = Tracked.InstanceID;
	EXPECT_EQ(Component->GetControlFlags(), ECharacterControlFlags::DisableMovement);

	UCharacterActionAnimInstance* Sub = NewObject<UCharacterActionAnimInstance>(Character->GetMesh());
	Sub->InitializeActionInstance(Character);
	int32 Reached = 0;
	// The override sits on the class, not on Sub, and captures a local by reference. It has to be
	// cleared before the test returns, or a later call would write to a dead variable.
	UCharacterActionAnimInstance::StaticClass()->SetScriptOverride(TEXT("HandleActionSegmentReached"), [&Reached](UObject*, void*) { ++Reached; });
	Sub->UpdateAnimation(DeltaSeconds);
	Sub->UpdateAnimation(DeltaSeconds);
	EXPECT_EQ(Reached, 1) << "entering segment 0 is reached once";
	// The segments last 0.2 s each: at 0.3 s the second is current, and at 0.5 s their total of
	// 0.4 s is exceeded, which ends the action.
	AdvanceTime(0.3f);
	Sub->UpdateAnimation(DeltaSeconds);
	EXPECT_EQ(Reached, 2);
	UCharacterActionAnimInstance::StaticClass()->ClearScriptOverride(TEXT("HandleActionSegmentReached"));

	AdvanceTime(0.2f);
	EXPECT_EQ(Tracked.SubInstanceAction, nullptr) << "it stops itself when its segments run out";
	EXPECT_EQ(Source->Segments.Last(), ESegment::Invalid);
	EXPECT_EQ(Events(), (TArray<EEvent>{EEvent::RequestBegan, EEvent::RequestFulfilled}));
	EXPECT_EQ(Component->GetControlFlags(), ECharacterControlFlags::AllowAll);

	ASSERT_TRUE(Component->PlaySubInstanceAction(SubAction, nullptr));
	EXPECT_NE(Component->GetTrackedSubInstanceAction().InstanceID, FirstID) << "a replay gets a fresh sub anim instance";
}
