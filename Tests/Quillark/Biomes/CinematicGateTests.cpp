// A cinematic in a single-player world: the start gate (the start check and its kept answer, the
// refusal hooks, the local start's order) and the controls its content calls while it runs.
#include "BiomeTestTypes.h"
#include "BiomeWorldTest.h"
#include "Camera/PlayerCameraManager.h"
#include "Components/ActorComponent.h"
#include "Components/SceneComponent.h"
#include "CorvainGameState.h"
#include "Game/Biomes/HouseManager.h"
#include "Game/Cinematics/CinematicManagerComponent.h"
#include "GameFramework/MovementComponent.h"
#include "LevelSequence.h"
#include "LevelSequenceActor.h"
#include "ZRNScreenManager.h"
#include "Game/Player/FirstPersonPlayerCharacter.h"
#include "GameFramework/PlayerController.h"

#include <gtest/gtest.h>

namespace
{
	// Host is the player controller and carries the cinematic manager. Features and world objects
	// write to the one Log, so the order of its entries shows who was told first.
	class FCinematicGateTest : public FBiomeWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FBiomeWorldTest::SetUp();
			Manager = Host->FindComponentByClass<UCinematicManagerComponent>();
			// The controller may already have a manager; a second one would leave the test
			// watching a component that the cinematics might not use.
			if (Manager == nullptr)
			{
				Manager = NewObject<UCinematicManagerComponent>(Host);
				Manager->RegisterComponent();
			}
		}

		// A cinematic with two features, the later-added one first by priority.
		ACinematicTestActor* Spawn()
		{
			ACinematicTestActor* Cinematic = World->SpawnActor<ACinematicTestActor>();
			Cinematic->Log = &Log;
			// These cases start a cinematic again and share it with everyone.
			Cinematic->bCinematicRunOnce = false;
			Cinematic->bOnlyInteractingPlayer = false;
			// Priority 5 is added before 1, so a start order of Feature1, Feature5 can come only
			// from the priorities and not from the order of adding.
			for (const int32 Priority : {5, 1})
			{
				// The name carries the priority because the expected log lines are built from it,
				// as in "start Feature1".
				UCinematicTestFeature* Feature = NewObject<UCinematicTestFeature>(Cinematic, *FString::Printf(TEXT("Feature%d"), Priority));
				Feature->StartPriority = Priority;
				Feature->RegisterComponent();
				Feature->Activate();
			}
			return Cinematic;
		}

		UCinematicManagerComponent* Manager = nullptr;
		TArray<FString> Log;
	};
}

TEST_F(FCinematicGateTest, AStartTellsTheFeaturesByPriorityThenTheWorldsCinematicObjects)
{
	ACinematicTestObject* Object = World->SpawnActor<ACinematicTestObject>();
	Object->Log = &Log;
	ACinematicTestActor* Cinematic = Spawn();
	ASSERT_TRUE(Cinematic->StartCinematic(Host, Host->GetPawn()));
	EXPECT_EQ(Log, TArray<FString>({TEXT("start Feature1"), TEXT("start Feature5"), FString::Printf(TEXT("told %s"), *Cinematic->GetName())}));
	EXPECT_EQ(Manager->CinematicActor, Cinematic);
	EXPECT_EQ(Cinematic->GetRunCount(), 1);
	EXPECT_EQ(Cinematic->GetInitiatorActor(), Host->GetPawn());
	EXPECT_TRUE(UHouseManager::Get(World)->CanExitHouse() == false) << "no leaving the house while a cinematic runs";

	// No sequence plays to an end here, so the case reports the finish to the manager itself.
	Manager->HandleCinematicFinished(Manager->CinematicActor);
	EXPECT_EQ(Cinematic->GetCompleteCount(), 1);
	EXPECT_EQ(Cinematic->GetLastStartCheck(), ECinematicStartCheck::NotChecked) << "the next start is checked afresh";
	EXPECT_TRUE(UHouseManager::Get(World)->CanExitHouse());
}

TEST_F(FCinematicGateTest, TheFirstAnswerIsKeptUntilTheCinematicCompletes)
{
	struct FCase
	{
		const TCHAR* Name;
		bool bEnabled;
		bool bRunOnce;
		// Runs that are started and finished before the start under test.
		int32 EarlierRuns;
		bool bContentAllows;
		// Passed on as the last argument of LocalStartCinematic. When false, the enabled flag, the
		// run-once rule and the content's answer are all passed over, as the fourth row shows by
		// failing all three and still starting.
		bool bRunConditions;
		bool bStarts;
	};
	const FCase Cases[] = {
		{TEXT("a disabled cinematic"), false, false, 0, true, true, false},
		{TEXT("run once, and run before"), true, true, 1, true, true, false},
		{TEXT("content says no"), true, false, 0, false, true, false},
		{TEXT("without the run conditions nothing of that counts"), false, true, 1, false, false, true},
		{TEXT("run once, not yet run"), true, true, 0, true, true, true},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		Log.Reset();
		ACinematicTestActor* Cinematic = Spawn();
		for (int32 Run = 0; Run < Case.EarlierRuns; ++Run)
		{
			// Earlier runs skip the run conditions and are finished at once, so they add to the
			// run count but leave no running cinematic and no kept answer behind.
			ASSERT_TRUE(Cinematic->LocalStartCinematic(Host, nullptr, false));
			Manager->HandleCinematicFinished(Manager->CinematicActor);
		}
		// Drops the start entries of the earlier runs, so that a refusal can be compared with the
		// whole log.
		Log.Reset();
		Cinematic->bCinematicEnabled = Case.bEnabled;
		Cinematic->bCinematicRunOnce = Case.bRunOnce;
		Cinematic->bContentAllows = Case.bContentAllows;
		EXPECT_EQ(Cinematic->LocalStartCinematic(Host, nullptr, Case.bRunConditions), Case.bStarts);
		if (Case.bStarts)
		{
			Manager->HandleCinematicFinished(Manager->CinematicActor);
			continue;
		}
		// A refusal reaches both features as well, again in order of priority.
		EXPECT_EQ(Log, TArray<FString>({TEXT("cannot Feature1"), TEXT("cannot Feature5")}));
		// Every reason for the refusal is taken away and the run conditions are skipped too, so a
		// Blocked answer now can only be the kept one.
		Cinematic->bCinematicEnabled = true;
		Cinematic->bCinematicRunOnce = false;
		Cinematic->bContentAllows = true;
		EXPECT_EQ(Cinematic->CheckStart(Host, nullptr, false), ECinematicStartCheck::Blocked) << "the refusal is kept, whatever changed";
	}
}

TEST_F(FCinematicGateTest, ARunningCinematicBlocksUnlessItIsTheInteractingPlayersOnly)
{
	ACinematicTestActor* Running = Spawn();
	ASSERT_TRUE(Running->StartCinematic(Host, nullptr));
	ACinematicTestActor* Other = Spawn();
	EXPECT_FALSE(Other->StartCinematic(Host, nullptr));
	EXPECT_EQ(Other->GetLastStartCheck(), ECinematicStartCheck::Blocked);
	// Other already holds Blocked from its failed start. Asked again while Running still plays, it
	// gives Refused instead.
	EXPECT_EQ(Other->CheckStart(Host, nullptr, true), ECinematicStartCheck::Refused) << "a kept answer gives way to the running cinematic";
	Manager->HandleCinematicFinished(Manager->CinematicActor);

	Running->bOnlyInteractingPlayer = true;
	// The same actor can start a second time because Spawn turned run-once off and the finish
	// above cleared its kept answer.
	ASSERT_TRUE(Running->StartCinematic(Host, nullptr));
	ACinematicTestActor* ForEveryone = Spawn();
	EXPECT_TRUE(ForEveryone->StartCinematic(Host, nullptr));
	// One completion comes from the finish reported above, the second from the start of
	// ForEveryone.
	EXPECT_EQ(Running->GetCompleteCount(), 2) << "the interacting player's cinematic was finished first";
	EXPECT_EQ(Manager->CinematicActor, ForEveryone);
}

TEST_F(FCinematicGateTest, NothingStartsWhileTheGameRestartsAndARefusalIsNotKept)
{
	ACinematicTestActor* Cinematic = Spawn();
	GameState()->SetCurrentGameState(EGameState::Restarting);
	EXPECT_FALSE(Cinematic->StartCinematic(Host, nullptr));
	EXPECT_TRUE(Log.IsEmpty()) << "no refusal hook";
	// With NotChecked left in place, a later start would be judged afresh instead of meeting a
	// kept refusal.
	EXPECT_EQ(Cinematic->GetLastStartCheck(), ECinematicStartCheck::NotChecked);
	EXPECT_FALSE(Cinematic->StartCinematic(nullptr, nullptr));
	EXPECT_FALSE(Cinematic->StartCinematicFromController(nullptr));
}

TEST_F(FCinematicGateTest, AFirstPersonPlayerWhoseMovementIsLockedCannotLeaveTheHouse)
{
	AFirstPersonPlayerCharacter* FirstPerson = World->SpawnActor<AFirstPersonPlayerCharacter>();
	APawn* Previous = Host->GetPawn();
	// The house asks about the pawn the player controls, so the first-person character has to be
	// possessed for its lock to count.
	Host->Possess(FirstPerson);
	UHouseManager* House = UHouseManager::Get(World);
	EXPECT_TRUE(House->CanExitHouse());
	FirstPerson->SetMovementEnabledCounted(false);
	FirstPerson->SetMovementEnabledCounted(false);
	// Two locks and one unlock leave a count of 1. The next unlock brings it to 0, and the one
	// after that must not take it to -1.
	FirstPerson->SetMovementEnabledCounted(true);
	EXPECT_FALSE(House->CanExitHouse()) << "one lock still held";
	FirstPerson->SetMovementEnabledCounted(true);
	FirstPerson->SetMovementEnabledCounted(true);
	EXPECT_TRUE(House->CanExitHouse()) << "extra unlocks keep the count at 0";
	// A single lock has to work at once. Had the extra unlock been saved up, this call would only
	// bring the count back to 0 and movement would stay enabled.
	FirstPerson->SetMovementEnabledCounted(false);
	EXPECT_TRUE(FirstPerson->IsMovementEnabled() == false);
	if (Previous != nullptr)
	{
		Host->Possess(Previous);
	}
	// The first-person character is still locked, but it is no longer the player's pawn.
	EXPECT_TRUE(House->CanExitHouse()) << "the third-person pawn";
}

TEST_F(FCinematicGateTest, WithoutARunningPlayerEveryControlDoesNothing)
{
	ACinematicTestSequenceActor* Cinematic = World->SpawnActor<ACinematicTestSequenceActor>();
	ALevelSequenceActor* Sequence = World->SpawnActor<ALevelSequenceActor>();
	// Time left makes the sequence count as playing, so the check below shows that the answer does
	// not depend on a player.
	Cast<UCinematicTestSequence>(Cinematic->SequenceComponent)->TimeLeft = 5.f;
	AActor* Target = World->SpawnActor<AActor>();
	AActor* ViewBefore = Host->GetViewTarget();
	EXPECT_EQ(Cinematic->GetPlayerController(), nullptr);
	EXPECT_EQ(Cinematic->GetPlayerCameraManager(), nullptr);
	Cinematic->PlayerCameraFadeOut(1.f);
	// A control without a player has to return quietly. The view target is compared with the one
	// noted before, since a controller has some view target at all times.
	Cinematic->SetViewTarget(Target, FViewTargetTransitionParams());
	Cinematic->LockStartFadeIn();
	EXPECT_FALSE(Host->PlayerCameraManager->IsFading());
	EXPECT_EQ(Host->GetViewTarget(), ViewBefore);
	EXPECT_FALSE(Manager->IsStartFadeInLocked());
	EXPECT_TRUE(Cinematic->IsSequencePlaying(Sequence)) << "the sequences need no running player";

	ACinematicTestActor* Plain = Spawn();
	EXPECT_FALSE(Plain->AddSequenceBinding(Sequence, TEXT("Hero"), Target)) << "no sequence component";
	EXPECT_FALSE(Plain->IsSequencePlaying(Sequence));
	EXPECT_FALSE(Plain->IsSequencePlaybackEndWithin(Sequence, 10.f));
	Plain->StopSequence(Sequence);
	// Spawn gave the actor two features, but the list stays empty as long as the cinematic has
	// been neither checked nor started.
	EXPECT_EQ(Plain->GetFeatureComponents().Num(), 0);
	const UCinematicFeatureComponent* Feature = Plain->FindComponentByClass<UCinematicFeatureComponent>();
	EXPECT_EQ(Feature->GetCinematicPlayerController(), nullptr);
	EXPECT_EQ(NewObject<UCinematicTestFeature>(GetTransientPackage())->GetCinematicPlayerController(), nullptr) << "no owner";
}

TEST_F(FCinematicGateTest, ARunningCinematicDrivesItsPlayersCameraViewAndSequences)
{
	ACinematicTestSequenceActor* Cinematic = World->SpawnActor<ACinematicTestSequenceActor>();
	// The start is what ties the cinematic to Host. The same controls that did nothing without a
	// running player now reach his camera and view.
	ASSERT_TRUE(Cinematic->LocalStartCinematic(Host, nullptr, false));
	APlayerCameraManager* Camera = Host->PlayerCameraManager;
	EXPECT_EQ(Cinematic->GetPlayerController(), Host);
	EXPECT_EQ(Cinematic->GetPlayerCameraManager(), Camera);

	Cinematic->PlayerCameraFadeOut(0.5f);
	// Sixty steps outlast the half-second fade, so this looks at the state after its end: a fade
	// out stays at 1 where a fade in would let go.
	Step(60);
	EXPECT_TRUE(Camera->IsFading()) << "a fade out is held";
	EXPECT_FLOAT_EQ(Camera->FadeAmount, 1.f);
	Cinematic->PlayerCameraFadeIn(0.5f);
	// Checked before any step, so it sees the value the fade in starts from.
	EXPECT_FLOAT_EQ(Camera->FadeAmount, 1.f) << "from black";
	Step(60);
	EXPECT_FALSE(Camera->IsFading()) << "a fade in lets go";
	EXPECT_FLOAT_EQ(Camera->FadeAmount, 0.f);

	AActor* Target = World->SpawnActor<AActor>();
	FViewTargetTransitionParams Blend;
	Blend.BlendTime = 0.75f;
	Cinematic->SetViewTarget(Target, Blend);
	EXPECT_EQ(Host->GetViewTarget(), Target);
	EXPECT_FLOAT_EQ(Camera->GetLastViewTargetTransition().BlendTime, 0.75f);
	AActor* Dying = World->SpawnActor<AActor>();
	// A destroyed actor can still be pointed to until it is collected, so a null check alone would
	// not turn it away.
	Dying->Destroy();
	Cinematic->SetViewTarget(Dying, Blend);
	EXPECT_EQ(Host->GetViewTarget(), Target) << "a view target that is gone is not taken";

	ALevelSequenceActor* Sequence = World->SpawnActor<ALevelSequenceActor>();
	ULevelSequence* Asset = NewObject<ULevelSequence>(Sequence);
	Asset->EndTime = 3.f;
	// The binding has an id, HeroBinding, and a tag, Hero. AddSequenceBinding is called with the
	// tag, and the actor then turns up at index 0, the place of this one binding.
	Asset->ObjectBindings.Add({TEXT("HeroBinding"), {TEXT("Hero")}});
	Sequence->SetSequence(Asset);
	UCinematicTestSequence* Sequences = Cast<UCinematicTestSequence>(Cinematic->SequenceComponent);
	ASSERT_NE(Sequences, nullptr);
	EXPECT_TRUE(Cinematic->AddSequenceBinding(Sequence, TEXT("Hero"), Target));
	EXPECT_EQ(Sequence->GetBoundActors(0), TArray<AActor*>({Target}));
	EXPECT_EQ(Sequences->FindBinding(Sequence, TEXT("Hero")), Target);
	EXPECT_FALSE(Cinematic->AddSequenceBinding(Sequence, NAME_None, Target));
	Sequences->TimeLeft = 2.f;
	EXPECT_TRUE(Cinematic->IsSequencePlaying(Sequence));
	EXPECT_FALSE(Cinematic->IsSequencePlaybackEndWithin(Sequence, 1.f));
	// With 2 seconds left, 1 is too short and exactly 2 is enough: the limit itself counts as
	// within.
	EXPECT_TRUE(Cinematic->IsSequencePlaybackEndWithin(Sequence, 2.f));
	Cinematic->StopSequence(Sequence);
	EXPECT_EQ(Sequences->Stops, 1);

	Camera->Destroy();
	Cinematic->PlayerCameraFadeOut(1.f);
	EXPECT_FALSE(Camera->IsFading()) << "a camera being destroyed is not faded";
}

TEST_F(FCinematicGateTest, OnlyTheManagersCinematicLocksTheStartFadeInAndItsUnlockFadesIn)
{
	ACinematicTestActor* Cinematic = Spawn();
	// The fade out takes 0.1 s. After the unlock come 0.5 s of sleep and 1 s of fade in, so the
	// screen is clear 1.5 s after the unlock.
	Cinematic->FadeStartOutDuration = 0.1f;
	Cinematic->FadeStartInDuration = 1.f;
	Cinematic->FadeStartInSleep = 0.5f;
	Cinematic->FindComponentByClass<UCinematicTestFeature>()->bLockStartFadeIn = true;
	// A lambda, so that every check reads the fade as it is at that moment.
	const auto Alpha = [this] { return UZRNScreenManager::TryGetInstance(World)->GetFadeAlpha(); };
	ASSERT_TRUE(Cinematic->LocalStartCinematic(Host, nullptr, false));
	Step(60);
	ASSERT_EQ(Manager->GetState(), ECinematicManagerState::Running);
	EXPECT_FLOAT_EQ(Alpha(), 1.f) << "held dark by the feature";
	EXPECT_TRUE(Manager->IsStartFadeInLocked());

	ACinematicTestActor* Other = Spawn();
	// The check gives Other the same manager. Its unlock is then turned down because the manager
	// runs another cinematic, not because Other has no manager to ask.
	Other->CheckStart(Host, nullptr, false);
	Other->UnlockStartFadeIn();
	EXPECT_TRUE(Manager->IsStartFadeInLocked()) << "not the manager's cinematic";

	Cinematic->UnlockStartFadeIn();
	EXPECT_FALSE(Manager->IsStartFadeInLocked());
	// Twenty steps end inside the sleep, forty in the first half of the fade in, and a hundred
	// after its end, which is why the checks expect 1, then between 0.5 and 1, then 0.
	Step(20);
	EXPECT_FLOAT_EQ(Alpha(), 1.f) << "the fade waits its sleep";
	Step(20);
	EXPECT_GT(Alpha(), 0.5f) << "from black";
	EXPECT_LT(Alpha(), 1.f);
	Step(60);
	EXPECT_FLOAT_EQ(Alpha(), 0.f);

	Cinematic->UnlockStartFadeIn();
	EXPECT_FALSE(Manager->IsStartFadeInLocked()) << "an unlock without a lock does nothing";
	Manager->HandleCinematicFinished(Cinematic);
	// Other was checked while Cinematic was running. Completing it clears that kept answer, so the
	// start below is judged anew.
	Other->HandleCompleteCinematic();
	ASSERT_TRUE(Other->LocalStartCinematic(Host, nullptr, false));
	// Cinematic has finished and the manager now runs Other, so this lock has to be ignored
	// although it comes from an actor that held one before.
	Cinematic->LockStartFadeIn();
	EXPECT_FALSE(Manager->IsStartFadeInLocked()) << "not the manager's cinematic";
}

TEST_F(FCinematicGateTest, OnlyTheCinematicItsManagerRunsIsRunning)
{
	ACinematicTestActor* Running = Spawn();
	ACinematicTestActor* Waiting = Spawn();
	const ACinematicTestActor* Unchecked = Spawn();
	ASSERT_TRUE(Running->LocalStartCinematic(Host, nullptr, false));
	// A check without a start: it ties Waiting to the manager but does not make it the manager's
	// cinematic. Unchecked does not get even that far.
	Waiting->CheckStart(Host, nullptr, false);
	ASSERT_EQ(Waiting->GetCinematicManagerComponent(), Manager);
	EXPECT_TRUE(Running->IsCinematicRunning());
	EXPECT_FALSE(Waiting->IsCinematicRunning()) << "its manager runs another";
	EXPECT_FALSE(Unchecked->IsCinematicRunning()) << "no manager";
	Manager->HandleCinematicFinished(Running);
	EXPECT_FALSE(Running->IsCinematicRunning());
}

namespace
{
	// A cinematic's glide of one prop: the prop stands at the origin facing along X, with or
	// without a movement component to move it; each glide of the test is one node (UUID 7) that
	// resumes its cinematic's ResumeGlide through output link 3.
	class FCinematicGlideTest : public FCinematicGateTest
	{
	protected:
		virtual void SetUp() override
		{
			FCinematicGateTest::SetUp();
			Cinematic = Spawn();
		}

		AActor* SpawnProp(bool bMovable = true)
		{
			AActor* Prop = World->SpawnActor<AActor>();
			USceneComponent* Root = NewObject<USceneComponent>(Prop, TEXT("Root"));
			Prop->SetRootComponent(Root);
			Root->RegisterComponent();
			// Without the movement component the prop has nothing that a glide could move it with,
			// which one of the cases needs.
			if (bMovable)
			{
				UMovementComponent* Movement = NewObject<UMovementComponent>(Prop, TEXT("Movement"));
				Movement->RegisterComponent();
				Movement->SetUpdatedComponent(Root);
			}
			return Prop;
		}

		// The target yaw is 90 in every glide. All calls share one callback target and one UUID,
		// so a second call meets the action of the first while that still runs.
		void Glide(AActor* Prop, uint8 ActionType, float X = 200.f, float Duration = 2.f, EMathEaseFunction Ease = EMathEaseFunction::Linear)
		{
			Cinematic->InterpolateToLocationAndRotation(Prop, FVector(X, 0.f, 0.f), FRotator(0.f, 90.f, 0.f), Duration, static_cast<uint8>(Ease), ActionType,
				FLatentActionInfo(3, 7, TEXT("ResumeGlide"), Cinematic));
		}

		// Counts the latent actions registered for the cinematic, not for the prop, because the
		// cinematic is the callback target.
		int32 Actions() const { return World->GetLatentActionManager().GetNumActionsForObject(Cinematic); }

		ACinematicTestActor* Cinematic = nullptr;
	};

	// Frames of 1/64 s add up without rounding.
	constexpr float GlideFrame = 1.f / 64.f;
}

TEST_F(FCinematicGlideTest, AGlideEasesToItsMarkAndResumesOnceWhenItsTimeHasRun)
{
	struct FCase
	{
		const TCHAR* Name;
		EMathEaseFunction Ease;
		float Duration;
		// After a quarter of the way's time (or one frame without time).
		float QuarterX;
		// A glide of 1 s takes 64 frames of 1/64 s. One with zero or negative time takes a single
		// frame.
		int32 FramesToFinish;
	};
	const FCase Cases[] = {
		{TEXT("linear"), EMathEaseFunction::Linear, 1.f, 50.f, 64},
		{TEXT("ease in"), EMathEaseFunction::EaseIn, 1.f, 12.5f, 64},
		{TEXT("ease out"), EMathEaseFunction::EaseOut, 1.f, 87.5f, 64},
		{TEXT("ease in and out"), EMathEaseFunction::EaseInOut, 1.f, 25.f, 64},
		{TEXT("no time: at the mark on the first update"), EMathEaseFunction::EaseIn, 0.f, 200.f, 1},
		{TEXT("less than no time"), EMathEaseFunction::Linear, -1.f, 200.f, 1},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		Cinematic->Resumed.Reset();
		AActor* Prop = SpawnProp();
		Glide(Prop, 0, 200.f, Case.Duration, Case.Ease);
		// The same request again in the same frame must not add a second action, or the cinematic
		// would resume twice.
		Glide(Prop, 0, 200.f, Case.Duration, Case.Ease);
		EXPECT_EQ(Actions(), 1) << "one glide a node";
		// 64 / 4 gives 16 frames. For a glide of one frame the division gives 0, and Max raises it
		// to 1 so that the glide is updated at all.
		const int32 QuarterFrames = FMath::Max(1, Case.FramesToFinish / 4);
		Step(QuarterFrames, GlideFrame);
		EXPECT_NEAR(Prop->GetActorLocation().X, Case.QuarterX, 0.01f);
		// For 64 frames the rest is 48, stepped as 47 and then 1 to see the resume come in exactly
		// the last frame. A glide without time has no rest and is already done.
		if (const int32 Rest = Case.FramesToFinish - QuarterFrames; Rest > 0)
		{
			Step(Rest - 1, GlideFrame);
			EXPECT_TRUE(Cinematic->Resumed.IsEmpty()) << "a frame before its time";
			Step(1, GlideFrame);
		}
		EXPECT_TRUE(Prop->GetActorLocation().Equals(FVector(200.f, 0.f, 0.f), 0.01f)) << TCHAR_TO_UTF8(*Prop->GetActorLocation().ToString());
		EXPECT_NEAR(Prop->GetActorRotation().Yaw, 90.f, 0.01f);
		EXPECT_EQ(Cinematic->Resumed, TArray<int32>({3}));
		// Two more frames would show a second resume or an action left behind.
		Step(2, GlideFrame);
		EXPECT_EQ(Cinematic->Resumed.Num(), 1) << "once";
		EXPECT_EQ(Actions(), 0);
	}
}

// A glide of 200 units over 2 s, then a second request of the same node part way.
TEST_F(FCinematicGlideTest, ARunningGlideRestartsStopsOrGoesBackAsAsked)
{
	struct FCheck
	{
		// Counted from the previous check, not from the request.
		int32 Frames;
		float X;
	};
	struct FCase
	{
		const TCHAR* Name;
		float Delta;
		// Before the request the prop moves 100 units a second: 64 frames of 1/64 s bring it to X
		// 100, and 4 frames of 0.1 s to X 40.
		int32 FramesBefore;
		// Stop first, in the same frame as the request.
		bool bStopFirst;
		// As the cases use it: 0 moves, 1 stops, 2 returns to the start, and 7 leaves the running
		// glide as it is.
		uint8 ActionType;
		float X;
		float Duration;
		// After the request, in order; the glide resumes right at the last one.
		TArray<FCheck> Checks;
	};
	// The restart goes from 100 to 300 in 1 s, so it is at 200 after 32 frames. The return goes
	// from 40 to 0 in 0.4 s, so it is at 20 after two frames. Where 999 and 9 are passed, the
	// expected positions show that they have no effect.
	const FCase Cases[] = {
		{TEXT("a move restarts from where the prop stands"), GlideFrame, 64, false, 0, 300.f, 1.f, {{32, 200.f}, {32, 300.f}}},
		{TEXT("a stop earlier in the frame still ends it where it is"), GlideFrame, 64, true, 0, 300.f, 1.f, {{1, 100.f}}},
		{TEXT("a stop alone ends it where it is"), GlideFrame, 64, false, 1, 0.f, 0.f, {{1, 100.f}}},
		{TEXT("a return after 0.4 s of 2 s takes 0.4 s to the start"), 0.1f, 4, false, 2, 999.f, 9.f, {{2, 20.f}, {2, 0.f}}},
		{TEXT("another request does nothing"), GlideFrame, 64, false, 7, 999.f, 9.f, {{64, 200.f}}},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		Cinematic->Resumed.Reset();
		AActor* Prop = SpawnProp();
		Glide(Prop, 0);
		Step(Case.FramesBefore, Case.Delta);
		if (Case.bStopFirst)
		{
			// Sent without a step in between, so the stop is still pending when the next request
			// arrives, and that request must not revive the glide.
			Glide(Prop, 1);
		}
		Glide(Prop, Case.ActionType, Case.X, Case.Duration);
		for (int32 Check = 0; Check < Case.Checks.Num(); ++Check)
		{
			const bool bLast = Check == Case.Checks.Num() - 1;
			// The last check holds back one frame, so that the cinematic can be seen not yet
			// resumed just before the end.
			Step(Case.Checks[Check].Frames - (bLast ? 1 : 0), Case.Delta);
			// A last check of one frame has stepped nothing after the request yet, so there is no
			// frame before its time to look at.
			if (bLast && Case.Checks[Check].Frames > 1)
			{
				EXPECT_TRUE(Cinematic->Resumed.IsEmpty()) << "a frame before its time";
			}
			if (bLast)
			{
				Step(1, Case.Delta);
			}
			EXPECT_NEAR(Prop->GetActorLocation().X, Case.Checks[Check].X, 0.01f) << "check " << Check;
		}
		// Up to three requests were made for the node, yet it resumes once.
		EXPECT_EQ(Cinematic->Resumed, TArray<int32>({3}));
		EXPECT_EQ(Actions(), 0);
	}
}

TEST_F(FCinematicGlideTest, WhatCannotGlideMakesNoGlideAndNeverResumes)
{
	struct FCase
	{
		const TCHAR* Name;
		bool bProp;
		bool bDying;
		uint8 ActionType;
	};
	// The stop and the return use a sound prop, so the missing glide is what they fail on.
	const FCase Cases[] = {
		{TEXT("no prop"), false, false, 0},
		{TEXT("a prop being destroyed"), true, true, 0},
		{TEXT("a stop without a glide"), true, false, 1},
		{TEXT("a return without a glide"), true, false, 2},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		AActor* Prop = Case.bProp ? SpawnProp() : nullptr;
		if (Case.bDying)
		{
			Prop->Destroy();
		}
		Glide(Prop, Case.ActionType);
		EXPECT_EQ(Actions(), 0);
		// The default glide lasts 2 s, which is 128 frames, so 200 frames would also reveal a
		// resume that comes late.
		Step(200, GlideFrame);
		EXPECT_TRUE(Cinematic->Resumed.IsEmpty());
	}

	// Nothing to move it with: the prop stays, and the glide still resumes when its time ran.
	AActor* Fixed = SpawnProp(false);
	Glide(Fixed, 0, 200.f, 1.f);
	// A glide of 1 s ends on frame 64. Splitting it as 63 and 1 shows that the time runs in full
	// even though the prop never moves.
	Step(63, GlideFrame);
	EXPECT_TRUE(Cinematic->Resumed.IsEmpty());
	Step(1, GlideFrame);
	EXPECT_EQ(Cinematic->Resumed, TArray<int32>({3}));
	EXPECT_TRUE(Fixed->GetActorLocation().IsZero());
}
