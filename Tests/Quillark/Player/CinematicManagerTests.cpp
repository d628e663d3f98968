// A player's cinematic manager: the state machine with its fades, cinematic mode, skips, the
// end of a cinematic and one that goes away while it runs.
#include "CinematicTestTypes.h"
#include "PlayerTestTypes.h"
#include "PlayerWorldTest.h"

#include "Game/Player/BasePlayerCharacter.h"
#include "Game/Player/CorvainPlayerController.h"
#include "AkAudioEvent.h"
#include "AkComponent.h"
#include "Components/SceneComponent.h"
#include "Engine/World.h"
#include "Game/Weapons/PlayerGun.h"
#include "ActorControllerComponent.h"
#include "ZRNScreenManager.h"
#include "GameFramework/WorldSettings.h"
#include "TimeDilationManagerComponent.h"

namespace
{
	// Gives each test the host's cinematic manager, a listener that notes the manager's events,
	// and a log of what the features were told. The manager advances on its tick, so tests
	// alternate calls with Step.
	class FCinematicManagerTest : public FPlayerWorldTest
	{
	protected:
		void SetUp() override
		{
			FPlayerWorldTest::SetUp();
			Controller = Cast<ACorvainPlayerController>(Host);
			ASSERT_NE(Controller, nullptr);
			Manager = Controller->CinematicManagerComponent;
			ASSERT_NE(Manager, nullptr);
			Listener = NewObject<UCinematicManagerListener>();
			// The fixture's plain pointer does not keep the object alive for the garbage
			// collector; rooting it does, until TearDown takes it out again.
			Listener->AddToRoot();
			Listener->Listen(Manager);
		}

		void TearDown() override
		{
			Listener->RemoveFromRoot();
			FPlayerWorldTest::TearDown();
		}

		// A cinematic with no fades at all and two features (stop priorities 5 and 1).
		ACinematicActor* Spawn()
		{
			ACinematicActor* Cinematic = World->SpawnActor<ACinematicActor>();
			// A negative duration means there is no such fade and its state is passed over. A
			// duration of 0 still enters the fade state, which then takes no time. Many cases
			// below turn on this difference.
			Cinematic->FadeSkipOutDuration = -1.f;
			Cinematic->FadeSkipInDuration = -1.f;
			// The feature that stops last is added first, so the order of set-up and the order of
			// stopping differ and the log can tell them apart.
			for (const int32 Priority : {5, 1})
			{
				UCinematicStepFeature* Feature = NewObject<UCinematicStepFeature>(Cinematic, *FString::Printf(TEXT("Feature%d"), Priority));
				Feature->StopPriority = Priority;
				// Cinematics spawned in one test share this log, so a test that compares it as a
				// whole has to clear it between cases.
				Feature->Log = &Steps;
				Feature->RegisterComponent();
				Feature->Activate();
			}
			return Cinematic;
		}

		// The states the manager went through, one entry per change, with the frame it was seen in.
		void Trace(int32 Frames, TFunctionRef<void(int32 Frame)> Act = [](int32) {})
		{
			for (int32 Frame = 0; Frame < Frames; ++Frame)
			{
				// Act comes before the step and the state is noted after it under the next number,
				// so what is done at frame 10 shows at 11.
				Act(Frame);
				Step();
				Note(Frame + 1);
			}
		}
		void Note(int32 Frame)
		{
			const FString State = ECinematicManagerState::ToString(Manager->GetState());
			// The space before the name makes the whole state name match, not just the tail of a
			// longer one. A state entered and left within one frame is not seen.
			if (States.IsEmpty() || !States.Last().EndsWith(FString(TEXT(" ")) + State))
			{
				States.Add(FString::Printf(TEXT("%d %s"), Frame, *State));
			}
		}

		// 1 is fully dark and 0 is clear.
		float FadeAlpha() const { return UZRNScreenManager::TryGetInstance(World)->GetFadeAlpha(); }

		ACorvainPlayerController* Controller = nullptr;
		UCinematicManagerComponent* Manager = nullptr;
		UCinematicManagerListener* Listener = nullptr;
		TArray<FString> Steps;
		TArray<FString> States;
	};
}

// Without fades the start enters Setup at once, Running on the next tick, and an end reaches
// Finished in one tick; with fades each fade state lasts its time.
TEST_F(FCinematicManagerTest, ACinematicRunsThroughItsStatesWithTheFadesItHas)
{
	struct FCase
	{
		const TCHAR* Name;
		float StartOut, StopOut, StopIn;
		TArray<FString> Expected;
	};
	// The numbers are frames. Each fade of 0.1 s spans seven of them: 0 to 7, 11 to 18 and 18 to
	// 25. Running always begins one frame after Setup.
	const FCase Cases[] = {
		{TEXT("no fades"), -1.f, -1.f, -1.f, {TEXT("0 Setup"), TEXT("1 Running"), TEXT("11 Finished")}},
		{TEXT("every fade 0.1 s"), 0.1f, 0.1f, 0.1f,
			{TEXT("0 StartFadeOut"), TEXT("7 Setup"), TEXT("8 Running"), TEXT("11 StopFadeOut"), TEXT("18 StopFadeIn"), TEXT("25 Finished")}},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// The logs belong to the fixture and would otherwise still hold the previous case's
		// entries.
		States.Reset();
		Steps.Reset();
		Listener->Heard.Reset();
		ACinematicActor* Cinematic = Spawn();
		Cinematic->FadeStartOutDuration = Case.StartOut;
		Cinematic->FadeStopOutDuration = Case.StopOut;
		Cinematic->FadeStopInDuration = Case.StopIn;
		ASSERT_TRUE(Cinematic->StartCinematic(Host, Host->GetPawn()));
		// Notes the state that the start itself set, before any frame has passed.
		Note(0);
		TArray<bool> RanWithinThisFrame;
		Trace(40, [&](int32 Frame) {
			if (Frame == 10)
			{
				Cinematic->EndCinematic();
			}
			// Sampled before the step, so the entry at index 11 shows the manager after 11 steps,
			// which is just when the case without fades has been noted as finished.
			RanWithinThisFrame.Add(Manager->IsCinematicRunningOrEndedWithin(0.f));
		});
		EXPECT_EQ(States, Case.Expected);
		EXPECT_EQ(Listener->Heard, TArray<FString>({TEXT("run"), TEXT("stop"), TEXT("complete")}));
		// Set-up and run follow the order in which the features were added, 5 then 1. Prepare,
		// stop and complete go by priority, lowest first, and each phase reaches both features
		// before the next begins.
		EXPECT_EQ(Steps, TArray<FString>({TEXT("setup Feature5"), TEXT("setup Feature1"), TEXT("run Feature5"), TEXT("run Feature1"), TEXT("prepare Feature1"),
			TEXT("prepare Feature5"), TEXT("stop Feature1"), TEXT("stop Feature5"), TEXT("complete Feature1"), TEXT("complete Feature5")}))
			<< "stopped by stop priority";
		EXPECT_EQ(Manager->CinematicActor, nullptr);
		EXPECT_EQ(Cinematic->GetCompleteCount(), 1);
		EXPECT_FALSE(Controller->IsInEngineCinematicMode());
		// Atoi reads the leading number and stops at the space: "25 Finished" gives 25. The trace
		// of 40 frames leaves room for the look three frames later.
		const int32 FinishFrame = FCString::Atoi(*Case.Expected.Last());
		EXPECT_TRUE(RanWithinThisFrame[FinishFrame]) << "right after it finished";
		EXPECT_FALSE(RanWithinThisFrame[FinishFrame + 3]) << "a few frames later";
	}
}

// Every participant of the world is listed, an actor before its components; only the live ones
// of the manager's world hear the pre-start, in list order, and the others stay listed.
TEST_F(FCinematicManagerTest, ThePreStartListsEveryParticipantAndTellsTheLiveOnesOfItsWorldInOrder)
{
	TArray<FString> Heard;
	auto SpawnProp = [&](const TCHAR* Name) {
		FActorSpawnParameters Params;
		// Fixed names, because the expected log is written with them.
		Params.Name = Name;
		ACinematicPreStartProp* Prop = World->SpawnActor<ACinematicPreStartProp>(Params);
		Prop->Log = &Heard;
		return Prop;
	};
	auto AddPart = [&](AActor* Owner, const TCHAR* Name) {
		UCinematicPreStartPart* Part = NewObject<UCinematicPreStartPart>(Owner, Name);
		Part->Log = &Heard;
		Part->RegisterComponent();
		return Part;
	};
	ACinematicPreStartProp* Prop = SpawnProp(TEXT("Prop"));
	UCinematicPreStartPart* PartA = AddPart(Prop, TEXT("PartA"));
	// A component that takes no part sits between the two that do, so the listing has to pass over
	// it and go on.
	NewObject<USceneComponent>(Prop, TEXT("Plain"))->RegisterComponent();
	UCinematicPreStartPart* PartB = AddPart(Prop, TEXT("PartB"));
	AActor* Holder = World->SpawnActor<AActor>();
	UCinematicPreStartPart* Far = AddPart(Holder, TEXT("Far"));
	// Far's owner stands in the test's world, but Far is tied to this second one, so it is listed
	// and yet not told.
	UWorld* Elsewhere = UWorld::CreateWorld(EWorldType::Game, false, TEXT("Elsewhere"));
	Far->Elsewhere = Elsewhere;
	ACinematicPreStartProp* Doomed = SpawnProp(TEXT("Doomed"));
	// Prop is told first and Doomed comes last in the list, so Doomed is already being destroyed
	// when its turn comes. The manager has to check each object as it reaches it, not once at the
	// start.
	Prop->Victim = Doomed;

	ASSERT_TRUE(Spawn()->StartCinematic(Host, Host->GetPawn()));
	TArray<UObject*> Listed;
	// Other objects of the world may be listed too. Keeping just the test's own leaves their
	// relative order intact.
	for (UObject* Object : Manager->CinematicObjects)
	{
		if (Object == Prop || Object == PartA || Object == PartB || Object == Far || Object == Doomed)
		{
			Listed.Add(Object);
		}
	}
	EXPECT_EQ(Listed, TArray<UObject*>({Prop, PartA, PartB, Far, Doomed})) << "the actor, then its components; the skipped stay listed";
	EXPECT_EQ(Heard, TArray<FString>({TEXT("prestart Prop"), TEXT("prestart PartA"), TEXT("prestart PartB")})) << "not another world's, not one being destroyed";
	EXPECT_TRUE(Manager->IsCinematicModeActive()) << "cinematic mode after the pre-start";

	// The link is cut before the world is destroyed, so that Far is not left pointing at it.
	Far->Elsewhere = nullptr;
	Elsewhere->DestroyWorld(false);
}

// Without a prepare the start enters its state at once: Setup for a negative fade, StartFadeOut
// for 0 or more. After a prepare it stays in Idle and queues Setup, whatever the start fade is.
TEST_F(FCinematicManagerTest, ABegunCinematicEntersItsFirstStateByItsStartFadeOrQueuesSetupAfterAPrepare)
{
	struct FCase
	{
		const TCHAR* Name;
		bool bPrepared;
		float FadeStartOutDuration;
		int32 State;
		// 0 means that no state is waiting for the next tick.
		int32 PendingState;
	};
	const FCase Cases[] = {
		{TEXT("no start fade"), false, -1.f, ECinematicManagerState::Setup, 0},
		{TEXT("a start fade of 0.5 s"), false, 0.5f, ECinematicManagerState::StartFadeOut, 0},
		{TEXT("a start fade of no time"), false, 0.f, ECinematicManagerState::StartFadeOut, 0},
		{TEXT("prepared, no start fade"), true, -1.f, ECinematicManagerState::Idle, ECinematicManagerState::Setup},
		{TEXT("prepared, a start fade"), true, 0.5f, ECinematicManagerState::Idle, ECinematicManagerState::Setup},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		if (Case.bPrepared)
		{
			ASSERT_TRUE(Manager->PrepareCinematic(0.f));
		}
		ACinematicActor* Cinematic = Spawn();
		Cinematic->FadeStartOutDuration = Case.FadeStartOutDuration;
		ASSERT_TRUE(Cinematic->StartCinematic(Host, Host->GetPawn()));
		EXPECT_EQ(Manager->GetState(), Case.State);
		EXPECT_EQ(Manager->GetPendingState(), Case.PendingState);
		// The tick is off while the manager is unused, so the start has to switch it on or the
		// state would not move.
		EXPECT_TRUE(Manager->IsComponentTickEnabled());
		// Finishes directly, without waiting for ticks or fades, which frees the manager for the
		// next case.
		Manager->HandleCinematicFinished(Cinematic);
	}
}

TEST_F(FCinematicManagerTest, APreparedScreenStaysDarkAndTheCinematicSkipsItsOwnFadeOut)
{
	EXPECT_TRUE(Manager->PrepareCinematic(1.5f));
	EXPECT_EQ(Manager->GetState(), ECinematicManagerState::Preparing);
	EXPECT_FLOAT_EQ(Manager->GetFadeTimer(), 1.5f);
	// A hundred frames outlast the fade of 1.5 s.
	Step(100);
	EXPECT_FLOAT_EQ(FadeAlpha(), 1.f) << "black after the prepare";
	ACinematicActor* Cinematic = Spawn();
	// A fade that would normally be used, set here so that its absence after the prepare means
	// something.
	Cinematic->FadeStartOutDuration = 0.5f;
	ASSERT_TRUE(Cinematic->StartCinematic(Host, Host->GetPawn()));
	EXPECT_EQ(Manager->GetState(), ECinematicManagerState::Idle);
	EXPECT_EQ(Manager->GetPendingState(), ECinematicManagerState::Setup);
	// The start only queued Setup; this tick carries it out.
	Step();
	EXPECT_EQ(Manager->GetState(), ECinematicManagerState::Setup) << "no fade-out of its own";
	EXPECT_FALSE(Manager->PrepareCinematic(1.f)) << "refused while a cinematic runs";

	Manager->HandleCinematicFinished(Cinematic);
	// The manager is free again, so the prepare is accepted, and -3 is raised to 0.
	EXPECT_TRUE(Manager->PrepareCinematic(-3.f));
	EXPECT_FLOAT_EQ(Manager->GetFadeTimer(), 0.f) << "a negative prepare fades over 0 s";
}

// After a skip the end fades in over the skip fade-in when the stop fade-in is off.
TEST_F(FCinematicManagerTest, ASkippedCinematicFadesInOverTheSkipFadeIn)
{
	ACinematicActor* Cinematic = Spawn();
	Cinematic->FadeSkipOutDuration = 0.1f;
	Cinematic->FadeSkipInDuration = 0.5f;
	Cinematic->SkipGate = TEXT("Gate");
	ASSERT_TRUE(Cinematic->StartCinematic(Host, Host->GetPawn()));
	Step();
	// An accepted skip is a request: it returns true now, and the state changes in the next step.
	ASSERT_TRUE(Manager->SkipCinematic(false));
	Step();
	EXPECT_EQ(Manager->GetState(), ECinematicManagerState::SkipFadeOut);
	EXPECT_FALSE(Manager->SkipCinematic(false)) << "one skip at a time";
	// Eight frames outlast the skip fade-out of 0.1 s. The manager then holds in the dark until
	// the skip is processed.
	Step(8);
	EXPECT_EQ(Manager->GetState(), ECinematicManagerState::SkipHold);
	// Lets the held skip go on. The features hear of it together with the gate's name, and the
	// gate is cleared so that it serves one skip.
	Cinematic->ProcessSkipCinematic();
	Step();
	EXPECT_EQ(Manager->GetState(), ECinematicManagerState::Skipping);
	EXPECT_TRUE(Cinematic->WasCinematicSkipped());
	EXPECT_TRUE(Steps.Contains(TEXT("skip Gate Feature5")));
	EXPECT_TRUE(Cinematic->SkipGate.IsNone()) << "the gate is taken";
	Cinematic->EndCinematic();
	Step();
	EXPECT_EQ(Manager->GetState(), ECinematicManagerState::StopFadeIn);
	// The stop fade-in is off, so the timer starts from the skip fade-in. It still reads the full
	// 0.5 because no time has been taken off in the tick that entered the state.
	EXPECT_NEAR(Manager->GetFadeTimer(), 0.5f, 1e-4f);
	// No "complete" yet: that follows once the fade-in is over.
	EXPECT_EQ(Listener->Heard, TArray<FString>({TEXT("run"), TEXT("skip"), TEXT("stop")}));
}

TEST_F(FCinematicManagerTest, SkipsAreRefusedUnlessSkippableOrForcedAndGoByTheSkipFadeOut)
{
	struct FCase
	{
		const TCHAR* Name;
		bool bSkippable;
		bool bFeatureAllows;
		bool bForce;
		float SkipOut;
		int32 Pending;
	};
	// A permitted skip queues SkipHold when the fade-out is negative and SkipFadeOut when it is 0.
	// Forcing overrides the cinematic's own flag.
	const FCase Cases[] = {
		{TEXT("skippable, no fade-out"), true, true, false, -1.f, ECinematicManagerState::SkipHold},
		{TEXT("skippable, fade-out of 0"), true, true, false, 0.f, ECinematicManagerState::SkipFadeOut},
		{TEXT("not skippable"), false, true, false, 0.f, 0},
		{TEXT("a feature forbids it"), true, false, false, 0.f, 0},
		{TEXT("not skippable but forced"), false, true, true, 0.f, ECinematicManagerState::SkipFadeOut},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		ACinematicActor* Cinematic = Spawn();
		Cinematic->bCinematicSkippable = Case.bSkippable;
		Cinematic->FadeSkipOutDuration = Case.SkipOut;
		ASSERT_TRUE(Cinematic->StartCinematic(Host, Host->GetPawn()));
		// One feature out of two is enough to forbid the skip. The features are looked up after
		// the start and changed before the skip is asked for.
		Cast<UCinematicStepFeature>(Cinematic->GetFeatureComponents()[0])->bSkippable = Case.bFeatureAllows;
		Step();
		// The result and the queued state have to agree: a refused skip leaves nothing pending.
		EXPECT_EQ(Manager->SkipCinematic(Case.bForce), Case.Pending != 0);
		EXPECT_EQ(Manager->GetPendingState(), Case.Pending);
		Manager->HandleCinematicFinished(Cinematic);
	}
}

TEST_F(FCinematicManagerTest, TheStartFadeInWaitsWhileLockedAndUnlockingFadesInAtOnce)
{
	ACinematicActor* Cinematic = Spawn();
	// Fades of 0 darken and clear the screen without taking time, so a dark screen later on can
	// only come from the lock.
	Cinematic->FadeStartOutDuration = 0.f;
	Cinematic->FadeStartInDuration = 0.f;
	ASSERT_TRUE(Cinematic->StartCinematic(Host, Host->GetPawn()));
	// The lock has to be set before the steps that lead to Running, where the fade-in would
	// otherwise take place.
	Cinematic->LockStartFadeIn();
	Step(3);
	ASSERT_EQ(Manager->GetState(), ECinematicManagerState::Running);
	EXPECT_FLOAT_EQ(FadeAlpha(), 1.f) << "held dark";
	Cinematic->UnlockStartFadeIn();
	Step();
	EXPECT_FLOAT_EQ(FadeAlpha(), 0.f);
	EXPECT_FALSE(Manager->IsStartFadeInLocked());
}

// The cinematic going away while it runs ends the manager's cinematic on the next tick, and the
// player is not left in its cinematic mode.
TEST_F(FCinematicManagerTest, ACinematicDestroyedWhileRunningFinishesOnTheNextTick)
{
	ACinematicActor* Cinematic = Spawn();
	// Gives the cinematic an effect on the player's input, so the test can see it undone as well.
	Cinematic->bDisableMovementInput = true;
	ASSERT_TRUE(Cinematic->StartCinematic(Host, Host->GetPawn()));
	Step();
	ASSERT_TRUE(Controller->IsInEngineCinematicMode());
	EXPECT_TRUE(Host->IsMoveInputIgnored());
	// Nobody calls EndCinematic here. The manager has to notice the loss on its own tick, and its
	// listeners still hear the same events as after a normal end.
	Cinematic->Destroy();
	Step();
	EXPECT_EQ(Manager->GetState(), ECinematicManagerState::Finished);
	EXPECT_EQ(Manager->CinematicActor, nullptr);
	EXPECT_TRUE(Manager->CinematicObjects.IsEmpty());
	EXPECT_EQ(Listener->Heard, TArray<FString>({TEXT("run"), TEXT("stop"), TEXT("complete")}));
	EXPECT_FALSE(Controller->IsInEngineCinematicMode());
	EXPECT_FALSE(Host->IsMoveInputIgnored());
	// With nothing left to run, the manager stops ticking.
	EXPECT_FALSE(Manager->IsComponentTickEnabled());
}

// A slow-down in force when a cinematic starts does not slow the cinematic; however the
// cinematic ends, even by going away, the slow-down is back.
TEST_F(FCinematicManagerTest, TheWorldRunsAtNormalSpeedWhileACinematicRuns)
{
	UTimeDilationManagerComponent* TimeDilation = UTimeDilationManagerComponent::TryGetInstance(World);
	ASSERT_NE(TimeDilation, nullptr);
	FTransientTimeDilation SlowDown;
	SlowDown.Track = FTransientTimeDilation::WorldTrackName;
	SlowDown.Dilation = 0.5f;
	// Long enough to outlast all three cases, so a return to 0.5 means the slow-down was suspended
	// and not pushed anew.
	SlowDown.HoldTime = 100.f;
	TimeDilation->PushTimeDilation(SlowDown);
	// Reads the speed the engine really uses, not what the time dilation component reports.
	const auto WorldSpeed = [this] { return World->GetWorldSettings()->TimeDilation; };
	ASSERT_FLOAT_EQ(WorldSpeed(), 0.5f);
	struct FCase
	{
		const TCHAR* Name;
		TFunction<void(ACinematicActor&)> End;
	};
	const FCase Cases[] = {
		{TEXT("ended"), [](ACinematicActor& Cinematic) { Cinematic.EndCinematic(); }},
		{TEXT("completed at once"), [](ACinematicActor& Cinematic) { Cinematic.ImmediatelyCompleteCinematic(); }},
		{TEXT("destroyed while running"), [](ACinematicActor& Cinematic) { Cinematic.Destroy(); }},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		ACinematicActor* Cinematic = Spawn();
		ASSERT_TRUE(Cinematic->StartCinematic(Host, Host->GetPawn()));
		// One step carries out Setup and the next gets to Running.
		Step(2);
		ASSERT_EQ(Manager->GetState(), ECinematicManagerState::Running);
		EXPECT_FLOAT_EQ(WorldSpeed(), 1.f);
		Case.End(*Cinematic);
		// One step is enough for all three ends, because these cinematics have no stop fades.
		Step();
		EXPECT_EQ(Manager->GetState(), ECinematicManagerState::Finished);
		EXPECT_FALSE(TimeDilation->IsTimeDilationDisabled());
		EXPECT_FLOAT_EQ(WorldSpeed(), 0.5f);
	}
}

// The cinematic asks to hide the player and turn off its collision, but both requests depend on
// cinematic mode, which is off. The manager still runs it.
TEST_F(FCinematicManagerTest, WithoutCinematicModeTheHudAndPlayerFlagsDoNothing)
{
	ACinematicActor* Cinematic = Spawn();
	Cinematic->bCinematicMode = false;
	Cinematic->bHidePlayer = true;
	Cinematic->bDisablePlayerCollision = true;
	APlayerCharacter* Player = HostCharacter();
	ASSERT_TRUE(Cinematic->StartCinematic(Host, Player));
	Step(2);
	EXPECT_FALSE(Controller->IsInEngineCinematicMode());
	EXPECT_FALSE(Player->IsInCinematicMode());
	EXPECT_FALSE(Player->IsHidden());
	EXPECT_FALSE(Manager->IsCinematicModeActive());
}

namespace
{
	// Counts the posts of one event over the whole life of the sound component, so results from
	// successive cases add up.
	int32 CountPosts(const UAkComponent* Sounds, const TCHAR* Event)
	{
		int32 Count = 0;
		for (int32 Index = 0; Index < Sounds->GetCalls().Num(); ++Index)
		{
			const FAkComponentCall& Call = Sounds->GetCalls()[Index];
			Count += Call.Kind == EAkComponentCallKind::PostEvent && Call.Name == Event ? 1 : 0;
		}
		return Count;
	}
}

// The character's part in a cinematic: the selected gun hidden while one that hides it runs in
// cinematic mode, shown at its stop; the wake-up sound once, at the end of its first cinematic.
TEST_F(FCinematicManagerTest, ThePlayerHidesItsGunWhileACinematicRunsAndWakesUpOnce)
{
	APlayerTestCharacter* Player = HostCharacter();
	Player->CollectWeaponClass(APlayerTestGun::StaticClass(), true);
	const APlayerGun* Gun = Player->GetSelectedGun();
	ASSERT_NE(Gun, nullptr);
	// Has the name that CountPosts looks for below.
	Player->WakeUpCinematicEndedEvent = NewObject<UAkAudioEvent>(Player, TEXT("Play_WakeUp"));
	struct FCase
	{
		const TCHAR* Name;
		bool bCinematicMode;
		bool bHidesWeapon;
		bool bHiddenWhileRunning;
		int32 WakeUpsAfter;
	};
	// The cases share one player and their order matters: the first ends the player's first
	// cinematic and plays the wake-up sound, and the count then stays at 1 through the other
	// three.
	const FCase Cases[] = {
		{TEXT("hides the weapon"), true, true, true, 1},
		{TEXT("a second one: no second wake-up"), true, true, true, 1},
		{TEXT("keeps the weapon"), true, false, false, 1},
		{TEXT("not in cinematic mode: weapons left alone"), false, true, false, 1},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		ACinematicActor* Cinematic = Spawn();
		Cinematic->bCinematicMode = Case.bCinematicMode;
		Cinematic->bHidePlayerWeapon = Case.bHidesWeapon;
		ASSERT_TRUE(Cinematic->StartCinematic(Host, Player));
		Step(2);
		ASSERT_EQ(Manager->GetState(), ECinematicManagerState::Running);
		EXPECT_EQ(!Gun->ActorControllerComponent->IsVisible(), Case.bHiddenWhileRunning);
		Cinematic->EndCinematic();
		Step();
		// Holds in all cases: a hidden gun is shown again, and one left alone was never hidden.
		EXPECT_TRUE(Gun->ActorControllerComponent->IsVisible());
		EXPECT_EQ(CountPosts(Player->Sounds, TEXT("Play_WakeUp")), Case.WakeUpsAfter);
	}
}

// The actor's own skip request needs no skippable flag and goes by its skip fade-out; it keeps
// the manager it found even when that manager plays another cinematic.
TEST_F(FCinematicManagerTest, TheActorsSkipRequestGoesByItsFadeAndOnlyForTheManagersOwnCinematic)
{
	struct FCase
	{
		const TCHAR* Name;
		float SkipOut;
		bool bAnotherPlays;
		bool bAlreadySkipping;
		int32 Pending;
	};
	const FCase Cases[] = {
		{TEXT("no skip fade-out"), -1.f, false, false, ECinematicManagerState::SkipHold},
		{TEXT("a skip fade-out of 0"), 0.f, false, false, ECinematicManagerState::SkipFadeOut},
		{TEXT("the manager plays another cinematic"), 0.f, true, false, 0},
		{TEXT("a skip under way"), 0.1f, false, true, ECinematicManagerState::SkipFadeOut},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		ACinematicActor* Cinematic = Spawn();
		// Not skippable in any case, so the accepted requests show that the actor's own request
		// passes over the flag.
		Cinematic->bCinematicSkippable = false;
		Cinematic->FadeSkipOutDuration = Case.SkipOut;
		// In the third case this cinematic is never started; the manager plays another one, and
		// the request must not skip that.
		ACinematicActor* Running = Case.bAnotherPlays ? Spawn() : Cinematic;
		ASSERT_TRUE(Running->StartCinematic(Host, Host->GetPawn()));
		Step();
		if (Case.bAlreadySkipping)
		{
			// The step uses up the first request and enters the fade-out, which at 0.1 s is still
			// going. The second request is then refused and leaves nothing pending.
			ASSERT_TRUE(Cinematic->SkipCinematic(Host));
			Step();
		}
		EXPECT_EQ(Cinematic->SkipCinematic(Host), Case.Pending != 0 && !Case.bAlreadySkipping);
		EXPECT_EQ(Manager->GetPendingState(), Case.bAlreadySkipping ? 0 : Case.Pending);
		EXPECT_EQ(Cinematic->GetCinematicManagerComponent(), Manager) << "kept even when refused";
		Manager->HandleCinematicFinished(Running);
	}
	EXPECT_FALSE(Spawn()->SkipCinematic(nullptr));
	// Forcing overrides a refusal, but there has to be a cinematic to skip.
	EXPECT_FALSE(Manager->SkipCinematic(true)) << "nothing to skip";
	EXPECT_EQ(Manager->GetPendingState(), 0);
}

// The state an end asks for depends on whether the cinematic was skipped (and not continued)
// and on its fades; an end during the skip fade-out asks for nothing, but every end hands the
// player's movement back to the host.
TEST_F(FCinematicManagerTest, AnEndChoosesItsStateByTheSkipAndTheFades)
{
	// How far the cinematic gets before its end: no skip, a skip still fading out, a processed
	// skip, or a processed skip that was then continued.
	enum class EReach { Running, SkipFadeOut, Skipped, Continued };
	struct FCase
	{
		const TCHAR* Name;
		EReach Reach;
		bool bStopFadeIn;
		float StopOut, StopIn, SkipIn;
		int32 Pending;
	};
	// A running cinematic prefers its stop fade-out, then its stop fade-in, then finishes. A
	// skipped one passes over the stop fade-out, even at 0, and may use the skip fade-in instead.
	// Turning the stop fade-in off rules out both fade-ins: with StopIn 0 and SkipIn 0.5 the
	// skipped case goes to Finished.
	const FCase Cases[] = {
		{TEXT("running, a stop fade-out"), EReach::Running, true, 0.f, -1.f, -1.f, ECinematicManagerState::StopFadeOut},
		{TEXT("running, a stop fade-in only"), EReach::Running, true, -1.f, 0.f, -1.f, ECinematicManagerState::StopFadeIn},
		{TEXT("running, the stop fade-in turned off"), EReach::Running, false, -1.f, 0.f, 0.5f, ECinematicManagerState::Finished},
		{TEXT("skipped, the skip fade-in stands in"), EReach::Skipped, true, 0.f, -1.f, 0.5f, ECinematicManagerState::StopFadeIn},
		{TEXT("skipped, no fade-in at all"), EReach::Skipped, true, 0.f, -1.f, -1.f, ECinematicManagerState::Finished},
		{TEXT("skipped, the stop fade-in turned off"), EReach::Skipped, false, 0.f, 0.f, 0.5f, ECinematicManagerState::Finished},
		{TEXT("continued after a skip: as if never skipped"), EReach::Continued, true, 0.f, -1.f, 0.5f, ECinematicManagerState::StopFadeOut},
		{TEXT("during the skip fade-out"), EReach::SkipFadeOut, true, 0.f, 0.f, 0.5f, 0},
	};
	ABasePlayerCharacter* Pawn = Cast<ABasePlayerCharacter>(Host->GetPawn());
	ASSERT_NE(Pawn, nullptr);
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		ACinematicActor* Cinematic = Spawn();
		// One second keeps the skip fade-out going through the two steps below. The other cases
		// have no fade-out and go straight to the hold.
		Cinematic->FadeSkipOutDuration = Case.Reach == EReach::SkipFadeOut ? 1.f : -1.f;
		ASSERT_TRUE(Cinematic->StartCinematic(Host, Pawn));
		Step(2);
		ASSERT_TRUE(Pawn->IsPlayerMovementFlagged()) << "the set-up gave the client the movement";
		if (Case.Reach != EReach::Running)
		{
			ASSERT_TRUE(Cinematic->SkipCinematic(Host));
			Step(2);
		}
		if (Case.Reach != EReach::Running && Case.Reach != EReach::SkipFadeOut)
		{
			Cinematic->ProcessSkipCinematic();
			Step();
		}
		if (Case.Reach == EReach::Continued)
		{
			Cinematic->ContinueCinematic();
			EXPECT_FALSE(Cinematic->WasCinematicSkipped());
		}
		// A skip counts once it has been processed, so it is not yet true during the fade-out, and
		// continuing takes it back.
		EXPECT_EQ(Manager->WasCinematicSkipped(), Case.Reach == EReach::Skipped);
		// Set just before the end, which shows that the choice uses the values of that moment and
		// not those at the start.
		Cinematic->bStopFadeInEnabled = Case.bStopFadeIn;
		Cinematic->FadeStopOutDuration = Case.StopOut;
		Cinematic->FadeStopInDuration = Case.StopIn;
		Cinematic->FadeSkipInDuration = Case.SkipIn;
		Cinematic->EndCinematic();
		EXPECT_EQ(Manager->GetPendingState(), Case.Pending);
		// Checked in all cases, including the one in which the end queues no state.
		EXPECT_FALSE(Pawn->IsPlayerMovementFlagged());
		Manager->HandleCinematicFinished(Cinematic);
	}
}

// Features stop by stop priority, those of equal priority in the order they had.
TEST_F(FCinematicManagerTest, FeaturesOfEqualStopPriorityKeepTheirOrder)
{
	// Added after the two from Spawn, with the same priority as the first of them, so a sort that
	// does not keep equal entries in order could swap the two.
	ACinematicActor* Cinematic = Spawn();
	UCinematicStepFeature* Late = NewObject<UCinematicStepFeature>(Cinematic, TEXT("Feature5Late"));
	Late->StopPriority = 5;
	Late->Log = &Steps;
	Late->RegisterComponent();
	Late->Activate();
	ASSERT_TRUE(Cinematic->StartCinematic(Host, Host->GetPawn()));
	Step();
	// Drops the set-up and run entries, leaving just what the stop writes.
	Steps.Reset();
	// Called directly, without the manager's states. The prepare calls for all features come
	// before the first stop.
	Cinematic->HandleStopCinematic();
	EXPECT_EQ(Steps, TArray<FString>({TEXT("prepare Feature1"), TEXT("prepare Feature5"), TEXT("prepare Feature5Late"), TEXT("stop Feature1"), TEXT("stop Feature5"),
						 TEXT("stop Feature5Late")}));
	Manager->HandleCinematicFinished(Cinematic);
}

TEST_F(FCinematicManagerTest, AFreshManagerHasNoCinematicAndNoEndTime)
{
	UCinematicManagerComponent* Fresh = NewObject<UCinematicManagerComponent>(Host);
	EXPECT_TRUE(Fresh->PrimaryComponentTick.bCanEverTick);
	// The component can tick but starts with its tick off, to be switched on by a cinematic.
	EXPECT_FALSE(Fresh->PrimaryComponentTick.bStartWithTickEnabled);
	EXPECT_EQ(Fresh->GetState(), ECinematicManagerState::Idle);
	EXPECT_EQ(Fresh->GetPendingState(), 0);
	EXPECT_FLOAT_EQ(Fresh->GetFadeTimer(), -1.f);
	// -1 marks that no cinematic has ended yet.
	EXPECT_FLOAT_EQ(Fresh->GetLastCinematicEndTime(), -1.f);
	EXPECT_FALSE(Fresh->WasCinematicSkipped());
	// The mark must not be read as a time: at a world time of 5, an end at -1 would lie 6 seconds
	// back and so within the 100 asked for.
	EXPECT_FALSE(Fresh->IsCinematicRunningOrEndedWithin(100.f)) << "nothing ever ended";
}
