/*
 * Checks the event stream that stands between gameplay code and the particle effects of one world.
 * Tracked effects live under a handle from allocation or spawning until they are freed, and keep
 * the latest value of each argument; oneshots are recorded with the arguments given to them. Calls
 * also go into a bounded log in the order they were made, with tracked arguments added on request.
 * The tests compare these two views, the current state and the log, and check that bad handles
 * change neither.
 */
#include "KZWParticleEventStream.h"
#include "Support/PresentationTestWorld.h"

namespace
{
	const FName PosName(TEXT("pos"));
	const FName RadiusName(TEXT("radius"));
	const FName BulletName(TEXT("Weapons.Bullet"));
}

class FParticleEventStreamTest : public FPresentationWorldTest
{
protected:
	// Looks the stream up through World on every call, so it may be used once SetUp has made the
	// world.
	FKZWParticleEventStream& Stream() { return *FKZWParticleEventStream::GetGlobal(World); }
};

TEST_F(FParticleEventStreamTest, TrackedHandlesAreNonZeroAndUniqueWhileLive)
{
	TSet<uint32> Seen;
	for (int32 Index = 0; Index < 300; ++Index)
	{
		// None of the 300 is freed, so they are all live together and no two may be equal. Zero is
		// kept out of use so that it can mean no handle.
		const uint32 Handle = Stream().AllocTracked();
		EXPECT_NE(Handle, 0u);
		EXPECT_FALSE(Seen.Contains(Handle));
		Seen.Add(Handle);
	}
	// A handle counts as live from its allocation, even though no effect was spawned on it.
	EXPECT_EQ(Stream().GetNumLiveTracked(), 300);
}

TEST_F(FParticleEventStreamTest, AFreedHandleIsForgottenEvenWhenItsSlotIsReused)
{
	// With arguments logged, one wrongly accepted for a dead handle would show up in the call
	// count below.
	Stream().SetLogsTrackedArgs(true);
	const uint32 Freed = Stream().SpawnTracked(BulletName, World);
	Stream().SetSpawnTrackedArg(Freed, RadiusName, 2.f);
	Stream().FreeTracked(Freed);
	// The new handle must differ from the freed one, or code still holding the old one would steer
	// a stranger's effect.
	const uint32 Reused = Stream().AllocTracked();
	ASSERT_NE(Reused, Freed);
	const int32 CallsBefore = Stream().GetCallLog().Num();

	// Freeing again, freeing 0 or an unknown handle, and arguments on any of them do nothing.
	Stream().FreeTracked(Freed);
	Stream().FreeTracked(0);
	Stream().FreeTracked(0xDEAD0001u);
	Stream().SetSpawnTrackedArg(Freed, PosName, FVector(1.f, 2.f, 3.f));
	Stream().SetSpawnTrackedArg(0, PosName, 1);

	EXPECT_EQ(Stream().GetCallLog().Num(), CallsBefore);
	// Three frees and two arguments were refused. They are counted here and leave no trace in the
	// log.
	EXPECT_EQ(Stream().GetNumRejectedCalls(), 5);
	EXPECT_TRUE(Stream().IsTrackedHandleLive(Reused));
	// Reused was allocated but not spawned, and it must not inherit the radius that was set on the
	// freed handle.
	EXPECT_FALSE(Stream().IsTrackedSpawned(Reused));
	EXPECT_EQ(Stream().FindTrackedArg(Reused, RadiusName), nullptr);
	EXPECT_EQ(Stream().GetNumLiveTracked(), 1);
}

TEST_F(FParticleEventStreamTest, KeepsTheLatestArgumentsAndTheCallsInOrder)
{
	Stream().SetLogsTrackedArgs(true);
	// Allocation and spawning are done apart here, so each leaves an entry of its own in the log.
	const uint32 Handle = Stream().AllocTracked(World);
	Stream().SpawnTracked(BulletName, Handle);
	Stream().SetSpawnTrackedArg(Handle, PosName, FVector(1.f, 0.f, 0.f));
	Stream().SetSpawnTrackedArg(Handle, RadiusName, 3.f);
	Stream().SetSpawnTrackedArg(Handle, PosName, FVector(2.f, 0.f, 0.f));
	Stream().FreeTracked(Handle);

	// The handle is already freed, but the log still holds its whole life: allocation, spawn,
	// three arguments and the free.
	const TArray<FKZWParticleStreamCall> Calls = Stream().GetCalls();
	ASSERT_EQ(Calls.Num(), 6);
	const EKZWParticleStreamCallKind Kinds[] = {
		EKZWParticleStreamCallKind::AllocTracked, EKZWParticleStreamCallKind::SpawnTracked, EKZWParticleStreamCallKind::TrackedArg,
		EKZWParticleStreamCallKind::TrackedArg, EKZWParticleStreamCallKind::TrackedArg, EKZWParticleStreamCallKind::FreeTracked};
	for (int32 Index = 0; Index < Calls.Num(); ++Index)
	{
		EXPECT_EQ(Calls[Index].Kind, Kinds[Index]) << Index;
		EXPECT_EQ(Calls[Index].Id, Handle) << Index;
	}
	EXPECT_EQ(Calls[1].Name, BulletName);
	// Index 4 is the second position; the log keeps both values, in contrast to FindTrackedArg
	// below, which knows the latest.
	EXPECT_EQ(Calls[4].Value.GetVector(), FVector(2.f, 0.f, 0.f));

	const uint32 Live = Stream().SpawnTracked(BulletName, World);
	Stream().SetSpawnTrackedArg(Live, PosName, FVector(1.f, 0.f, 0.f));
	Stream().SetSpawnTrackedArg(Live, PosName, FVector(5.f, 0.f, 0.f));
	ASSERT_NE(Stream().FindTrackedArg(Live, PosName), nullptr);
	EXPECT_EQ(Stream().FindTrackedArg(Live, PosName)->GetVector(), FVector(5.f, 0.f, 0.f));
	EXPECT_EQ(Stream().GetTrackedEffectName(Live), BulletName);
	EXPECT_EQ(Stream().GetTrackedOwner(Live), World);

	// Clearing drops the live handles together with the log, so handles taken earlier must not be
	// used afterwards.
	Stream().Clear();
	EXPECT_EQ(Stream().GetCallLog().Num(), 0);
	EXPECT_FALSE(Stream().IsTrackedHandleLive(Live));
}

TEST_F(FParticleEventStreamTest, TrackedArgumentsKeepTheirLatestValueAndAreLoggedOnlyWhenAsked)
{
	const uint32 Handle = Stream().SpawnTracked(BulletName, World);
	const int32 CallsBefore = Stream().GetCallLog().Num();
	Stream().SetSpawnTrackedArg(Handle, PosName, FVector(1.f, 0.f, 0.f));
	Stream().SetSpawnTrackedArg(Handle, RadiusName, 3.f);
	Stream().SetSpawnTrackedArg(Handle, PosName, FVector(4.f, 0.f, 0.f));
	// The three arguments were stored but not logged, which keeps per-frame updates from filling
	// the log.
	EXPECT_EQ(Stream().GetCallLog().Num(), CallsBefore);
	ASSERT_NE(Stream().FindTrackedArg(Handle, PosName), nullptr);
	EXPECT_EQ(Stream().FindTrackedArg(Handle, PosName)->GetVector(), FVector(4.f, 0.f, 0.f));
	EXPECT_EQ(Stream().FindTrackedArg(Handle, RadiusName)->GetFloat(), 3.f);

	// Turning logging on affects later calls; the three before it are not added, so the log grows
	// by one.
	Stream().SetLogsTrackedArgs(true);
	Stream().SetSpawnTrackedArg(Handle, RadiusName, 5.f);
	ASSERT_EQ(Stream().GetCallLog().Num(), CallsBefore + 1);
	EXPECT_EQ(Stream().GetCallLog().Last().Kind, EKZWParticleStreamCallKind::TrackedArg);
	EXPECT_EQ(Stream().GetCallLog().Last().Value.GetFloat(), 5.f);
	EXPECT_EQ(Stream().FindTrackedArg(Handle, RadiusName)->GetFloat(), 5.f);
}

TEST_F(FParticleEventStreamTest, OneshotArgumentsBelongToTheirOneshot)
{
	const uint32 First = Stream().SpawnOneshot(TEXT("Hit.Spark"), FVector(1.f, 2.f, 3.f));
	// Without an id the argument goes to the oneshot spawned last: 4 to the spark, and 8 to the
	// dust after the next spawn.
	Stream().SetSpawnOneshotArg(RadiusName, 4.f);
	Stream().SpawnOneshot(TEXT("Hit.Dust"));
	Stream().SetSpawnOneshotArg(RadiusName, 8.f);
	// The id still reaches the first oneshot after a second one has been spawned.
	Stream().SetOneshotArg(First, PosName, FKZWParticleArgValue::MakeInt(7));
	// An effect without a name gives id 0 and records nothing, so two oneshots remain.
	EXPECT_EQ(Stream().SpawnOneshot(NAME_None), 0u);

	const TArray<FKZWRecordedOneshot> Oneshots = Stream().GetOneshots();
	ASSERT_EQ(Oneshots.Num(), 2);
	EXPECT_EQ(Oneshots[0].EffectName, FName(TEXT("Hit.Spark")));
	EXPECT_EQ(Oneshots[0].Location, FVector(1.f, 2.f, 3.f));
	EXPECT_EQ(Oneshots[0].FindArg(RadiusName)->GetFloat(), 4.f);
	EXPECT_EQ(Oneshots[0].FindArg(PosName)->Int, 7);
	EXPECT_EQ(Oneshots[1].FindArg(RadiusName)->GetFloat(), 8.f);
	EXPECT_EQ(Oneshots[1].FindArg(PosName), nullptr);
}

TEST_F(FParticleEventStreamTest, TwoWorldsRecordApart)
{
	UWorld* Other = MakeWorld(TEXT("OtherMap"));
	FKZWParticleEventStream* OtherStream = FKZWParticleEventStream::GetGlobal(Other);
	ASSERT_NE(OtherStream, nullptr);
	ASSERT_NE(OtherStream, &Stream());

	Stream().SetExternalVarArg(TEXT("Player_Fluid_Max"), FVector(1.f, 1.f, 1.f));
	OtherStream->SpawnOneshot(TEXT("Other"));

	// One call was made on each stream, so a shared log would show two.
	EXPECT_EQ(Stream().GetCallLog().Num(), 1);
	EXPECT_EQ(OtherStream->GetCallLog().Num(), 1);
	EXPECT_EQ(OtherStream->FindExternalVar(TEXT("Player_Fluid_Max")), nullptr);
	EXPECT_EQ(FKZWParticleEventStream::GetGlobal(nullptr), nullptr);
}

TEST_F(FParticleEventStreamTest, TheLogIsBoundedAndDropsTheOldestCalls)
{
	const int32 Extra = 10;
	// Counter takes the values 0 to MaxLoggedCalls + 9. The ten oldest calls, 0 to 9, fall out, so
	// the log begins at 10.
	for (int32 Index = 0; Index < FKZWParticleEventStream::MaxLoggedCalls + Extra; ++Index)
	{
		Stream().SetGlobalVar(TEXT("Counter"), FKZWParticleArgValue::MakeInt(Index));
	}
	const TRecordedCalls<FKZWParticleStreamCall>& Log = Stream().GetCallLog();
	EXPECT_EQ(Log.Num(), FKZWParticleEventStream::MaxLoggedCalls);
	EXPECT_EQ(Log.GetNumDropped(), Extra);
	EXPECT_EQ(Log[0].Value.Int, Extra);
	EXPECT_EQ(Log.Last().Value.Int, FKZWParticleEventStream::MaxLoggedCalls + Extra - 1);
	// The variable's current value is the last one set, whatever the log has dropped.
	EXPECT_EQ(Stream().FindGlobalVar(TEXT("Counter"))->Int, FKZWParticleEventStream::MaxLoggedCalls + Extra - 1);
}
