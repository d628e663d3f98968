/*
 * Builds small montages with marker notifies in memory, lets the action assets derive their cached
 * segments, correction windows and hitbox requests, and checks the results. The cache is rebuilt
 * by SetMontage or by PreSave, so a test that edits notifies afterwards calls PreSave before it
 * reads the action again. Several tests start from AnimTest::MakeTwoSegmentAction and rely on its
 * notify order: a marker at index 0, a hitbox event at index 1 and the second marker at index 2.
 * The last two tests cover how a composite picks its montage and the names notifies show.
 */
#include "AnimationTestTypes.h"

#include "Animation/AnimMontage.h"
#include "Game/Animation/AnimNotify_ActionSegmentMarker.h"
#include "Game/Animation/AnimNotify_DeltaCorrectionWindowMarker.h"
#include "Game/Animation/AnimNotify_HitboxEvent.h"
#include "Game/Animation/CharacterAnimAction_Composite.h"
#include "Game/Animation/CharacterAnimAction_Montage.h"
#include "Game/Animation/MontageAnimActionPicker.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

namespace
{
	// The outer is a parameter so that a marker can belong to the montage it is put on; the tests
	// that need just a name pass the transient package.
	UAnimNotify_ActionSegmentMarker* Marker(UObject* Outer, EAnimationActionSegmentType Type)
	{
		UAnimNotify_ActionSegmentMarker* Notify = NewObject<UAnimNotify_ActionSegmentMarker>(Outer);
		Notify->SegmentType = Type;
		return Notify;
	}

	// The type is stored unchecked, which lets a test pass a value outside the enumeration through
	// a cast.
	UAnimNotify_DeltaCorrectionWindowMarker* WindowMarker(UObject* Outer, EDeltaCorrectionWindowMarkerType Type, uint8 ID)
	{
		UAnimNotify_DeltaCorrectionWindowMarker* Notify = NewObject<UAnimNotify_DeltaCorrectionWindowMarker>(Outer);
		Notify->MarkerType = Type;
		Notify->WindowID = ID;
		return Notify;
	}

	UAnimMontage* MakeMontage(float Length, float RateScale = 1.f)
	{
		UAnimMontage* Montage = NewObject<UAnimMontage>(GetTransientPackage());
		Montage->SequenceLength = Length;
		Montage->RateScale = RateScale;
		return Montage;
	}
}

TEST(AnimActionCache, WithoutMarkersTheDurationIsThePlayedLengthAndWithThemTheSegmentsLengths)
{
	// Two seconds played at rate 2 last one second, the duration expected of an action without
	// markers.
	UAnimMontage* Bare = MakeMontage(2.f, 2.f);
	UCharacterAnimAction_Montage* BareAction = NewObject<UCharacterAnimAction_Montage>(GetTransientPackage());
	BareAction->SetMontage(Bare);
	EXPECT_EQ(BareAction->GetSegments().Num(), 0);
	EXPECT_FLOAT_EQ(BareAction->GetDuration(), 1.f);

	UCharacterAnimAction_Montage* Action = AnimTest::MakeTwoSegmentAction(GetTransientPackage());
	Action->GetMontage()->RateScale = 2.f;
	// Segment 0 keeps its own length of 1 s and segment 1 counts its target of 3 s, giving 4 s. If
	// the rate scale of 2 were applied as well, the sum would differ, so both rules are checked by
	// one number.
	Action->EventSegments[1].bOverrideLength = true;
	Action->EventSegments[1].TargetLength = 3.f;
	Action->PreSave(nullptr);
	// The rate scale is ignored once there are segments; an override counts its target length.
	EXPECT_FLOAT_EQ(Action->GetDuration(), 1.f + 3.f);
}

TEST(AnimActionCache, SegmentsAreCutAtTheMarkersAndFoundWithAWideStartAndAnExclusiveEnd)
{
	UCharacterAnimAction_Montage* Action = AnimTest::MakeTwoSegmentAction(GetTransientPackage());
	const TArray<FMontageActionSegment>& Segments = Action->GetSegments();
	ASSERT_EQ(Segments.Num(), 2);
	EXPECT_EQ(Segments[0].Type, EAnimationActionSegmentType::ActionStartup);
	EXPECT_FLOAT_EQ(Segments[0].EndTime, 1.f);
	EXPECT_FLOAT_EQ(Segments[0].TargetLength, 1.f);
	EXPECT_FLOAT_EQ(Segments[1].EndTime, 2.f);
	EXPECT_EQ(Segments[1].Index, 1);

	struct FCase
	{
		float Time;
		int32 Index;
	};
	// A time slightly before zero still finds segment 0, while 0.95 stays in segment 0 although
	// segment 1 starts close by. The shared boundary at 1.0 belongs to segment 1, and 2.0, the end
	// of the last segment, belongs to none.
	for (const FCase& Case : {FCase{-0.05f, 0}, FCase{0.95f, 0}, FCase{1.f, 1}, FCase{1.99f, 1}, FCase{2.f, -1}})
	{
		FMontageActionSegment Found;
		const bool bFound = Action->TryGetSegmentAtTime(Case.Time, Found);
		EXPECT_EQ(bFound ? Found.Index : -1, Case.Index) << Case.Time;
	}
	FMontageActionSegment Untouched;
	// The index 42 is a sentinel: after two failed lookups, one past the end and one negative, it
	// must still be there, so a failure leaves the caller's struct unwritten.
	Untouched.Index = 42;
	EXPECT_FALSE(Action->TryGetSegmentFromIndex(2, Untouched));
	EXPECT_FALSE(Action->TryGetSegmentFromIndex(-1, Untouched));
	EXPECT_EQ(Untouched.Index, 42);
}

TEST(AnimActionCache, ARecacheKeepsTheOverridesOfSegmentsWhoseTypeStayedAndDropsTheOthers)
{
	UCharacterAnimAction_Montage* Action = AnimTest::MakeTwoSegmentAction(GetTransientPackage());
	// The overrides are written straight into the cached segments, as a designer's edits would be,
	// so that the rebuild has something to keep or drop.
	for (FMontageActionSegment& Segment : Action->EventSegments)
	{
		Segment.bOverrideLength = true;
		Segment.TargetLength = 5.f;
		Segment.LengthenMode = EAnimationSegmentTimeCorrectionMode::Loop;
	}
	UAnimMontage* Montage = Action->GetMontage();
	// The second marker moves to 1.5 s; a recovery marker is added at 1.8 s; then the first
	// marker's type changes.
	Montage->Notifies[2].TriggerTime = 1.5f;
	AnimTest::AddNotify(Montage, Marker(Montage, EAnimationActionSegmentType::ActionRecovery), 1.8f);
	Action->PreSave(nullptr);
	// This reference is read again after the second PreSave below, so it relies on GetSegments
	// returning the action's own array and not a copy.
	const TArray<FMontageActionSegment>& Segments = Action->GetSegments();
	ASSERT_EQ(Segments.Num(), 3);
	EXPECT_TRUE(Segments[1].bOverrideLength);
	EXPECT_FLOAT_EQ(Segments[1].StartTime, 1.5f);
	EXPECT_FLOAT_EQ(Segments[0].EndTime, 1.5f);
	// Segment 1 now spans 1.5 s to 1.8 s, a natural length of 0.3 s, yet keeps the overridden 5 s
	// because its type did not change.
	EXPECT_FLOAT_EQ(Segments[1].TargetLength, 5.f);
	EXPECT_FALSE(Segments[2].bOverrideLength);
	// The new segment has no earlier settings to inherit, so its target is its natural length, 2.0
	// - 1.8 = 0.2 s.
	EXPECT_FLOAT_EQ(Segments[2].TargetLength, 0.2f);

	// Changing the type breaks the match with the old segment 0, so its override and its Loop mode
	// fall back to defaults and the target becomes the natural 1.5 s.
	Cast<UAnimNotify_ActionSegmentMarker>(Montage->Notifies[0].Notify)->SegmentType = EAnimationActionSegmentType::ActionCharging;
	Action->PreSave(nullptr);
	EXPECT_FALSE(Segments[0].bOverrideLength);
	EXPECT_EQ(Segments[0].LengthenMode, EAnimationSegmentTimeCorrectionMode::Stretch);
	EXPECT_FLOAT_EQ(Segments[0].TargetLength, 1.5f);
	EXPECT_EQ(Segments[0].IndexForType, 0);
}

TEST(AnimActionCache, WindowsSettleTheirMissingTimesAndStayInsideTheUnblendedPart)
{
	UAnimMontage* Montage = MakeMontage(2.f);
	// With a length of 2 s these blends leave 0.2 s to 1.5 s as the unblended part, the range the
	// windows are held to.
	Montage->BlendInTime = 0.2f;
	Montage->BlendOutTime = 0.5f;
	AnimTest::AddNotify(Montage, WindowMarker(Montage, EDeltaCorrectionWindowMarkerType::WindowStart, 1), 0.1f);
	// The target of window 2 is added before its start, although it lies later in time, so the
	// pairing has to go by window ID and marker type.
	AnimTest::AddNotify(Montage, WindowMarker(Montage, EDeltaCorrectionWindowMarkerType::WindowTargetReachPoint, 2), 0.9f);
	AnimTest::AddNotify(Montage, WindowMarker(Montage, EDeltaCorrectionWindowMarkerType::WindowStart, 2), 0.4f);
	UCharacterAnimAction_Montage* Action = NewObject<UCharacterAnimAction_Montage>(GetTransientPackage());
	// The stale entries must be in place before SetMontage builds the cache. ID 2 has markers, so
	// its tuned distance is carried over; ID 9 has none, so its entry is dropped.
	FAnimDeltaCorrectionWindow Stale;
	Stale.MaxRootMotionDistance = 7.f;
	Action->CorrectionWindows.Add(9, Stale);
	Action->CorrectionWindows.Add(2, Stale);
	Action->SetMontage(Montage);

	FAnimDeltaCorrectionWindow OnlyStart;
	ASSERT_TRUE(Action->TryGetCorrectionWindow(1, OnlyStart));
	EXPECT_FLOAT_EQ(OnlyStart.CorrectionWindowStart, 0.2f) << "a start before the blend-in is moved to its end";
	// Window 1 has neither a target nor an end marker, so both settle at the start of the
	// blend-out, 2.0 - 0.5 = 1.5 s.
	EXPECT_FLOAT_EQ(OnlyStart.TargetReachPoint, 1.5f);
	EXPECT_FLOAT_EQ(OnlyStart.CorrectionWindowEnd, 1.5f);
	FAnimDeltaCorrectionWindow OnlyTarget;
	ASSERT_TRUE(Action->TryGetCorrectionWindow(2, OnlyTarget));
	// With a target but no end marker, the window closes at the target.
	EXPECT_FLOAT_EQ(OnlyTarget.CorrectionWindowEnd, 0.9f);
	EXPECT_FLOAT_EQ(OnlyTarget.MaxRootMotionDistance, 7.f) << "designer tuning survives";
	FAnimDeltaCorrectionWindow Gone;
	EXPECT_FALSE(Action->TryGetCorrectionWindow(9, Gone));
}

TEST(AnimActionCache, HitboxActivationsAreCachedByIdAndTheNextOneSkipsAnEqualTime)
{
	UCharacterAnimAction_Montage* Action = AnimTest::MakeTwoSegmentAction(GetTransientPackage());
	UAnimMontage* Montage = Action->GetMontage();
	// TMap's operator[] needs an existing key, so this line depends on the action arriving with
	// request 3 already cached. The name is set by hand and has to survive the rebuild.
	Action->HitboxAttackRequests[3].HitboxName = TEXT("Claw");
	UAnimNotify_HitboxEvent* Late = NewObject<UAnimNotify_HitboxEvent>(Montage);
	Late->EventID = 4;
	UAnimNotify_HitboxEvent* Off = NewObject<UAnimNotify_HitboxEvent>(Montage);
	Off->EventID = 5;
	Off->EventType = EHitboxEventType::DeactivateHitbox;
	AnimTest::AddNotify(Montage, Late, 1.2f);
	AnimTest::AddNotify(Montage, Off, 1.3f);
	Action->PreSave(nullptr);
	EXPECT_EQ(Action->HitboxAttackRequests.Num(), 2) << "deactivations never enter the table";
	EXPECT_EQ(Action->HitboxAttackRequests[3].HitboxName, FName(TEXT("Claw")));

	FAnimHitboxAttackRequest Next;
	// The request at exactly 0.5 s is passed over in favour of the one at 1.2 s, so a caller can
	// feed back the time it last received and move forward.
	ASSERT_TRUE(Action->TryGetNextHitboxAttackRequestAtTime(0.5f, Next));
	EXPECT_FLOAT_EQ(Next.Time, 1.2f);
	ASSERT_TRUE(Action->TryGetNextHitboxAttackRequestAtTime(0.f, Next));
	EXPECT_FLOAT_EQ(Next.Time, 0.5f);
	// The notify at 1.3 s is a deactivation and so does not count as a next request.
	EXPECT_FALSE(Action->TryGetNextHitboxAttackRequestAtTime(1.2f, Next));

	// Index 1 is the hitbox event with ID 3; the two notifies added above lie later and leave its
	// place unchanged.
	Montage->Notifies.RemoveAt(1);
	Action->PreSave(nullptr);
	FAnimHitboxAttackRequest Removed;
	EXPECT_FALSE(Action->TryGetHitboxAttackRequest(3, Removed)) << "a deleted marker takes its request and name with it";
}

TEST(AnimActionCache, ACompositeStepsThroughItsListUnlessAPickerChooses)
{
	UCharacterAnimAction_Composite* Composite = NewObject<UCharacterAnimAction_Composite>(GetTransientPackage());
	UCharacterAnimAction_Montage* First = AnimTest::MakeTwoSegmentAction(Composite);
	Composite->MontageActions = {First};
	EXPECT_EQ(Composite->GetSequenceMontage(0, nullptr, nullptr), First);
	// Index 1 is past the end of the one-entry list, which ends the sequence with null.
	EXPECT_EQ(Composite->GetSequenceMontage(1, First, nullptr), nullptr);
	// Once a picker is set its answer is final: a null choice does not fall back to the list,
	// which still holds an action for index 0.
	Composite->ActionPicker = NewObject<UMontageAnimActionPicker>(Composite);
	EXPECT_EQ(Composite->GetSequenceMontage(0, nullptr, nullptr), nullptr) << "the native picker picks nothing";
}

TEST(AnimActionCache, NotifiesNameThemselvesForTheTimeline)
{
	UObject* Outer = GetTransientPackage();
	UAnimNotify_HitboxEvent* All = NewObject<UAnimNotify_HitboxEvent>(Outer);
	All->EventType = EHitboxEventType::DeactivateAllHitboxes;
	UAnimNotify_HitboxEvent* One = NewObject<UAnimNotify_HitboxEvent>(Outer);
	One->EventID = 7;
	// The value 9 is outside the enumeration and must give a readable label, not a failure.
	UAnimNotify_DeltaCorrectionWindowMarker* Bad = WindowMarker(Outer, static_cast<EDeltaCorrectionWindowMarkerType>(9), 2);
	EXPECT_EQ(Marker(Outer, EAnimationActionSegmentType::ActionActive)->GetNotifyName(), TEXT("Segment: ActionActive"));
	EXPECT_EQ(All->GetNotifyName(), TEXT("DeactivateAllHitboxes"));
	EXPECT_EQ(One->GetNotifyName(), TEXT("ActivateHitbox : 7"));
	EXPECT_EQ(WindowMarker(Outer, EDeltaCorrectionWindowMarkerType::WindowTargetReachPoint, 1)->GetNotifyName(), TEXT("Delta Correction 1: Target"));
	EXPECT_EQ(Bad->GetNotifyName(), TEXT("Delta Correction 2: INVALID"));
}
