/*
 * Checks the order and timing of ticks by stepping a test world a frame at a time and looking at
 * what its actors and components recorded. Each case spawns actors, changes their tick settings,
 * prerequisites or hooks, and then calls Step. Order is checked against the shared log, which is
 * emptied just before the step so that entries from the setup don't count. Timing and number of
 * ticks are read from the deltas and counters that the actors and components keep.
 */
#include "EngineTestWorld.h"

#include "TimerManager.h"

namespace
{
	void SetGroup(ATestTickActor& Actor, ETickingGroup Group)
	{
		Actor.PrimaryActorTick.TickGroup = Group;
	}

	// Builds a whole log to compare with, so a missing, extra or misplaced entry fails the test,
	// not just a wrong one.
	TArray<FString> Expected(std::initializer_list<const TCHAR*> Entries)
	{
		TArray<FString> Result;
		for (const TCHAR* Entry : Entries)
		{
			Result.Add(Entry);
		}
		return Result;
	}
}

class FTickOrderTest : public FEngineWorldTest
{
};

TEST_F(FTickOrderTest, GroupsRunInOrderPrerequisitesFirstThenRegistrationOrder)
{
	ATestTickActor* Late = SpawnTestActor(TEXT("PostPhysics"), [](ATestTickActor& A) { SetGroup(A, TG_PostPhysics); });
	SpawnTestActor(TEXT("Pre1"));
	ATestTickActor* Dependent = SpawnTestActor(TEXT("Pre2"));
	ATestTickActor* Prerequisite = SpawnTestActor(TEXT("Pre3"));
	SpawnTestActor(TEXT("During"), [](ATestTickActor& A) { SetGroup(A, TG_DuringPhysics); });
	// A prerequisite in a later group demotes the dependent to that group.
	ATestTickActor* Demoted = SpawnTestActor(TEXT("Demoted"));
	// Pre2 is registered before Pre3, so without this link it would tick first; the expected log
	// has them swapped.
	Dependent->AddTickPrerequisiteActor(Prerequisite);
	Demoted->AddTickPrerequisiteActor(Late);
	EngineTestLog().Reset();

	Step();

	// Demoted has no group set on it, yet it comes after During and PostPhysics because its
	// prerequisite ticks that late.
	EXPECT_EQ(EngineTestLog(), Expected({TEXT("Pre1.Tick"), TEXT("Pre3.Tick"), TEXT("Pre2.Tick"), TEXT("During.Tick"), TEXT("PostPhysics.Tick"), TEXT("Demoted.Tick")}));
}

TEST_F(FTickOrderTest, ADemotionCarriesDownAChainInAnyRegistrationOrder)
{
	// First depends on Middle, registered after it, which depends on a later group's function:
	// both move to that group, in prerequisite order, behind the group's own function.
	ATestTickActor* First = SpawnTestActor(TEXT("First"));
	SpawnTestActor(TEXT("Pre"));
	ATestTickActor* Middle = SpawnTestActor(TEXT("Middle"));
	ATestTickActor* Post = SpawnTestActor(TEXT("Post"), [](ATestTickActor& A) { SetGroup(A, TG_PostPhysics); });
	SpawnTestActor(TEXT("Work"), [](ATestTickActor& A) { SetGroup(A, TG_PostUpdateWork); });
	First->AddTickPrerequisiteActor(Middle);
	Middle->AddTickPrerequisiteActor(Post);
	EngineTestLog().Reset();

	Step();

	// First is registered before all the others but ticks fourth: Post holds back Middle, and
	// Middle holds back First. Work, in a still later group, stays behind them.
	EXPECT_EQ(EngineTestLog(), Expected({TEXT("Pre.Tick"), TEXT("Post.Tick"), TEXT("Middle.Tick"), TEXT("First.Tick"), TEXT("Work.Tick")}));
}

TEST_F(FTickOrderTest, PrerequisiteCycleStillTicksEveryoneOnce)
{
	ATestTickActor* A = SpawnTestActor(TEXT("A"));
	ATestTickActor* B = SpawnTestActor(TEXT("B"));
	A->AddTickPrerequisiteActor(B);
	B->AddTickPrerequisiteActor(A);
	EngineTestLog().Reset();

	Step();

	// Only the counts are checked, as a cycle has no order that satisfies both links. Neither
	// actor may be dropped or ticked twice.
	EXPECT_EQ(A->TickDeltas.Num(), 1);
	EXPECT_EQ(B->TickDeltas.Num(), 1);
}

TEST_F(FTickOrderTest, SecondaryPassRunsAfterPrimaryPassAndTimers)
{
	SpawnTestActor(TEXT("Late"), [](ATestTickActor& A) { SetGroup(A, TG_PostUpdateWork); });
	ATestTickActor* Secondary = SpawnTestActor(TEXT("Early"), [](ATestTickActor& A) {
		A.SecondaryActorTick.bCanEverTick = true;
		A.SecondaryActorTick.bStartWithTickEnabled = true;
		// The earliest group here shows that groups order ticks only within a pass: Early's
		// secondary tick still runs after Late's primary tick in TG_PostUpdateWork.
		A.SecondaryActorTick.TickGroup = TG_PrePhysics;
	});
	UTestTickComponent* Component = NewObject<UTestTickComponent>(Secondary);
	Component->Label = TEXT("Component");
	Component->SecondaryComponentTick.bCanEverTick = true;
	Component->SecondaryComponentTick.bStartWithTickEnabled = true;
	Component->RegisterComponent();
	FTimerHandle Handle;
	// The timer must come due within the single step below, since its call is expected between the
	// two passes.
	World->GetTimerManager().SetTimer(Handle, Secondary, &ATestTickActor::OnTimer, 0.05f, false);
	EngineTestLog().Reset();

	Step();

	EXPECT_EQ(EngineTestLog(), Expected({TEXT("Early.Tick"), TEXT("Component.TickComponent"), TEXT("Late.Tick"), TEXT("Early.Timer"),
		TEXT("Early.TickSecondary"), TEXT("Component.TickComponentSecondary")}));
}

TEST_F(FTickOrderTest, SecondaryTickStartsDisabledUntilEnabled)
{
	// Only bCanEverTick is set; the start flag is left alone, so the secondary tick is registered
	// but idle until it is enabled by hand.
	ATestTickActor* Actor = SpawnTestActor(TEXT("A"), [](ATestTickActor& A) { A.SecondaryActorTick.bCanEverTick = true; });
	Step();
	EXPECT_TRUE(Actor->SecondaryDeltas.IsEmpty());

	Actor->SetSecondaryActorTickEnabled(true);
	Step(0.1f, 2);
	EXPECT_EQ(Actor->SecondaryDeltas.Num(), 2);
}

class FTickToggleTest : public FEngineWorldTest
{
};

TEST_F(FTickToggleTest, TogglingInsideATickNeverSkipsOthers)
{
	ATestTickActor* Waiting = nullptr;
	ATestTickActor* Self = SpawnTestActor(TEXT("Self"));
	SpawnTestActor(TEXT("Neighbour"));
	Waiting = SpawnTestActor(TEXT("Waiting"), [](ATestTickActor& A) { A.PrimaryActorTick.bStartWithTickEnabled = false; });
	// The hook copies the Waiting pointer, so Waiting must be spawned before this line or the hook
	// would hold null.
	Self->OnTickHook = [Waiting](ATestTickActor& A) {
		A.SetActorTickEnabled(false);
		Waiting->SetActorTickEnabled(true);
	};
	EngineTestLog().Reset();

	Step();
	// Enabling waits for the next frame, disabling itself ends its ticks.
	EXPECT_EQ(EngineTestLog(), Expected({TEXT("Self.Tick"), TEXT("Neighbour.Tick")}));

	EngineTestLog().Reset();
	Step();
	// Waiting joins a frame after it was enabled, and Self, which ticked once, is gone.
	EXPECT_EQ(EngineTestLog(), Expected({TEXT("Neighbour.Tick"), TEXT("Waiting.Tick")}));
	EXPECT_EQ(Self->TickDeltas.Num(), 1);
}

// A frame looks only at the enabled functions; one enabled again (or enabled for the first time)
// takes its registration place among them, not the end.
TEST_F(FTickToggleTest, AFunctionEnabledAgainKeepsItsRegistrationPlace)
{
	ATestTickActor* First = SpawnTestActor(TEXT("First"));
	SpawnTestActor(TEXT("Second"));
	ATestTickActor* Third = SpawnTestActor(TEXT("Third"), [](ATestTickActor& A) { A.PrimaryActorTick.bStartWithTickEnabled = false; });
	SpawnTestActor(TEXT("Fourth"));
	First->SetActorTickEnabled(false);
	EngineTestLog().Reset();
	Step();
	EXPECT_EQ(EngineTestLog(), Expected({TEXT("Second.Tick"), TEXT("Fourth.Tick")}));

	Third->SetActorTickEnabled(true);
	First->SetActorTickEnabled(true);
	EngineTestLog().Reset();
	Step();
	// First and Third were enabled in the opposite order to their registration, and the log still
	// follows registration.
	EXPECT_EQ(EngineTestLog(), Expected({TEXT("First.Tick"), TEXT("Second.Tick"), TEXT("Third.Tick"), TEXT("Fourth.Tick")}));
}

TEST_F(FTickToggleTest, DisablingALaterFunctionStopsItThisFrame)
{
	ATestTickActor* Second = nullptr;
	ATestTickActor* First = SpawnTestActor(TEXT("First"));
	Second = SpawnTestActor(TEXT("Second"));
	// Unlike enabling, disabling takes effect within the running frame: Second is due after First
	// and must not tick at all.
	First->OnTickHook = [Second](ATestTickActor&) { Second->SetActorTickEnabled(false); };

	Step();

	EXPECT_EQ(First->TickDeltas.Num(), 1);
	EXPECT_TRUE(Second->TickDeltas.IsEmpty());
}

class FTickIntervalTest : public FEngineWorldTest
{
};

TEST_F(FTickIntervalTest, DeltaIsGameTimeSinceTheLastTick)
{
	ATestTickActor* Actor = SpawnTestActor(TEXT("A"), [](ATestTickActor& A) { A.SetActorTickInterval(0.25f); });

	Step(0.1f, 7);

	// The first frame ticks at once with 0.1. After that 0.1 and 0.2 are short of the 0.25
	// interval and 0.3 reaches it, so the ticks fall on frames 1, 4 and 7, and each delta is the
	// full 0.3 rather than the interval.
	ASSERT_EQ(Actor->TickDeltas.Num(), 3);
	EXPECT_FLOAT_EQ(Actor->TickDeltas[0], 0.1f);
	EXPECT_NEAR(Actor->TickDeltas[1], 0.3f, 1.e-5f);
	EXPECT_NEAR(Actor->TickDeltas[2], 0.3f, 1.e-5f);
}

TEST_F(FTickIntervalTest, TimeSpentDisabledDoesNotCount)
{
	ATestTickActor* Actor = SpawnTestActor(TEXT("A"), [](ATestTickActor& A) { A.SetActorTickInterval(0.25f); });
	Step(0.1f);
	Actor->SetActorTickEnabled(false);
	Step(0.1f, 5);
	Actor->SetActorTickEnabled(true);
	Step(0.1f);

	ASSERT_EQ(Actor->TickDeltas.Num(), 2);
	// Six frames have passed since the first tick, but the five disabled ones are left out: the
	// delta is 0.1, not 0.6. The tick also comes on the first enabled frame, without waiting out
	// the interval.
	EXPECT_FLOAT_EQ(Actor->TickDeltas[1], 0.1f);
}

class FTickPauseTest : public FEngineWorldTest
{
};

TEST_F(FTickPauseTest, OnlyTickEvenWhenPausedFunctionsRunWhilePaused)
{
	ATestTickActor* Normal = SpawnTestActor(TEXT("Normal"));
	ATestTickActor* Always = SpawnTestActor(TEXT("Always"), [](ATestTickActor& A) { A.SetTickableWhenPaused(true); });
	FTimerHandle Handle;
	World->GetTimerManager().SetTimer(Handle, Normal, &ATestTickActor::OnTimer, 0.1f, true);
	SetPaused(true);

	Step(0.1f, 3);

	EXPECT_TRUE(Normal->TickDeltas.IsEmpty());
	EXPECT_EQ(Always->TickDeltas.Num(), 3);
	// Three paused frames of 0.1 would have fired this looping timer had its time been running.
	EXPECT_EQ(Normal->TimerCalls, 0);

	SetPaused(false);
	Step(0.1f);
	EXPECT_EQ(Normal->TickDeltas.Num(), 1);
	// One call, not four: the paused time is not made up afterwards.
	EXPECT_EQ(Normal->TimerCalls, 1);
}

class FComponentPlayTest : public FEngineWorldTest
{
};

TEST_F(FComponentPlayTest, ComponentRegisteredAfterOwnerBeganPlayBeginsPlayAndTicks)
{
	ATestTickActor* Actor = SpawnTestActor(TEXT("Owner"));
	ASSERT_TRUE(Actor->HasActorBegunPlay());
	UTestTickComponent* Component = NewObject<UTestTickComponent>(Actor);
	Component->Label = TEXT("Late");
	EXPECT_FALSE(Component->HasBegunPlay());

	Component->RegisterComponent();

	// No step has run since registration, so play must begin inside RegisterComponent when the
	// owner is already playing.
	EXPECT_TRUE(Component->HasBegunPlay());
	EXPECT_EQ(Component->BeginPlayCount, 1);
	EngineTestLog().Reset();
	Step();
	// Looks only for the component's entry, so whatever the owner logs in the same frame doesn't
	// matter.
	EXPECT_TRUE(EngineTestLog().Contains(TEXT("Late.TickComponent")));
}

TEST_F(FComponentPlayTest, ComponentRegisteredBeforeBeginPlayWaitsForItsOwner)
{
	FActorSpawnParameters Params;
	// Deferring holds the actor back before its BeginPlay, which leaves room to register a
	// component first.
	Params.bDeferConstruction = true;
	ATestTickActor* Actor = World->SpawnActor<ATestTickActor>(Params);
	UTestTickComponent* Component = NewObject<UTestTickComponent>(Actor);
	Component->RegisterComponent();
	EXPECT_FALSE(Component->HasBegunPlay());

	Actor->FinishSpawning(FTransform::Identity);

	// Exactly one: registration and the owner's start must not both begin play on the component.
	EXPECT_EQ(Component->BeginPlayCount, 1);
}
