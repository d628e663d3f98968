/*
 * Drives the social manager's task queue by hand: a test queues scripted tasks, polls the manager
 * and compares what happened with the expected order. The tasks write their start, tick and
 * finished steps to a log, and the fixture's callbacks write the outcome to the same one, so a
 * single array shows how steps and callbacks interleave. A scripted task ends when the test
 * finishes or cancels it, or when it was set up to finish or fail in Start. The polling helper
 * clears the log first, so an expectation on its result covers that one poll.
 */
#include "CoreMinimal.h"
#include "Game/Social/SocialTweakables.h"
#include "SocialTestTypes.h"
#include "ZRNTweakableRegistry.h"

#include <gtest/gtest.h>

namespace
{
class FSocialTaskQueueTest : public ::testing::Test
{
protected:
	virtual void SetUp() override
	{
		Manager = NewObject<UTaskQueueTestManager>();
		// The fixture is not a UObject, so the garbage collector does not see its pointer; without
		// the root the manager could be collected in the middle of a test.
		Manager->AddToRoot();
	}

	virtual void TearDown() override
	{
		Manager->RemoveFromRoot();
		// Tweakables are shared by the whole process, and the limit test overwrites
		// MaxActiveTasks; the reset keeps that from reaching later tests.
		FZRNTweakableRegistry::Get().ResetAllToDefaults();
	}

	// Queues a scripted task whose callbacks write their outcome to the log.
	FSocialFuture<FTestTaskResult> Queue(const FString& Name, TFunction<void(FScriptedTask&)> Configure = nullptr)
	{
		// Queueing does not start the task, so there is still time to configure it and attach
		// callbacks below before the first poll calls Start.
		FSocialFuture<FTestTaskResult> Future = Manager->QueueTask<FScriptedTask>(Name, Log);
		FScriptedTask& Task = AsScripted(Future);
		if (Configure)
		{
			Configure(Task);
		}
		TSharedRef<TArray<FString>> Shared = Log;
		Future.OnSuccess([Shared, Name](const FTestTaskResult& Result) { Shared->Add(FString::Printf(TEXT("%s success %d"), *Name, Result.Value)); })
			.OnFailure([Shared, Name] { Shared->Add(Name + TEXT(" failure")); })
			.OnCancelled([Shared, Name] { Shared->Add(Name + TEXT(" cancelled")); })
			.OnComplete([Shared, Name] { Shared->Add(Name + TEXT(" complete")); });
		return Future;
	}

	// The cast is unchecked: it holds only for futures whose task was queued as an FScriptedTask
	// and still exists.
	static FScriptedTask& AsScripted(const FSocialFuture<FTestTaskResult>& Future) { return static_cast<FScriptedTask&>(*Future.GetTask()); }

	// The log lines written by one poll.
	TArray<FString> Poll()
	{
		// Empties the shared array in place, since the tasks and callbacks hold references to it.
		// Lines written between polls are dropped, and the returned copy is not touched by the
		// next poll.
		Log->Reset();
		Manager->PollTasks(1.0f / 60.0f);
		return *Log;
	}

	UTaskQueueTestManager* Manager = nullptr;
	TSharedRef<TArray<FString>> Log = MakeShared<TArray<FString>>();
};

TArray<FString> Lines(std::initializer_list<const TCHAR*> Items)
{
	TArray<FString> Result;
	for (const TCHAR* Item : Items)
	{
		Result.Add(Item);
	}
	return Result;
}
}

TEST_F(FSocialTaskQueueTest, AtMostTheLimitRunsAndTheRestWaitInQueueOrder)
{
	TArray<FSocialFuture<FTestTaskResult>> Futures;
	for (int32 Index = 0; Index < 9; ++Index)
	{
		// One more than the default limit of eight, so T0 to T7 take the slots and T8 has to wait.
		Futures.Add(Queue(FString::Printf(TEXT("T%d"), Index)));
	}
	EXPECT_EQ(Manager->GetNumPendingTasks(), 9) << "queueing never starts a task";
	Poll();
	EXPECT_EQ(Manager->GetNumActiveTasks(), 8);
	EXPECT_EQ(Manager->GetNumPendingTasks(), 1);
	EXPECT_FALSE(Log->Contains(TEXT("T8 start")));
	EXPECT_EQ(Poll().FilterByPredicate([](const FString& Line) { return Line.EndsWith(TEXT("start")); }).Num(), 0);

	// Finish only marks the task as done. The next poll notices it at T3's tick, retires it before
	// T4 is ticked, and gives the slot to T8 after the walk, so T8 starts in that poll but is not
	// ticked yet.
	AsScripted(Futures[3]).Finish(true);
	EXPECT_EQ(Poll(), Lines({TEXT("T0 tick"), TEXT("T1 tick"), TEXT("T2 tick"), TEXT("T3 tick"), TEXT("T3 finished"), TEXT("T3 success 42"),
		TEXT("T3 complete"), TEXT("T4 tick"), TEXT("T5 tick"), TEXT("T6 tick"), TEXT("T7 tick"), TEXT("T8 start")}));
	EXPECT_EQ(Manager->GetNumActiveTasks(), 8);
	EXPECT_EQ(Manager->GetNumPendingTasks(), 0);
}

TEST_F(FSocialTaskQueueTest, OutcomesRunTheirCallbacksInOrder)
{
	struct FCase
	{
		const TCHAR* Name;
		TFunction<void(FScriptedTask&)> Configure;
		TArray<FString> FirstPoll;
		TArray<FString> SecondPoll;
	};
	const FCase Cases[] = {
		{TEXT("done in Start: its callbacks wait for the next tick"), [](FScriptedTask& Task) { Task.bCompleteInStart = true; }, Lines({TEXT("A start")}),
			Lines({TEXT("A tick"), TEXT("A finished"), TEXT("A success 42"), TEXT("A complete")})},
		{TEXT("Start fails: failure and complete at once, then finished"), [](FScriptedTask& Task) { Task.bStartSucceeds = false; },
			Lines({TEXT("A start"), TEXT("A failure"), TEXT("A complete"), TEXT("A finished")}), Lines({})},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// The future is thrown away, so the callbacks have to run from what the manager itself
		// keeps.
		Queue(TEXT("A"), Case.Configure);
		EXPECT_EQ(Poll(), Case.FirstPoll);
		EXPECT_EQ(Poll(), Case.SecondPoll);
		EXPECT_EQ(Manager->GetNumActiveTasks(), 0);
	}

	FSocialFuture<FTestTaskResult> Failing = Queue(TEXT("B"));
	Poll();
	// Here the start succeeded and the request failed later, so finished comes before the failure
	// callbacks; when Start itself fails, the order is the other way round.
	AsScripted(Failing).Finish(false);
	EXPECT_EQ(Poll(), Lines({TEXT("B tick"), TEXT("B finished"), TEXT("B failure"), TEXT("B complete")}));
}

TEST_F(FSocialTaskQueueTest, CancellationRetiresWithTheCancelledList)
{
	// Queued behind eight running tasks: its lists run when a slot frees and the start step
	// reaches it; it never starts or finishes.
	TArray<FSocialFuture<FTestTaskResult>> Running;
	for (int32 Index = 0; Index < 8; ++Index)
	{
		Running.Add(Queue(FString::Printf(TEXT("R%d"), Index)));
	}
	FSocialFuture<FTestTaskResult> Waiting = Queue(TEXT("W"));
	Poll();
	// Cancelling a waiting task only marks it. With all eight slots taken the next poll does not
	// get to it, so its callbacks stay silent until R0 makes room.
	Waiting.GetTask()->Cancel();
	EXPECT_FALSE(Poll().Contains(TEXT("W cancelled")));
	AsScripted(Running[0]).Finish(true);
	const TArray<FString> Freed = Poll();
	EXPECT_TRUE(Freed.Contains(TEXT("W cancelled")));
	// W's lines come last because the start step runs after the walk that retires R0.
	EXPECT_EQ(Freed.Last(), FString(TEXT("W complete")));
	EXPECT_FALSE(Freed.Contains(TEXT("W start")));
	EXPECT_FALSE(Freed.Contains(TEXT("W finished")));

	// Started, not asking to finish its request: retired on the next tick without a Tick.
	FSocialFuture<FTestTaskResult> Plain = Queue(TEXT("P"));
	Running.Reset();
	// One call covers both kinds: R1 to R7 are active, while P is still queued because no poll has
	// run since it was added. A single poll then has to clear them all.
	Manager->CancelAllTasks();
	Log->Reset();
	EXPECT_FALSE(Poll().Contains(TEXT("P tick")));
	EXPECT_EQ(Manager->GetNumActiveTasks(), 0);

	// Started and finishing its request: ticked until done, then cancelled although it succeeded.
	FSocialFuture<FTestTaskResult> Finishing = Queue(TEXT("F"), [](FScriptedTask& Task) { Task.bFinishesRequestWhenCancelled = true; });
	Poll();
	// The flag makes the scripted Cancel leave bStarted set, so the walk keeps ticking F until it
	// reports done. Without it bStarted is cleared and the task is retired unticked.
	Finishing.GetTask()->Cancel();
	EXPECT_EQ(Poll(), Lines({TEXT("F tick")}));
	AsScripted(Finishing).Finish(true);
	EXPECT_EQ(Poll(), Lines({TEXT("F tick"), TEXT("F finished"), TEXT("F cancelled"), TEXT("F complete")}));
}

TEST_F(FSocialTaskQueueTest, ChainedCallbacksShareTheRecordAndRunOnce)
{
	TArray<int32> Seen;
	FSocialFuture<FTestTaskResult> Future = Manager->QueueTask<FScriptedTask>(TEXT("A"), Log);
	AsScripted(Future).bCompleteInStart = true;
	Future.OnSuccess([&Seen](const FTestTaskResult& Result) { Seen.Add(Result.Value); });
	// The copy refers to the same task, so its callback joins the same list and runs after the
	// first one: 42, then 42 + 1 = 43.
	FSocialFuture<FTestTaskResult> Copy = Future;
	Copy.OnSuccess([&Seen](const FTestTaskResult& Result) { Seen.Add(Result.Value + 1); });
	// Two polls are needed: the first runs Start, which already finishes the task, and the second
	// ticks and retires it.
	Poll();
	Poll();
	EXPECT_EQ(Seen, TArray<int32>({42, 43}));

	// Chained after the task finished: never called, however often the manager polls.
	Future.OnSuccess([&Seen](const FTestTaskResult&) { Seen.Add(0); }).OnComplete([&Seen] { Seen.Add(-1); });
	Poll();
	EXPECT_EQ(Seen, TArray<int32>({42, 43}));

	// A task nobody listens to is retired and dropped silently.
	TWeakPtr<FSocialTask, ESPMode::ThreadSafe> Dropped;
	{
		FSocialFuture<FTestTaskResult> Unheard = Manager->QueueTask<FScriptedTask>(TEXT("U"), Log);
		AsScripted(Unheard).bCompleteInStart = true;
		// A weak pointer, so the test does not keep the task alive itself. The future goes at the
		// end of this block, before the task has even started.
		Dropped = Unheard.GetTask();
	}
	Poll();
	Poll();
	EXPECT_FALSE(Dropped.Pin().IsValid()) << "a retired task is not kept alive by its own callback lists";
}

TEST_F(FSocialTaskQueueTest, CallbacksThatChangeTheQueueDuringTheWalk)
{
	// The first retiring task's callback queues a request (started in the same poll when a slot
	// is free), cancels everything and drops the last future of the next task.
	FSocialFuture<FTestTaskResult> First = Queue(TEXT("A"), [](FScriptedTask& Task) { Task.bCompleteInStart = true; });
	// Optional, so that A's callback can destroy this future while the walk is still on its way to
	// B.
	TOptional<FSocialFuture<FTestTaskResult>> Second = Queue(TEXT("B"));
	TOptional<FSocialFuture<FTestTaskResult>> Queued;
	First.OnSuccess(
		[&](const FTestTaskResult&)
		{
			// The order matters: C is queued after the cancellation and so is not caught by it,
			// which leaves C as the one active task at the end.
			Manager->CancelAllTasks();
			Second.Reset();
			Queued = Queue(TEXT("C"));
		});
	Poll();
	const TArray<FString> Walk = Poll();
	EXPECT_TRUE(Walk.Contains(TEXT("B cancelled"))) << "B was cancelled before its turn in the walk";
	EXPECT_TRUE(Walk.Contains(TEXT("C start"))) << "a request queued by a callback starts in the same poll";
	EXPECT_EQ(Manager->GetNumActiveTasks(), 1);
	EXPECT_EQ(Manager->GetNumPendingTasks(), 0);
}

TEST_F(FSocialTaskQueueTest, TheLimitIsReadAtEachPollAndNeverBelowOne)
{
	struct FCase
	{
		int32 Limit;
		int32 Started;
	};
	// Ten tasks are queued for each case, more than any of these limits, so the number started
	// shows the limit in force: 0 and -5 are both raised to 1.
	const FCase Cases[] = {{2, 2}, {0, 1}, {-5, 1}, {8, 8}};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Limit);
		SocialTweakables::MaxActiveTasks.GetMutable() = Case.Limit;
		TArray<FSocialFuture<FTestTaskResult>> Futures;
		for (int32 Index = 0; Index < 10; ++Index)
		{
			Futures.Add(Queue(TEXT("T")));
		}
		Poll();
		EXPECT_EQ(Manager->GetNumActiveTasks(), Case.Started);
		Manager->CancelAllTasks();
		// The same manager serves the next case, so it has to be empty first. The bound of 20
		// turns a queue that never drains into a failed check instead of an endless loop.
		for (int32 Round = 0; Round < 20 && Manager->GetNumActiveTasks() + Manager->GetNumPendingTasks() > 0; ++Round)
		{
			Poll();
		}
		EXPECT_EQ(Manager->GetNumActiveTasks() + Manager->GetNumPendingTasks(), 0);
	}
}

TEST_F(FSocialTaskQueueTest, APriorityTaskStartsFirst)
{
	// Whether a task is a priority one is its type's answer, asked when it is queued.
	Queue(TEXT("A"));
	// Queued directly because the helper has no way to pass the priority flag. P is second in the
	// queue, yet starts before A, while A and B keep their order.
	FSocialFuture<FTestTaskResult> Urgent = Manager->QueueTask<FScriptedTask>(TEXT("P"), Log, true);
	Queue(TEXT("B"));
	EXPECT_EQ(Manager->GetNextTask(), Urgent.GetTask());
	EXPECT_EQ(Poll(), Lines({TEXT("P start"), TEXT("A start"), TEXT("B start")}));
	EXPECT_FALSE(Manager->GetNextTask().IsValid());
}

TEST_F(FSocialTaskQueueTest, ACompletionAfterTheTaskIsGoneDoesNothing)
{
	TFunction<void(bool)> Completion;
	{
		FSocialFuture<FTestTaskResult> Future = Queue(TEXT("A"));
		// The completion is kept outside the block, so it outlives both the future and the retired
		// task, as a late answer to a request would.
		Completion = AsScripted(Future).MakeTestCompletion();
		Poll();
		Future.GetTask()->Cancel();
		Poll();
	}
	EXPECT_EQ(Manager->GetNumActiveTasks(), 0);
	Completion(true);

	FSocialFuture<FTestTaskResult> Live = Queue(TEXT("B"));
	// Completed before the first poll: the result waits in the task, Start leaves it alone, and
	// the second poll's tick finds it done.
	AsScripted(Live).MakeTestCompletion()(true);
	Poll();
	EXPECT_EQ(Poll(), Lines({TEXT("B tick"), TEXT("B finished"), TEXT("B success 42"), TEXT("B complete")}));
	EXPECT_FLOAT_EQ(Manager->GetRetryTimeoutDuration(), 5.0f);
}
