/*
 * Registers objects and components with the aggregate tick manager, steps a test world and counts
 * what the passes did. In a frame the handler first copies shared world state, then the parallel
 * pass works on the objects, then the game-thread pass does. Handles carry the interval and the
 * two pass switches, and they end the registration. The test handler writes its results into the
 * objects, where the tests read them after Step returns.
 */
#include "AggregateTickTestTypes.h"

#include "AggregateTick/ZRNAggregateTickManager.h"
#include "AggregateTick/ZRNSimpleComponentAggregateTickHandler.h"
#include "HAL/IConsoleManager.h"
#include "Support/PresentationTestWorld.h"
#include "UObject/StrongObjectPtr.h"

#include <thread>

// Static, so a value set by one test stays for the next one. A test that depends on it sets it
// before stepping.
float UAggregateTickTestHandler::WorldValue = 0.f;

// May run on several workers at once over different objects, so it writes only to the objects of
// its own view and reads shared state only from the copy PrepareParallelTick made.
void UAggregateTickTestHandler::ParallelTick(const TZRNAggregateTickObjectView<UObject>& Objects)
{
	const TZRNAggregateTickObjectView<UAggregateTickTestObject> Tested = Objects.As<UAggregateTickTestObject>();
	for (int32 Index = 0; Index < Tested.Num(); ++Index)
	{
		UAggregateTickTestObject& Object = *Tested[Index];
		// Work whose result depends on nothing but the object: serial and parallel agree.
		double Value = Object.Seed;
		for (int32 Step = 0; Step < 16; ++Step)
		{
			Value = FMath::Fmod(Value * 1.618 + Tested.GetDeltaTime(Index), 1000.0);
		}
		Object.ParallelResult = Value;
		Object.SeenWorldValue = PreparedWorldValue;
		++Object.ParallelTicks;
		// The hook is left in place, so it runs again on later parallel ticks, unlike the
		// game-thread hook, which is used up by one run.
		if (Object.OnParallelTick)
		{
			Object.OnParallelTick(Object);
		}
	}
}

void UAggregateTickTestHandler::GameThreadTick(const TZRNAggregateTickObjectView<UObject>& Objects)
{
	const TZRNAggregateTickObjectView<UAggregateTickTestObject> Tested = Objects.As<UAggregateTickTestObject>();
	for (int32 Index = 0; Index < Tested.Num(); ++Index)
	{
		UAggregateTickTestObject& Object = *Tested[Index];
		++Object.GameThreadTicks;
		Object.LastDeltaTime = Tested.GetDeltaTime(Index);
		if (Object.OnGameThreadTick)
		{
			// Moved out before the call so that it runs once, and so that the hook can assign a
			// successor without destroying the function being executed.
			TFunction<void(UAggregateTickTestObject&)> Hook = MoveTemp(Object.OnGameThreadTick);
			Hook(Object);
		}
	}
}

class FAggregateTickTest : public FPresentationWorldTest
{
protected:
	virtual void SetUp() override
	{
		FPresentationWorldTest::SetUp();
		Manager = UZRNAggregateTickManager::Get(World);
	}

	virtual void TearDown() override
	{
		// The console variable belongs to the whole process. Resetting it here keeps a test that
		// stopped halfway from leaving later tests in serial mode.
		SetSerial(false);
		FPresentationWorldTest::TearDown();
	}

	// Registers a new object for both passes before physics. An interval of 0 ticks it in each
	// frame. The object stays alive through Kept, since having World as its outer does not protect
	// it from garbage collection.
	UAggregateTickTestObject* MakeObject(int32 Seed = 0, float Interval = 0.f)
	{
		UAggregateTickTestObject* Object = NewObject<UAggregateTickTestObject>(World);
		Object->Seed = Seed;
		Object->Handle = Manager->Register(Object, UAggregateTickTestHandler::StaticClass(), TG_PrePhysics);
		Object->Handle.SetTickInterval(Interval);
		Kept.Emplace(Object);
		return Object;
	}

	static void SetSerial(bool bSerial)
	{
		IConsoleManager::Get().FindConsoleVariable(TEXT("ZRN.AggregateTick.Serial"))->Set(bSerial ? TEXT("1") : TEXT("0"));
	}

	UZRNAggregateTickManager* Manager = nullptr;
	// Referenced from the test, not from the world.
	TArray<TStrongObjectPtr<UAggregateTickTestObject>> Kept;
};

TEST_F(FAggregateTickTest, AnIntervalTicksWithTheDeltaItAccumulated)
{
	struct FCase
	{
		float Interval;
		int32 ExpectedTicks;
		float ExpectedDelta;
	};
	// 60 frames of 1/60 s.
	const FCase Cases[] = {{0.f, 60, 1.f / 60.f}, {0.06f, 15, 4.f / 60.f}, {0.09f, 10, 0.1f}};
	// 0.06 s is 3.6 frames, so the tick falls on the fourth frame with a delta of 4/60, and 60 / 4
	// = 15. 0.09 s is 5.4 frames, so it falls on the sixth: 10 ticks of 0.1 s. The excess goes
	// into the delta and is not credited to the next interval, which would give 16 ticks in the
	// second case.
	for (const FCase& Case : Cases)
	{
		UAggregateTickTestObject* Object = MakeObject(0, Case.Interval);
		Step(1.f / 60.f, 60);
		EXPECT_EQ(Object->GameThreadTicks, Case.ExpectedTicks) << Case.Interval;
		EXPECT_EQ(Object->ParallelTicks, Case.ExpectedTicks) << Case.Interval;
		EXPECT_NEAR(Object->LastDeltaTime, Case.ExpectedDelta, 1e-4f) << Case.Interval;
		Object->Handle.Unregister();
	}
}

TEST_F(FAggregateTickTest, APassSwitchedOffIsSkippedUntilSwitchedOn)
{
	UAggregateTickTestObject* Object = MakeObject();
	Object->Handle.SetGameThreadTickEnabled(false);
	Step(0.1f, 3);
	EXPECT_EQ(Object->GameThreadTicks, 0);
	EXPECT_EQ(Object->ParallelTicks, 3);
	Object->Handle.SetParallelThreadTickEnabled(false);
	Object->Handle.SetGameThreadTickEnabled(true);
	Step(0.1f, 2);
	EXPECT_EQ(Object->GameThreadTicks, 2);
	EXPECT_EQ(Object->ParallelTicks, 3);
	// Both off: no time accumulates, so an interval starts over when switched back on.
	Object->Handle.SetTickInterval(0.25f);
	Object->Handle.SetGameThreadTickEnabled(false);
	// The parallel pass has been off since earlier, so now both are. If this whole second counted
	// towards the 0.25 s interval, the first step after switching on would already tick.
	Step(0.1f, 10);
	Object->Handle.SetGameThreadTickEnabled(true);
	// 0.2 s is still short of the interval; the step after it reaches 0.3 s and ticks.
	Step(0.1f, 2);
	EXPECT_EQ(Object->GameThreadTicks, 2);
	Step(0.1f, 1);
	EXPECT_EQ(Object->GameThreadTicks, 3);
}

TEST_F(FAggregateTickTest, SerialAndParallelPassesAgreeOverTwoThousandObjects)
{
	// Index 0 holds the serial results and index 1 the parallel ones, both in order of seed.
	TArray<double> Results[2];
	for (const bool bSerial : {true, false})
	{
		SetSerial(bSerial);
		TArray<UAggregateTickTestObject*> Objects;
		for (int32 Seed = 0; Seed < 2000; ++Seed)
		{
			Objects.Add(MakeObject(Seed));
		}
		Step(1.f / 60.f, 2);
		for (UAggregateTickTestObject* Object : Objects)
		{
			EXPECT_EQ(Object->ParallelTicks, 2);
			Results[bSerial ? 0 : 1].Add(Object->ParallelResult);
			// Ends the registration so that the second round steps only its own 2000 objects. Kept
			// still holds the first round's objects in memory.
			Object->Handle.Unregister();
		}
	}
	// Exact equality is fair here, as a result depends only on the seed and the frame time and not
	// on which thread or in which order it was computed.
	EXPECT_EQ(Results[0], Results[1]);
}

TEST_F(FAggregateTickTest, TheParallelPassReadsWhatItsHandlerCopiedBeforeTheWorkersStarted)
{
	TArray<UAggregateTickTestObject*> Objects;
	for (int32 Seed = 0; Seed < 600; ++Seed)
	{
		Objects.Add(MakeObject(Seed));
	}
	// The second value shows that the copy is made afresh for a later frame and not just once.
	for (const float Frame : {1.f, 2.f})
	{
		UAggregateTickTestHandler::WorldValue = Frame;
		Step();
		for (const UAggregateTickTestObject* Object : Objects)
		{
			ASSERT_EQ(Object->SeenWorldValue, Frame) << Object->Seed;
		}
	}
	// Objects collected between passes are looked up afresh and dropped.
	Kept.Reset();
	// Kept held the only strong references, so the raw pointers in Objects dangle after this and
	// must not be used again.
	CollectGarbage(RF_NoFlags);
	Step(1.f / 60.f, 2);
	EXPECT_EQ(Manager->GetNumRegistered(), 0);
}

TEST_F(FAggregateTickTest, HandlesStaySafeThroughUnregisteringDestructionAndChangesDuringAPass)
{
	FZRNAggregateTickHandle Empty;
	EXPECT_FALSE(Empty.IsValid());
	// Calls on a handle that was never registered do nothing, so owners need no check before them.
	Empty.Unregister();
	Empty.SetGameThreadTickEnabled(false);
	EXPECT_FALSE(Manager->Register(nullptr, UAggregateTickTestHandler::StaticClass(), TG_PrePhysics).IsValid());
	EXPECT_FALSE(Manager->Register(NewObject<UAggregateTickTestComponent>(World), UAggregateTickTestHandler::StaticClass(), TG_PrePhysics).IsValid())
		<< "not of the handler's class";
	EXPECT_FALSE(Manager->Register(NewObject<UAggregateTickTestObject>(World), UZRNAggregateTickHandler::StaticClass(), TG_PrePhysics).IsValid()) << "abstract handler";

	UAggregateTickTestObject* Twice = MakeObject();
	// A copied handle names the same registration. Once one copy has ended it, the other must turn
	// invalid and its Unregister must do no harm.
	FZRNAggregateTickHandle Copy = Twice->Handle;
	Twice->Handle.Unregister();
	Copy.Unregister();
	EXPECT_FALSE(Copy.IsValid());

	UAggregateTickTestObject* Doomed = MakeObject();
	// Drops the strong reference MakeObject has just appended. Doomed is never unregistered, so
	// the manager itself has to let go of it after the collection.
	Kept.RemoveAt(Kept.Num() - 1);
	Doomed->MarkAsGarbage();
	CollectGarbage(RF_NoFlags);

	// During the pass: one object unregisters another and registers a newcomer.
	UAggregateTickTestObject* Host = MakeObject();
	UAggregateTickTestObject* Leaving = MakeObject();
	UAggregateTickTestObject* Newcomer = nullptr;
	// Captures locals by reference, which works because the hook runs inside the Step below, while
	// they are still in scope.
	Host->OnGameThreadTick = [&](UAggregateTickTestObject&)
	{
		Leaving->Handle.Unregister();
		Newcomer = MakeObject();
	};
	Step();
	EXPECT_EQ(Leaving->GameThreadTicks, 1) << "an unregistration during the pass applies from the next";
	ASSERT_NE(Newcomer, nullptr);
	EXPECT_EQ(Newcomer->GameThreadTicks, 0) << "a registration during the pass applies from the next";
	Step();
	EXPECT_EQ(Leaving->GameThreadTicks, 1);
	EXPECT_EQ(Newcomer->GameThreadTicks, 1);
	EXPECT_EQ(Twice->GameThreadTicks, 0);
	// Host and Newcomer remain. Twice and Leaving were unregistered, and Doomed was collected.
	EXPECT_EQ(Manager->GetNumRegistered(), 2);
}

// Run under the tsan preset: the switch is flipped on workers while the game thread reads it.
TEST_F(FAggregateTickTest, AggregateTickSwitchesSetOnWorkersApplyOnTheGameThread)
{
	TArray<UAggregateTickTestObject*> Objects;
	for (int32 Seed = 0; Seed < 256; ++Seed)
	{
		UAggregateTickTestObject* Object = MakeObject(Seed);
		// Odd seeds switch off their own game-thread pass and even seeds keep it on. The parallel
		// pass stays enabled, so the hook runs in all three frames.
		Object->OnParallelTick = [](UAggregateTickTestObject& Self) { Self.Handle.SetGameThreadTickEnabled(Self.Seed % 2 == 0); };
		Objects.Add(Object);
	}
	Step(1.f / 60.f, 3);
	for (const UAggregateTickTestObject* Object : Objects)
	{
		// The first frame's game-thread pass was already collected when the workers flipped it.
		EXPECT_EQ(Object->GameThreadTicks, Object->Seed % 2 == 0 ? 3 : 1) << Object->Seed;
	}
	// And from a thread of its own, outside any pass.
	std::thread Other([&Objects] { Objects[0]->Handle.SetGameThreadTickEnabled(false); });
	// Joining before the next step makes sure the switch is set when the manager reads it. Seed 0
	// is even and had 3 ticks, so a fourth would show that the change was missed.
	Other.join();
	Step(1.f / 60.f, 1);
	EXPECT_EQ(Objects[0]->GameThreadTicks, 3);
}

TEST_F(FAggregateTickTest, TheSimpleComponentHandlerTicksComponentsAtTheirInterval)
{
	APresentationTestActor* Owner = SpawnActor();
	UAggregateTickTestComponent* Component = AddComponent<UAggregateTickTestComponent>(Owner);
	FZRNAggregateTickHandle Handle = Manager->Register(Component, UZRNSimpleComponentAggregateTickHandler::StaticClass(), TG_PostPhysics);
	ASSERT_TRUE(Handle.IsValid());
	Handle.SetTickInterval(0.06f);
	// This handler takes components only; a plain object is refused with an empty handle.
	EXPECT_FALSE(Manager->Register(NewObject<UAggregateTickTestObject>(World), UZRNSimpleComponentAggregateTickHandler::StaticClass(), TG_PostPhysics).IsValid());
	Step(1.f / 60.f, 60);
	EXPECT_EQ(Component->Ticks, 15);
	// No time is lost between ticks: 15 ticks of 4/60 s add up to the full second.
	EXPECT_NEAR(Component->TotalDeltaTime, 1.f, 1e-3f);
	Owner->Destroy();
	// Eight frames would be enough for two more ticks if the registration had outlived the
	// component.
	Step(1.f / 60.f, 8);
	EXPECT_EQ(Component->Ticks, 15) << "a destroyed component's registration ends";
	EXPECT_FALSE(Handle.IsValid());
}

TEST_F(FAggregateTickTest, AComponentsTickMovesToTheSimpleHandlerOnlyInAGameWorld)
{
	for (const bool bStartEnabled : {true, false})
	{
		SCOPED_TRACE(bStartEnabled ? TEXT("enabled") : TEXT("starting disabled"));
		UAggregateTickMovedTestComponent* Component = NewObject<UAggregateTickMovedTestComponent>(SpawnActor());
		// Must be set before RegisterComponent, which creates the handle and takes over the
		// starting state. A component that starts disabled still gets a valid handle.
		Component->PrimaryComponentTick.bStartWithTickEnabled = bStartEnabled;
		Component->RegisterComponent();
		ASSERT_TRUE(Component->Handle.IsValid());
		EXPECT_FALSE(Component->PrimaryComponentTick.IsTickFunctionRegistered()) << "no engine tick besides";
		Step(1.f / 60.f, 60);
		EXPECT_EQ(Component->Ticks, bStartEnabled ? 15 : 0);
		Component->Handle.SetGameThreadTickEnabled(true);
		Step(1.f / 60.f, 4);
		// Four frames make one interval, so both cases gain one tick: 15 + 1 and 0 + 1.
		EXPECT_EQ(Component->Ticks, bStartEnabled ? 16 : 1);
		Component->UnregisterComponent();
		EXPECT_FALSE(Component->Handle.IsValid());
	}

	// This test creates the world itself and so has to destroy it at the end.
	UWorld* Editor = UWorld::CreateWorld(EWorldType::Editor, false, TEXT("AggregateEditorWorld"));
	AActor* Owner = Editor->SpawnActor<AActor>();
	UAggregateTickMovedTestComponent* InEditor = NewObject<UAggregateTickMovedTestComponent>(Owner);
	InEditor->RegisterComponent();
	EXPECT_FALSE(InEditor->Handle.IsValid()) << "an editor world keeps what the engine does with the tick";
	EXPECT_EQ(UZRNAggregateTickManager::Get(InEditor)->GetNumRegistered(), 0);
	Editor->DestroyWorld(false);
}
