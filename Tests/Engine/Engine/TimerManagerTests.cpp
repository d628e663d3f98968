/*
 * Drives FTimerManager with hand-picked time steps and compares how often the callbacks ran. Time
 * moves only through Tick, so a test sets its timers, ticks by known deltas and then reads a
 * counter or asks the manager about a handle. The fixture gives each test its own manager and a
 * counter that starts at zero. Most deltas are multiples of 0.125, which a float holds exactly, so
 * a tick can land right on a due time without rounding deciding the result.
 */
#include "EngineTestActors.h"
#include "TimerManager.h"

#include <gtest/gtest.h>

namespace
{
	// One row: how the timer is set, then Steps ticks of Step seconds each, then the number of
	// calls they must add up to.
	struct FTimerCase
	{
		const TCHAR* Name;
		float Rate;
		bool bLoop;
		float FirstDelay;
		float Step;
		int32 Steps;
		int32 ExpectedCalls;
	};

	// In the third row ten ticks of 0.25 reach 2.5 seconds, so a first delay of 0.5 gives calls at
	// 0.5, 1.5 and 2.5. In the last row the two ticks end at 0.625 and 1.25. Calls stay on
	// multiples of 0.25, two in the first tick and three in the second. Counting each period from
	// the end of the frame instead would give only four.
	const FTimerCase TimerCases[] = {
		{TEXT("one-shot fires once"), 0.5f, false, -1.f, 0.1f, 20, 1},
		{TEXT("negative first delay means one rate"), 1.f, true, -1.f, 0.25f, 10, 2},
		{TEXT("looping with a shorter first delay"), 1.f, true, 0.5f, 0.25f, 10, 3},
		{TEXT("zero first delay fires on the next tick"), 1.f, true, 0.f, 0.25f, 1, 1},
		{TEXT("a long frame catches up once per period"), 0.25f, true, -1.f, 0.625f, 1, 2},
		{TEXT("catch-up keeps the phase"), 0.25f, true, -1.f, 0.625f, 2, 5},
	};
}

class FTimerManagerTest : public ::testing::Test
{
protected:
	FTimerManager Timers;
	int32 Calls = 0;
};

TEST_F(FTimerManagerTest, RatesDelaysAndCatchUp)
{
	for (const FTimerCase& Case : TimerCases)
	{
		// A new manager for each row, because a looping timer of an earlier row would go on
		// running and raise a counter that has left its scope.
		FTimerManager Local;
		int32 CaseCalls = 0;
		FTimerHandle Handle;
		Local.SetTimer(Handle, [&CaseCalls]() { ++CaseCalls; }, Case.Rate, Case.bLoop, Case.FirstDelay);
		for (int32 Step = 0; Step < Case.Steps; ++Step)
		{
			Local.Tick(Case.Step);
		}
		EXPECT_EQ(CaseCalls, Case.ExpectedCalls) << *FString(Case.Name);
	}
}

TEST_F(FTimerManagerTest, RateOfZeroOrLessClearsTheTimer)
{
	FTimerHandle Handle;
	Timers.SetTimer(Handle, [this]() { ++Calls; }, 1.f, true);
	ASSERT_TRUE(Timers.TimerExists(Handle));
	// The next SetTimer resets Handle, so this copy is the only way left to ask about the first
	// timer.
	const FTimerHandle Old = Handle;

	Timers.SetTimer(Handle, [this]() { ++Calls; }, 0.f, true);

	EXPECT_FALSE(Handle.IsValid());
	EXPECT_FALSE(Timers.TimerExists(Old));
	// Five seconds would be five periods of the first timer, so a count of zero shows that neither
	// call left one behind.
	Timers.Tick(5.f);
	EXPECT_EQ(Calls, 0);
}

TEST_F(FTimerManagerTest, ReArmingAOneShotRestartsIt)
{
	FTimerHandle Handle;
	Timers.SetTimer(Handle, [this]() { ++Calls; }, 1.f, false);
	Timers.Tick(0.75f);
	const FTimerHandle First = Handle;

	Timers.SetTimer(Handle, [this]() { ++Calls; }, 1.f, false);
	// The clock is now at 1.5: past 1.0, where the first timer was due, but short of 1.75, where
	// the restarted one is.
	Timers.Tick(0.75f);
	EXPECT_EQ(Calls, 0);
	EXPECT_NE(Handle, First);
	EXPECT_FALSE(Timers.TimerExists(First));

	Timers.Tick(0.25f);
	EXPECT_EQ(Calls, 1);
}

TEST_F(FTimerManagerTest, HandleKeepsItsValueAfterAOneShotFired)
{
	FTimerHandle Handle;
	Timers.SetTimer(Handle, [this]() { ++Calls; }, 0.5f, false);
	Timers.Tick(0.5f);

	// A handle is only a value. It stays valid after its timer is gone, so IsValid can't tell
	// whether a timer still runs; TimerExists and IsTimerActive can. The time queries answer -1
	// for a timer that no longer exists.
	EXPECT_EQ(Calls, 1);
	EXPECT_TRUE(Handle.IsValid());
	EXPECT_FALSE(Timers.IsTimerActive(Handle));
	EXPECT_FALSE(Timers.TimerExists(Handle));
	EXPECT_FLOAT_EQ(Timers.GetTimerRemaining(Handle), -1.f);
	EXPECT_FLOAT_EQ(Timers.GetTimerElapsed(Handle), -1.f);
	EXPECT_FLOAT_EQ(Timers.GetTimerRate(Handle), -1.f);

	// Clearing resets the caller's handle even though there is no timer left to remove.
	Timers.ClearTimer(Handle);
	EXPECT_FALSE(Handle.IsValid());
}

TEST_F(FTimerManagerTest, ClearingFromInsideCallbacksIsSafe)
{
	FTimerHandle SelfClearing;
	FTimerHandle Victim;
	FTimerHandle Clearer;
	int32 VictimCalls = 0;
	int32 SelfCalls = 0;
	// Due together; the clearer was created first, so it runs first.
	Timers.SetTimer(Clearer, [this, &Victim]() { Timers.ClearTimer(Victim); }, 1.f, false);
	Timers.SetTimer(Victim, [&VictimCalls]() { ++VictimCalls; }, 1.f, true);
	// One tick of 1 second holds four periods of 0.25. The clear in the first call has to stop the
	// catch-up calls still owed in the same tick, so SelfCalls ends at 1.
	Timers.SetTimer(SelfClearing, [this, &SelfClearing, &SelfCalls]() {
		++SelfCalls;
		Timers.ClearTimer(SelfClearing);
	}, 0.25f, true);

	Timers.Tick(1.f);
	// The second tick would show a looping victim that had only been skipped once instead of
	// removed.
	Timers.Tick(1.f);

	EXPECT_EQ(VictimCalls, 0);
	EXPECT_EQ(SelfCalls, 1);
	EXPECT_FALSE(Timers.TimerExists(SelfClearing));
}

TEST_F(FTimerManagerTest, PauseKeepsTheRemainingTime)
{
	FTimerHandle Handle;
	Timers.SetTimer(Handle, [this]() { ++Calls; }, 1.f, false);
	Timers.Tick(0.25f);
	Timers.PauseTimer(Handle);

	// Paused time doesn't count: after ten more seconds the timer still has 0.75 to go and 0.25
	// elapsed. Resuming then takes 0.5 plus 0.25 to reach the call.
	Timers.Tick(10.f);
	EXPECT_EQ(Calls, 0);
	EXPECT_TRUE(Timers.IsTimerPaused(Handle));
	EXPECT_FALSE(Timers.IsTimerActive(Handle));
	EXPECT_FLOAT_EQ(Timers.GetTimerRemaining(Handle), 0.75f);
	EXPECT_FLOAT_EQ(Timers.GetTimerElapsed(Handle), 0.25f);

	Timers.UnPauseTimer(Handle);
	Timers.Tick(0.5f);
	EXPECT_EQ(Calls, 0);
	Timers.Tick(0.25f);
	EXPECT_EQ(Calls, 1);
}

TEST_F(FTimerManagerTest, TimersSetDuringATickWaitForTheNextOne)
{
	FTimerHandle Outer;
	FTimerHandle Inner;
	bool bInnerWasPending = false;
	Timers.SetTimer(Outer, [&]() {
		Inner = Timers.SetTimerForNextTick([this]() { ++Calls; });
		// Read inside the callback, since this is the moment at which the new timer has to be
		// waiting for a later tick.
		bInnerWasPending = Timers.IsTimerPending(Inner);
	}, 1.f, false);

	Timers.Tick(1.f);
	EXPECT_TRUE(bInnerWasPending);
	EXPECT_EQ(Calls, 0);

	Timers.Tick(0.f);
	EXPECT_EQ(Calls, 1);
}

TEST_F(FTimerManagerTest, NextTickTimerFiresOnTheNextTickWhateverItsDelta)
{
	Timers.SetTimerForNextTick([this]() { ++Calls; });
	Timers.Tick(0.f);
	// A second tick shows that the timer is used up by its first call and doesn't loop.
	Timers.Tick(1.f);
	EXPECT_EQ(Calls, 1);
}

TEST_F(FTimerManagerTest, TimerBoundToADestroyedObjectDoesNotFireAndIsRemoved)
{
	UTestTimerTarget* Target = NewObject<UTestTimerTarget>();
	FTimerHandle Handle;
	Timers.SetTimer(Handle, Target, &UTestTimerTarget::Fire, 0.5f, true);
	Timers.Tick(0.5f);
	ASSERT_EQ(Target->Calls, 1);

	// Marking the object leaves its memory in place until CollectGarbage below, so Target->Calls
	// can still be read after the tick.
	Target->MarkAsGarbage();
	Timers.Tick(0.5f);

	EXPECT_EQ(Target->Calls, 1);
	EXPECT_FALSE(Timers.TimerExists(Handle));
	CollectGarbage(RF_NoFlags);
}

TEST_F(FTimerManagerTest, ClearAllTimersForObjectLeavesOthers)
{
	UTestTimerTarget* Target = NewObject<UTestTimerTarget>();
	FTimerHandle Bound;
	FTimerHandle Free;
	Timers.SetTimer(Bound, Target, &UTestTimerTarget::Fire, 0.5f, true);
	Timers.SetTimer(Free, [this]() { ++Calls; }, 0.5f, true);

	Timers.ClearAllTimersForObject(Target);
	Timers.Tick(0.5f);

	EXPECT_FALSE(Timers.TimerExists(Bound));
	EXPECT_EQ(Target->Calls, 0);
	EXPECT_EQ(Calls, 1);
}

// However an object's other timer went (cleared, fired once, restarted, a zero rate), clearing
// the object still reaches the timer it has left, and one set after all of them went.
TEST_F(FTimerManagerTest, ClearAllTimersForObjectAfterEveryWayATimerEnds)
{
	struct FEndCase
	{
		const char* Label;
		void (*End)(FTimerManager&, FTimerHandle&, UTestTimerTarget*);
	};
	// Each End deals with Short in its own way. The tick of 0.25 passes Short's 0.2 but not Kept's
	// 1. The restart leaves a new timer under Short, which clearing the object must reach as well.
	const FEndCase Cases[] = {
		{"cleared", [](FTimerManager& Manager, FTimerHandle& Handle, UTestTimerTarget*) { Manager.ClearTimer(Handle); }},
		{"fired once", [](FTimerManager& Manager, FTimerHandle&, UTestTimerTarget*) { Manager.Tick(0.25f); }},
		{"restarted", [](FTimerManager& Manager, FTimerHandle& Handle, UTestTimerTarget* Target) { Manager.SetTimer(Handle, Target, &UTestTimerTarget::Fire, 0.1f, false); }},
		{"zero rate", [](FTimerManager& Manager, FTimerHandle& Handle, UTestTimerTarget* Target) { Manager.SetTimer(Handle, Target, &UTestTimerTarget::Fire, 0.f, false); }},
	};
	for (const FEndCase& Case : Cases)
	{
		FTimerManager Manager;
		UTestTimerTarget* Target = NewObject<UTestTimerTarget>();
		FTimerHandle Short;
		FTimerHandle Kept;
		Manager.SetTimer(Short, Target, &UTestTimerTarget::Fire, 0.2f, false);
		Manager.SetTimer(Kept, Target, &UTestTimerTarget::Fire, 1.f, true);
		Case.End(Manager, Short, Target);

		Manager.ClearAllTimersForObject(Target);
		EXPECT_FALSE(Manager.TimerExists(Kept)) << Case.Label;
		EXPECT_FALSE(Manager.TimerExists(Short)) << Case.Label;

		FTimerHandle Later;
		Manager.SetTimer(Later, Target, &UTestTimerTarget::Fire, 1.f, true);
		Manager.ClearAllTimersForObject(Target);
		EXPECT_FALSE(Manager.TimerExists(Later)) << Case.Label;
	}
}
