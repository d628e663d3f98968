// Root-motion movement: the hook's translation by animation type, variants, slow-down freezing,
// locomotion montages and the delta correction of one window.
#include "AnimWorldTest.h"

#include "Animation/AnimMontage.h"
#include "Animation/AnimSequence.h"
#include "Animation/BoneTrackSequences.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "CorvainHelperLibrary.h"
#include "Engine/BlockingVolume.h"
#include "Game/Animation/CharacterAnimAction_Montage.h"
#include "Game/Animation/LocomotionAnimCollection.h"
#include "Game/Components/RootMotionMovementComponent.h"
#include "Game/Components/SlowdownComponent.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "UObject/Package.h"

namespace
{
	// A 2 s sequence whose root walks 100 units a second along X.
	UAnimSequence* MakeWalkingSequence(UObject* Outer, float Speed = 100.f)
	{
		UAnimSequence* Sequence = NewObject<UAnimSequence>(Outer);
		Sequence->SequenceLength = 2.f;
		Sequence->bEnableRootMotion = true;
		// Two keys 2 s apart with a distance of 2 * Speed between them give a constant Speed units
		// a second. A speed of 300, for instance, puts the last key at 600.
		Sequence->SetRootMotionKeys({FRootMotionKey{0.f, FVector::ZeroVector, 0.f}, FRootMotionKey{2.f, FVector(2.f * Speed, 0.f, 0.f), 0.f}});
		return Sequence;
	}
}

// A character with its root-motion component, and one montage action (its root motion the walking
// sequence's) with correction window 0 from 0 to 1 s.
class FRootMotionTest : public FAnimWorldTest
{
protected:
	virtual void SetUp() override
	{
		FAnimWorldTest::SetUp();
		Character = SpawnCharacter();
		// Flying keeps gravity out of the measured distances, as these tests mostly have no floor.
		// The character has no controller either, and without the flag below the movement
		// component would not simulate it.
		Character->GetCharacterMovement()->SetMovementMode(MOVE_Flying);
		Character->GetCharacterMovement()->bRunPhysicsWithNoController = true;
		RootMotion = Character->GetRootMotionMovementComponent();
		Listener = NewObject<UDeltaCorrectionListener>(World);
		// Bound before any correction starts, so the recorded events cover the whole test,
		// including starts that fail at once.
		RootMotion->OnDeltaCorrectionEvent.AddDynamic(Listener, &UDeltaCorrectionListener::OnEvent);
		UAnimMontage* Montage = NewObject<UAnimMontage>(GetTransientPackage());
		Montage->SequenceLength = 2.f;
		AnimTest::SetSequence(Montage, MakeWalkingSequence(Montage));
		Action = NewObject<UCharacterAnimAction_Montage>(World);
		Action->SetMontage(Montage);
		Window.CorrectionWindowStart = 0.f;
		Window.CorrectionWindowEnd = 1.f;
		Window.bConstrainRootMotionStretching = false;
		// The map takes a copy, and the member Window stays as the template from which tests
		// derive their variations. Key 0 is the window index that the tests pass when they start a
		// correction.
		Action->CorrectionWindows.Add(0, Window);
	}

	// The target is an absolute world location worked out from where the character stands at the
	// time of the call. It does not follow the character afterwards.
	FRootMotionTarget WorldTarget(const FVector& Offset) const
	{
		FRootMotionTarget Target;
		Target.TargetDelta.LocationDelta = Character->GetActorLocation() + Offset;
		return Target;
	}

	// Adding under a key that exists replaces its value, so the action keeps one window at index
	// 0. A change made to a local copy has no effect until it is passed through here.
	void SetWindow(const FAnimDeltaCorrectionWindow& InWindow) { Action->CorrectionWindows.Add(0, InWindow); }
	// Turns the processed target back into an offset from the character. This is meaningful as
	// long as the character has not moved since the correction started, which is why the tests
	// using it do not step the world.
	FVector Processed() const { return RootMotion->DeltaCorrectionInstance.ProcessedTarget.LocationDelta - Character->GetActorLocation(); }

	AAnimTestCharacter* Character = nullptr;
	URootMotionMovementComponent* RootMotion = nullptr;
	UDeltaCorrectionListener* Listener = nullptr;
	UCharacterAnimAction_Montage* Action = nullptr;
	FAnimDeltaCorrectionWindow Window;
};

TEST_F(FRootMotionTest, AnimationTypeSettingsAndVariantDraws)
{
	struct FCase
	{
		EPerLocomotionAnimTypeSetting Setting;
		ELocomotionAnimType Type;
		bool bMatches;
	};
	// Both accepts even an invalid type, so it works as no filter at all rather than as loops plus
	// transitions.
	const FCase Cases[] = {
		{EPerLocomotionAnimTypeSetting::Both, ELocomotionAnimType::Invalid, true},
		{EPerLocomotionAnimTypeSetting::None, ELocomotionAnimType::Loop, false},
		{EPerLocomotionAnimTypeSetting::Loops, ELocomotionAnimType::Loop, true},
		{EPerLocomotionAnimTypeSetting::Loops, ELocomotionAnimType::Transition, false},
		{EPerLocomotionAnimTypeSetting::Transitions, ELocomotionAnimType::Transition, true},
	};
	for (const FCase& Case : Cases)
	{
		FLocomotionAnim Anim;
		Anim.Data.AnimType = Case.Type;
		EXPECT_EQ(RootMotion->AnimMatchesCondition(Anim, Case.Setting), Case.bMatches) << static_cast<int32>(Case.Setting) << " " << static_cast<int32>(Case.Type);
	}
	// Three variants: the lowest draw plays the main sequence, the top one the last variant.
	EXPECT_EQ(URootMotionMovementComponent::GetVariantIndexForRandom(0, 3), 0);
	// With three variants there are four outcomes, 0 for the main sequence and 1 to 3 for the
	// variants, so the result is not a plain index into the variant array. 16383 lies just below
	// the middle of the range from 0 to 32767.
	EXPECT_EQ(URootMotionMovementComponent::GetVariantIndexForRandom(16383, 3), 1);
	EXPECT_EQ(URootMotionMovementComponent::GetVariantIndexForRandom(32767, 3), 3);
	// The play-rate variance stays within its band.
	EXPECT_GE(RootMotion->LocomotionAnimSpeedVariance, 0.95f);
	EXPECT_LE(RootMotion->LocomotionAnimSpeedVariance, 1.05f);
}

TEST_F(FRootMotionTest, TheHookMovesByTheWantedVelocityWhereRootMotionIsNotAllowed)
{
	// A step has to come first so that the world has a frame time, which the wanted distance below
	// is computed from.
	Step();
	// Playing as the component would, without a collection's picks in between.
	UAnimMontage* Locomotion = UAnimMontage::CreateSlotAnimationAsDynamicMontage(MakeWalkingSequence(World), TEXT("Locomotion"), 0.f, 0.f, 1.f, 10);
	Anim(Character)->Montage_Play(Locomotion);
	// Assigned by hand so that the hook takes the playing montage for locomotion. The frame's root
	// delta is set to (1, 2, 0), a value that none of the other expected results share, so it can
	// be recognised in the transition case.
	RootMotion->RootLocomotionMontage = Locomotion;
	RootMotion->LocomotionRootDeltaForFrame.LocationDelta = FVector(1.f, 2.f, 0.f);
	Character->SetTargetLocomotionVelocity(FVector(0.f, 300.f, 0.f));
	const float Frame = World->GetDeltaSeconds();
	struct FCase
	{
		const TCHAR* Name;
		EPerLocomotionAnimTypeSetting Allow;
		ELocomotionAnimType Type;
		FVector Expected;
	};
	// At 60 frames a second the wanted velocity of 300 comes to 300 / 60 = 5 units along Y in a
	// frame.
	const FVector Wanted(0.f, 300.f * Frame, 0.f);
	const FCase Cases[] = {
		{TEXT("a transition where only loops may move"), EPerLocomotionAnimTypeSetting::Loops, ELocomotionAnimType::Transition, Wanted},
		{TEXT("a loop where none may"), EPerLocomotionAnimTypeSetting::None, ELocomotionAnimType::Loop, Wanted},
		{TEXT("a loop, conformed: its stride along the wanted way"), EPerLocomotionAnimTypeSetting::Both, ELocomotionAnimType::Loop, FVector(0.f, 5.f, 0.f)},
		{TEXT("a transition: its own next frame"), EPerLocomotionAnimTypeSetting::Both, ELocomotionAnimType::Transition, FVector(1.f, 2.f, 0.f)},
	};
	for (const FCase& Case : Cases)
	{
		RootMotion->AllowLocationDeltaForAnims = Case.Allow;
		RootMotion->CurrentLocomotionAnim.Data.AnimType = Case.Type;
		// The hook is called directly and the world is not stepped between cases, so the values
		// set above survive from one case to the next. The 5 units along X stand for the montage's
		// own motion: a loop keeps that length but turns it towards Y, and a transition uses the
		// frame's root delta instead.
		const FTransform Out = Character->GetCharacterMovement()->ProcessRootMotionPostConvertToWorld.Execute(FTransform(FVector(5.f, 0.f, 0.f)), Character->GetCharacterMovement());
		EXPECT_TRUE(Out.GetTranslation().Equals(Case.Expected, 1e-3f)) << Case.Name << " " << *Out.GetTranslation().ToString();
	}
}

TEST_F(FRootMotionTest, CorrectionTargetsAreHeldBetweenTheWindowsDistances)
{
	struct FCase
	{
		const TCHAR* Name;
		float Min;
		float Max;
		float TargetX;
		float ExpectedX;
	};
	// The bounds act on the distance from the character and keep the direction: 800 is shortened
	// to 500, 50 is lengthened to 100. A maximum of -1 stands for no upper bound.
	const FCase Cases[] = {
		{TEXT("pulled in"), 0.f, 500.f, 800.f, 500.f},
		{TEXT("pushed out"), 100.f, 500.f, 50.f, 100.f},
		{TEXT("unbounded"), 0.f, -1.f, 800.f, 800.f},
	};
	for (const FCase& Case : Cases)
	{
		FAnimDeltaCorrectionWindow Bounded = Window;
		Bounded.MinRootMotionDistance = Case.Min;
		Bounded.MaxRootMotionDistance = Case.Max;
		SetWindow(Bounded);
		// No montage is playing, which a start does not require. It is the tick that ends a
		// correction whose montage has stopped.
		RootMotion->StartRootDeltaCorrection(Action, 0, WorldTarget(FVector(Case.TargetX, 0.f, 0.f)));
		EXPECT_TRUE(RootMotion->IsDeltaCorrecting()) << Case.Name;
		EXPECT_TRUE(Processed().Equals(FVector(Case.ExpectedX, 0.f, 0.f), 0.01f)) << Case.Name << " " << *Processed().ToString();
	}
	// A reach point after the window takes off the root motion still played after it (50 units
	// from 1 to 1.5 s); one at the window's end takes off nothing.
	FAnimDeltaCorrectionWindow Reaching = Window;
	// The window closes at 1 s and the sequence walks 100 units a second, so the half second up to
	// 1.5 s carries 50 units by itself, and 300 - 50 = 250 is left as the target.
	Reaching.TargetReachPoint = 1.5f;
	SetWindow(Reaching);
	RootMotion->StartRootDeltaCorrection(Action, 0, WorldTarget(FVector(300.f, 0.f, 0.f)));
	EXPECT_NEAR(Processed().X, 250.f, 0.01f);
	Reaching.TargetReachPoint = 1.f;
	SetWindow(Reaching);
	// This is the fifth start: three distance cases and two reach points. All five got as far as
	// the began event, although none of the earlier ones was ended by the test itself.
	RootMotion->StartRootDeltaCorrection(Action, 0, WorldTarget(FVector(300.f, 0.f, 0.f)));
	EXPECT_NEAR(Processed().X, 300.f, 0.01f);
	// Each start ended the one before.
	EXPECT_EQ(Listener->Events.FilterByPredicate([](EDeltaCorrectionEvent Event) { return Event == EDeltaCorrectionEvent::CorrectionBegan; }).Num(), 5);
}

TEST_F(FRootMotionTest, ATargetAboveTheGroundIsPutJustAboveIt)
{
	const float HalfHeight = Character->GetCapsuleComponent()->GetScaledCapsuleHalfHeight();
	const FVector Ground = Character->GetActorLocation() + FVector(300.f, 0.f, -200.f);
	// A slab whose top is at the ground height.
	World->SpawnActor<ABlockingVolume>(ABlockingVolume::StaticClass(), FTransform(FRotator::ZeroRotator, Ground - FVector(0.f, 0.f, 10.f), FVector(2.f, 2.f, 0.1f)));
	// The target is half a half-height above the slab, where a capsule centred on it would be sunk
	// into the ground. With a half-height of 100, a target 50 above the ground ends up 105 above
	// it: the capsule's own 100 plus a clearance of 5.
	RootMotion->StartRootDeltaCorrection(Action, 0, WorldTarget(FVector(300.f, 0.f, -200.f + HalfHeight * 0.5f)));
	EXPECT_NEAR(RootMotion->DeltaCorrectionInstance.ProcessedTarget.LocationDelta.Z, Ground.Z + 1.05f * HalfHeight, 0.05f);
}

TEST_F(FRootMotionTest, ACorrectionBendsTheMontagesRootMotionTowardsItsTarget)
{
	// The montage must be playing before the tick, because a tick that finds it stopped ends the
	// correction.
	Anim(Character)->Montage_Play(Action->GetMontage());
	RootMotion->StartRootDeltaCorrection(Action, 0, WorldTarget(FVector(300.f, 0.f, 0.f)));
	ASSERT_TRUE(RootMotion->IsDeltaCorrecting());
	// Ticking just the component computes one frame's correction without moving the character or
	// letting the movement consume it.
	RootMotion->TickComponent(1.f / 60.f, LEVELTICK_All, nullptr);
	// The montage makes 100 of the 300 by the window's end: the frame corrects its share of 200.
	const FVector Frame = RootMotion->GetFrameRootDelta().LocationDelta;
	EXPECT_GT(Frame.X, 0.f);
	// An even share of the 200 over a window of 1 s would be about 3.3 a frame. The loose bounds
	// check that the correction points at the target and is spread over the window instead of
	// being applied in one go.
	EXPECT_LT(Frame.X, 200.f);

	// Without auto-consumption the engine gets the montage's root motion unchanged, and the
	// correction stays for content.
	RootMotion->bAutoConsumeRootDelta = false;
	// The input carries a rotation as well, so the comparison also shows that the hook hands the
	// rotation through.
	const FTransform In(FRotator(5.f, 10.f, 0.f), FVector(1.f, 0.f, 0.f));
	const FTransform Out = Character->GetCharacterMovement()->ProcessRootMotionPostConvertToWorld.Execute(In, Character->GetCharacterMovement());
	EXPECT_TRUE(Out.Equals(In));
	EXPECT_EQ(RootMotion->FrameRootDelta.LocationDelta, Frame);
	// Consumed: added to the translation and cleared.
	RootMotion->bAutoConsumeRootDelta = true;
	// The delta left by the call before is still there to be used. Clearing it on consumption
	// matters, since the same correction would otherwise be added again by the next call.
	const FTransform Consumed = Character->GetCharacterMovement()->ProcessRootMotionPostConvertToWorld.Execute(In, Character->GetCharacterMovement());
	EXPECT_NEAR(Consumed.GetTranslation().X, 1.f + Frame.X, 1e-3f);
	EXPECT_EQ(RootMotion->FrameRootDelta.LocationDelta, FVector::ZeroVector);
}

TEST_F(FRootMotionTest, CorrectionsEndWithTheirMontageAndOnlyForIt)
{
	Anim(Character)->Montage_Play(Action->GetMontage());
	// The end request below names a montage that this correction does not belong to. Without that
	// check, any montage finishing on the character would cut the correction short.
	RootMotion->StartRootDeltaCorrection(Action, 0, WorldTarget(FVector(300.f, 0.f, 0.f)));
	// Another montage's end leaves it running.
	RootMotion->EndRootDeltaCorrection(NewObject<UAnimMontage>(GetTransientPackage()));
	EXPECT_TRUE(RootMotion->IsDeltaCorrecting());

	// A velocity other than zero is set so that the reset at the end of the correction can be
	// seen.
	Character->GetCharacterMovement()->Velocity = FVector(50.f, 0.f, 0.f);
	// Stopped with a blend-out time of 0, so the very next tick finds the montage no longer
	// playing.
	Anim(Character)->Montage_Stop(0.f, Action->GetMontage());
	RootMotion->TickComponent(1.f / 60.f, LEVELTICK_All, nullptr);
	EXPECT_FALSE(RootMotion->IsDeltaCorrecting());
	// Exactly two events: the end request for the other montage was ignored and sent none of its
	// own.
	EXPECT_EQ(Listener->Events, (TArray<EDeltaCorrectionEvent>{EDeltaCorrectionEvent::CorrectionBegan, EDeltaCorrectionEvent::CorrectionEnded}));
	EXPECT_EQ(Character->GetCharacterMovement()->Velocity, FVector::ZeroVector);
}

TEST_F(FRootMotionTest, UnreachableCorrectionsEndAtOnce)
{
	struct FCase
	{
		const TCHAR* Name;
		float End;
		FVector Target;
	};
	// The NaN has to be caught at the start, since it would spread through the target arithmetic
	// into the character's position. An end of -0.5 against a start of 0 would give the window a
	// negative length to share the correction over.
	const FCase Cases[] = {
		{TEXT("a target that is not a number"), 1.f, FVector(NAN, 0.f, 0.f)},
		{TEXT("a window ending before it starts"), -0.5f, FVector(300.f, 0.f, 0.f)},
	};
	for (const FCase& Case : Cases)
	{
		Listener->Events.Reset();
		FAnimDeltaCorrectionWindow Broken = Window;
		Broken.CorrectionWindowEnd = Case.End;
		SetWindow(Broken);
		RootMotion->StartRootDeltaCorrection(Action, 0, WorldTarget(Case.Target));
		EXPECT_FALSE(RootMotion->IsDeltaCorrecting()) << Case.Name;
		// The ended event comes without a began event before it, so a listener must not rely on
		// the two arriving in pairs.
		EXPECT_EQ(Listener->Events, (TArray<EDeltaCorrectionEvent>{EDeltaCorrectionEvent::CorrectionEnded})) << Case.Name;
	}
	// A running correction given a target that is not a number ends too.
	SetWindow(Window);
	// The valid window had to be put back under key 0 first, as the loop above left its last
	// broken one there.
	RootMotion->StartRootDeltaCorrection(Action, 0, WorldTarget(FVector(300.f, 0.f, 0.f)));
	RootMotion->UpdateDeltaCorrectionTarget(WorldTarget(FVector(NAN, 0.f, 0.f)), true);
	EXPECT_FALSE(RootMotion->IsDeltaCorrecting());
	// Just the last event is compared, because the list still holds the ones from the last case
	// and from this start.
	EXPECT_EQ(Listener->Events.Last(), EDeltaCorrectionEvent::CorrectionEnded);
}

TEST_F(FRootMotionTest, SlowDownsBelowAHundredthFreezeTheComponent)
{
	struct FCase
	{
		float Factor;
		bool bRuns;
	};
	// Compared in double: 0.01 stored in single precision is just below 0.01.
	const FCase Cases[] = {{0.005f, false}, {0.01f, false}, {0.011f, true}};
	Anim(Character)->Montage_Play(Action->GetMontage());
	for (const FCase& Case : Cases)
	{
		// Started anew in each case so that a running tick has a correction to write. Without one
		// the delta would stay zero and look as if the component were frozen.
		RootMotion->StartRootDeltaCorrection(Action, 0, WorldTarget(FVector(300.f, 0.f, 0.f)));
		USlowdownComponent* Slowdown = Character->GetSlowdownComponent();
		Slowdown->AddSlowdown(Case.Factor, 10.f);
		// The slow-down component is ticked before the root motion so that the new factor is in
		// force when the root motion reads it.
		Slowdown->TickComponent(1.f / 60.f, LEVELTICK_All, nullptr);
		// Cleared just before the tick, so that a delta other than zero proves that the tick did
		// its work and is not left over from an earlier case.
		RootMotion->FrameRootDelta = FRootMotionDelta();
		RootMotion->TickComponent(1.f / 60.f, LEVELTICK_All, nullptr);
		EXPECT_EQ(!RootMotion->FrameRootDelta.LocationDelta.IsZero(), Case.bRuns) << Case.Factor;
		// Removes the slow-down before the next case. The tick of 20 s outlasts the 10 s given
		// above, so a strong factor cannot carry over and freeze the case that is expected to run.
		Slowdown->AddSlowdown(Case.Factor, 0.f);
		Slowdown->TickComponent(20.f, LEVELTICK_All, nullptr);
	}
}

// Locomotion from a two-entry collection: idle and a walk loop.
TEST_F(FRootMotionTest, LocomotionPlaysOneCachedMontagePerSequenceAndSuggestsItsSpeed)
{
	ULocomotionAnimCollection* Collection = NewObject<ULocomotionAnimCollection>(World);
	FLocomotionAnim Idle;
	Idle.AnimSequence = NewObject<UAnimSequence>(Collection);
	Idle.AnimSequence->SequenceLength = 1.f;
	Idle.Data.AnimSequence = Idle.AnimSequence;
	Idle.Data.AnimType = ELocomotionAnimType::Loop;
	Idle.Data.AnimMovementType = ELocomotionAnimMovementType::Idle;
	// The copy takes over the loop type and the other settings of Idle, so just the sequence, the
	// movement type and the velocity need replacing.
	FLocomotionAnim Walk = Idle;
	Walk.AnimSequence = Walk.Data.AnimSequence = MakeWalkingSequence(Collection, 300.f);
	Walk.Data.AnimMovementType = ELocomotionAnimMovementType::Movement;
	// Matches the 300 units a second that the sequence's root motion makes. This is the speed
	// expected to be suggested further down.
	Walk.Data.AverageInfo.AnimInfo.Velocity = FVector(300.f, 0.f, 0.f);
	// The array holds copies in the order idle 0, walk 1, and the interruption setting changed
	// later relies on that order.
	Collection->LocomotionAnimations = {Idle, Walk};
	RootMotion->LocomotionAnimCollection = Collection;
	// The rate variance is otherwise somewhere between 0.95 and 1.05, which would blur the speeds
	// and distances compared below.
	RootMotion->LocomotionAnimSpeedVariance = 1.f;

	// Sets the wanted velocity once and then steps, leaving the component to pick an animation as
	// the frames pass.
	const auto Want = [&](const FVector& Velocity, int32 Frames)
	{
		Character->SetTargetLocomotionVelocity(Velocity);
		for (int32 Frame = 0; Frame < Frames; ++Frame)
		{
			Step();
		}
	};
	Want(FVector::ZeroVector, 3);
	EXPECT_EQ(RootMotion->GetCurrentLocomotionAnim().AnimSequence, Idle.AnimSequence);
	EXPECT_EQ(RootMotion->LocomotionSuggestedMovementSpeed, 0.f);
	Want(FVector(300.f, 0.f, 0.f), 3);
	EXPECT_EQ(RootMotion->GetCurrentLocomotionAnim().AnimSequence, Walk.AnimSequence);
	EXPECT_NEAR(RootMotion->LocomotionSuggestedMovementSpeed, 300.f, 1.f);
	UAnimMontage* WalkMontage = RootMotion->GetRootLocomotionMontage();
	// The movement goes by the montage's root motion: half a second of 300 a second, less the
	// blend-in's share.
	const float StartX = Character->GetActorLocation().X;
	// 30 frames make half a second, so the full motion would be 150 units. The upper bound of 160
	// would be broken if the wanted velocity were added on top of the montage's motion.
	Want(FVector(300.f, 0.f, 0.f), 30);
	EXPECT_GT(Character->GetActorLocation().X - StartX, 100.f);
	EXPECT_LT(Character->GetActorLocation().X - StartX, 160.f);
	Want(FVector::ZeroVector, 3);
	Want(FVector(300.f, 0.f, 0.f), 3);
	// After going to idle and back, the walk has the very same montage object as before. Two
	// cached montages for two sequences show that switching does not build new ones.
	EXPECT_EQ(RootMotion->GetRootLocomotionMontage(), WalkMontage);
	EXPECT_EQ(RootMotion->CachedMontages.Num(), 2);

	// An animation that may not be interrupted plays on while another is proposed.
	Collection->LocomotionAnimations[1].Settings.bCanBeInterrupted = false;
	// The component works on its own copy of the animation, so the flag is changed there as well
	// as in the collection. The copy governs the walk that is playing now.
	RootMotion->CurrentLocomotionAnim.Settings.bCanBeInterrupted = false;
	Want(FVector::ZeroVector, 3);
	EXPECT_EQ(RootMotion->GetCurrentLocomotionAnim().AnimSequence, Walk.AnimSequence);
	// Interruptible after a time the position has passed: it gives way.
	RootMotion->CurrentLocomotionAnim.Settings.bCanBeInterrupted = true;
	// One frame lasts about 0.017 s, so a walk that has run for several frames is already past
	// 0.01 s and may be replaced.
	RootMotion->CurrentLocomotionAnim.Settings.AllowInterruptAfterTime = 0.01f;
	Want(FVector::ZeroVector, 2);
	EXPECT_EQ(RootMotion->GetCurrentLocomotionAnim().AnimSequence, Idle.AnimSequence);
}

// A shuffled loop whose tracked foot matches it at 60 % of its length starts there, so it plays
// three loops' worth of positions (the part loop first) and is picked again at 2 lengths less a frame.
TEST_F(FRootMotionTest, AShuffledLoopStartedPastItsMiddleByThePoseMatchPlaysAThirdLoop)
{
	ULocomotionAnimCollection* Collection = NewObject<ULocomotionAnimCollection>(World);
	FLocomotionAnim Loop;
	Loop.AnimSequence = Loop.Data.AnimSequence = MakeFootStepSequence(Collection);
	Loop.Data.AnimType = ELocomotionAnimType::Loop;
	Loop.Data.AnimMovementType = ELocomotionAnimMovementType::Movement;
	// One variant is enough to shuffle with. It is built the same way as the main sequence, so the
	// pose match does not depend on which of the two is drawn.
	Loop.Variants = {MakeFootStepSequence(Collection)};
	Loop.Settings.bShuffleVariants = true;
	Collection->LocomotionAnimations = {Loop};
	RootMotion->LocomotionAnimCollection = Collection;
	RootMotion->LocomotionAnimSpeedVariance = 1.f;
	FTrackedCharacterBoneData Foot;
	Foot.BoneName = TEXT("foot_l");
	// The foot's place of 60 and its speed of 100 are what the start position is matched against.
	// They lead to a start at 0.6 s in a loop that is 1 s long.
	Foot.BoneLocation = FVector(60.f, 0.f, 0.f);
	Foot.BoneVelocity = FVector(100.f, 0.f, 0.f);
	RootMotion->TrackedLocomotionBoneData = {Foot};

	Step();
	// A start at 0.6 leaves a first loop of just 0.4 s, so three loops are allowed for.
	EXPECT_EQ(RootMotion->LocomotionAnimMaxLoops, 3);
	UAnimInstance* Anim = Character->GetMesh()->GetAnimInstance();
	// Looks up the component's montage on each call instead of keeping a pointer, because the
	// component lets go of its montage during this test and picks again.
	const auto Position = [&] { return Anim->Montage_GetPosition(RootMotion->GetRootLocomotionMontage()); };
	EXPECT_NEAR(Position(), 0.6f, 2.f / 60.f) << "started where the foot is";
	float Highest = Position();
	int32 Frames = 0;
	// Runs until the position falls back, which marks the frame in which the montage was let go.
	// Highest is stored before the step, so it ends up with the last position reached while
	// playing. The limit of 150 frames is 2.5 s and stops the loop if the montage is not let go.
	// From 0.6 to 1.983 takes about 83 frames.
	for (; Frames < 150 && Position() >= Highest; ++Frames)
	{
		Highest = Position();
		Step();
	}
	EXPECT_NEAR(Highest, 2.f - 1.f / 60.f, 1.5f / 60.f) << "let go at 2 lengths less a frame";
	// There is a frame without a locomotion montage between the two picks, so code that reads it
	// has to allow for null.
	EXPECT_EQ(RootMotion->GetRootLocomotionMontage(), nullptr);
	Step();
	// Asserted, not just expected, because the position read next depends on this montage.
	ASSERT_NE(RootMotion->GetRootLocomotionMontage(), nullptr);
	EXPECT_NEAR(Position(), 0.6f, 2.f / 60.f) << "picked again the next frame, matched at 60 % again";
}

// The translation scale the helper sets reaches the movement: at half the scale the montage's
// root motion carries the character half as far. A null character is no fault.
TEST_F(FRootMotionTest, TheRootMotionTranslationScaleScalesTheWayTheMontageCarries)
{
	Step();
	UCorvainHelperLibrary::SetRootMotionTranslationScale(nullptr, 0.5f);
	// Walks for half a second under the given scale and returns the distance covered. The start is
	// read anew on each call, so the second walk may begin where the first one ended. The stop and
	// the two extra steps let the montage finish before the distance is taken, and keep it from
	// running on into the next walk.
	const auto Walk = [&](float Scale) {
		UCorvainHelperLibrary::SetRootMotionTranslationScale(Character, Scale);
		const FVector Start = Character->GetActorLocation();
		Anim(Character)->Montage_Play(Action->GetMontage());
		Step(30);
		Anim(Character)->Montage_Stop(0.f);
		Step(2);
		return FVector::Dist(Start, Character->GetActorLocation());
	};
	const float Full = Walk(1.f);
	EXPECT_FLOAT_EQ(Character->GetAnimRootMotionTranslationScale(), 1.f);
	const float Half = Walk(0.5f);
	EXPECT_FLOAT_EQ(Character->GetAnimRootMotionTranslationScale(), 0.5f);
	// At full scale half a second comes to about 50 units. Requiring more than 20 makes the
	// comparison below mean something: if the character did not move at all, half of nothing would
	// pass as well.
	ASSERT_GT(Full, 20.f) << "the montage walks 100 units a second";
	EXPECT_NEAR(Half, 0.5f * Full, 0.05f * Full);
}
