// The placement adjuster: lifting a sunk crate onto its floor (and not dropping a floating one),
// physics and attachment, the switch that enables it, the owners it leaves alone, waiting for
// the room, nearby ground, the persisted result; and the asynchronous query bookkeeping.
#include "Components/BoxComponent.h"
#include "Game/Components/ActorPlacementAdjuster.h"
#include "Game/Components/AsyncQueryDataArray.h"
#include "Game/Components/AsyncQueryDataMap.h"
#include "Game/Components/DespawnableActorComponent.h"
#include "Game/Components/FlyOutComponent.h"
#include "Game/Components/PreventFallingOffWorld.h"
#include "Game/LevelObjects/LootBox.h"
#include "Game/Spawning/MasterOverseer.h"
#include "Game/Spawning/RoomPersistenceData.h"
#include "HAL/IConsoleManager.h"
#include "Misc/ConfigCacheIni.h"
#include "RoomSideTestTypes.h"
#include "RoomSideWorldTest.h"

namespace
{
	// Runs each test with the adjuster switched on, and hears the moves of every crate made by
	// SpawnCrate through one recorder.
	class FActorPlacementAdjusterTest : public FRoomSideWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FRoomSideWorldTest::SetUp();
			// This has to come before a crate is spawned, because a crate settles at its spawn
			// whether it gets the adjuster's treatment or fall prevention.
			SetSwitch(true);
			Recorder = NewObject<URoomSideAdjustRecorder>(GetTransientPackage());
			Recorder->AddToRoot();
			Rooted.Add(Recorder);
		}

		virtual void TearDown() override
		{
			// The console variable belongs to the whole process and would otherwise stay on for
			// later tests.
			SetSwitch(false);
			FRoomSideWorldTest::TearDown();
		}

		static void SetSwitch(bool bOn)
		{
			IConsoleManager::Get().FindConsoleVariable(TEXT("ActorPlacementAdjuster.Enable"))->Set(bOn ? 1 : 0);
		}

		ARoomSideTestCrate* SpawnCrate(const FVector& Location, AActor* Owner = nullptr)
		{
			FActorSpawnParameters Params;
			Params.Owner = Owner;
			// The sunk crates overlap the floor on purpose; another collision setting could shift
			// them or refuse the spawn, and the start position would no longer be the one asked
			// for.
			Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
			ARoomSideTestCrate* Crate = World->SpawnActor<ARoomSideTestCrate>(Location, FRotator::ZeroRotator, Params);
			// Binding after the spawn misses no move, since an adjustment waits at least one tick.
			Crate->Adjuster->OnLocationAdjustment.AddDynamic(Recorder, &URoomSideAdjustRecorder::OnAdjusted);
			return Crate;
		}

		// Room 1's floor is the placed level's box named Floor: its top is at Z 0.
		static bool IsOnRoomOneFloor(const ARoomSideTestCrate* Crate)
		{
			// A crate that is not attached has no parent actor and counts as not on the floor.
			const AActor* Parent = Crate->GetAttachParentActor();
			return Parent != nullptr && Parent->GetName().Contains(TEXT("Floor"));
		}

		URoomSideAdjustRecorder* Recorder = nullptr;
	};
}

TEST_F(FActorPlacementAdjusterTest, ASunkCrateIsLiftedOntoItsFloorOnceWithPhysicsOffAndAttached)
{
	// The crate's centre starts 50 below the floor's top at Z 0. The crate reaches 25 from its
	// centre, so it should come to rest at Z 25 with X and Y unchanged.
	const FVector Sunk = RoomCenter(1) + FVector(50.f, 20.f, -50.f);
	ARoomSideTestCrate* Crate = SpawnCrate(Sunk);
	EXPECT_FALSE(IsValid(Crate->FallPrevention)) << "switched on, it takes the fall prevention's place";
	EXPECT_FALSE(Crate->Adjuster->IsLocationAdjusted()) << "the adjustment waits one tick";
	Step(3);
	ASSERT_TRUE(Crate->Adjuster->IsLocationAdjusted());
	const FVector Expected(Sunk.X, Sunk.Y, 25.f);
	EXPECT_TRUE(Crate->GetActorLocation().Equals(Expected, 0.01f)) << TCHAR_TO_UTF8(*Crate->GetActorLocation().ToString());
	// One broadcast, whose key is the place before the move and whose value is the place after it.
	ASSERT_EQ(Recorder->Moves.Num(), 1);
	EXPECT_TRUE(Recorder->Moves[0].Key.Equals(Sunk, 0.01f));
	EXPECT_TRUE(Recorder->Moves[0].Value.Equals(Expected, 0.01f));
	EXPECT_FALSE(Crate->Box->IsSimulatingPhysics());
	EXPECT_TRUE(IsOnRoomOneFloor(Crate));
	EXPECT_FALSE(Crate->Adjuster->IsRuntimeSpawn()) << "spawned at run time: the flag reads false (kept as it stands)";

	// Later readiness of its room changes nothing.
	Overseer()->SetRoomGameReady(1, false);
	// Going from not ready to ready raises the readiness again, and a crate that is already
	// adjusted must not answer it with a second move.
	Overseer()->SetRoomGameReady(1, true);
	Step();
	EXPECT_EQ(Recorder->Moves.Num(), 1);

	// Restored from its room snapshot, a copy keeps the place and makes the same decisions.
	FDespawnedActorInfo Record;
	Crate->Despawnable->SaveState(Record);
	// The original goes first, so the copy does not spawn inside it at the same spot.
	Crate->Destroy();
	ARoomSideTestCrate* Restored = SpawnCrate(Expected);
	// The checks up to the next Step run with no tick in between, so the flag, the place, the
	// physics and the attachment all come from RestoreState itself and not from a new adjustment.
	ASSERT_TRUE(Restored->Despawnable->RestoreState(Record));
	EXPECT_TRUE(Restored->Adjuster->IsLocationAdjusted());
	EXPECT_TRUE(Restored->Adjuster->GetAdjustedLocation().Equals(Expected, 0.01f));
	EXPECT_FALSE(Restored->Box->IsSimulatingPhysics());
	EXPECT_TRUE(IsOnRoomOneFloor(Restored));
	Step(3);
	EXPECT_TRUE(Restored->GetActorLocation().Equals(Expected, 0.5f)) << TCHAR_TO_UTF8(*Restored->GetActorLocation().ToString());
}

TEST_F(FActorPlacementAdjusterTest, OwnersThatAreLeftWhereTheyAre)
{
	// Spawn is a function so that each crate is made in its own turn of the loop, after the
	// recorder is emptied and with the case's name in the trace.
	struct FCase
	{
		const TCHAR* Name;
		TFunction<ARoomSideTestCrate*()> Spawn;
		bool bFallPreventionStays;
	};
	const FCase Cases[] = {
		{TEXT("floating 50 above the floor: no drop by default"), [this] { return SpawnCrate(RoomCenter(1) + FVector(0.f, 0.f, 75.f)); }, false},
		{TEXT("owned by a loot box"), [this] { return SpawnCrate(RoomCenter(1) + FVector(0.f, 0.f, -50.f), World->SpawnActor<ALootBox>()); }, false},
		{TEXT("no ground within reach and none around"), [this] { return SpawnCrate(RoomCenter(0) + FVector(0.f, 0.f, -50.f)); }, false},
		{TEXT("switched off by both the ini key and the console variable"), [this] {
			 // The switch is off only around the spawn. Turning it on again does not win this
			 // crate over, which shows that the choice is made once, and the fixture's state is
			 // back for what follows.
			 SetSwitch(false);
			 ARoomSideTestCrate* Crate = SpawnCrate(RoomCenter(1) + FVector(0.f, 0.f, -50.f));
			 SetSwitch(true);
			 return Crate;
		 }, true},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		Recorder->Moves.Reset();
		ARoomSideTestCrate* Crate = Case.Spawn();
		const FVector Start = Crate->GetActorLocation();
		// With physics on, gravity would move the floating crate and the location check would
		// measure the fall instead of the adjuster.
		Crate->Box->SetSimulatePhysics(false);
		Step(3);
		EXPECT_FALSE(Crate->Adjuster->IsLocationAdjusted());
		EXPECT_TRUE(Recorder->Moves.IsEmpty());
		EXPECT_TRUE(Crate->GetActorLocation().Equals(Start, 0.01f));
		EXPECT_EQ(Crate->GetAttachParentActor(), nullptr);
		EXPECT_EQ(IsValid(Crate->FallPrevention), Case.bFallPreventionStays);
		// Several cases use the middle of room 1, so a crate left behind would stand in the way of
		// the next.
		Crate->Destroy();
	}

	// Either switch is enough, so the console variable is turned off here to let the key act
	// alone. The key is needed only while the crate spawns and is put back before the first check,
	// as the config is shared by the process.
	GConfig->SetBool(TEXT("Brenholt"), TEXT("bEnableActorPlacementAdjuster"), true, GGameIni);
	SetSwitch(false);
	ARoomSideTestCrate* ByIni = SpawnCrate(RoomCenter(1) + FVector(0.f, 0.f, -50.f));
	GConfig->SetBool(TEXT("Brenholt"), TEXT("bEnableActorPlacementAdjuster"), false, GGameIni);
	Step(3);
	EXPECT_TRUE(ByIni->Adjuster->IsLocationAdjusted()) << "the game ini's key alone switches it on";
}

TEST_F(FActorPlacementAdjusterTest, APlacementCorrectionEndsAFlyOutThrow)
{
	ARoomSideTestCrate* Crate = SpawnCrate(RoomCenter(1) + FVector(0.f, 0.f, -50.f));
	UFlyOutComponent* FlyOut = NewObject<UFlyOutComponent>(Crate, TEXT("FlyOut"));
	// Registered while the adjustment still waits for its tick, so the component is already
	// listening when the move is broadcast.
	FlyOut->RegisterComponent();
	ASSERT_TRUE(FlyOut->IsActive());
	Step(3);
	ASSERT_TRUE(Crate->Adjuster->IsLocationAdjusted());
	EXPECT_FALSE(FlyOut->IsActive());
	FlyOut->DestroyComponent();
	// The binding is looked up by object and function name, so the text must match the handler's
	// name exactly; a changed name would make this check pass for the wrong reason.
	EXPECT_FALSE(Crate->Adjuster->OnLocationAdjustment.Contains(FlyOut, TEXT("OnActorPlacementAdjusted")))
		<< "its end of play removes the binding";
}

TEST_F(FActorPlacementAdjusterTest, GroundTaggedNotValidIsNeverAttachedToAndARoomNotReadyIsWaitedFor)
{
	// Set before the spawn; otherwise the crate would find its room ready and be adjusted within
	// the three steps.
	Overseer()->SetRoomGameReady(2, false);
	// The block's centre is at Z -50 and it reaches 50 up, so its top is at Z 0 and the crate
	// should rest at Z 25, as on room 1's floor.
	ARoomSideTestBlock* Ground = SpawnBlock(RoomCenter(2) + FVector(0.f, 0.f, -50.f), FVector(300.f, 300.f, 50.f));
	Ground->Tags.Add(TEXT("NotValidGround"));
	ARoomSideTestCrate* Crate = SpawnCrate(RoomCenter(2) + FVector(0.f, 0.f, -50.f));
	Step(3);
	EXPECT_FALSE(Crate->Adjuster->IsLocationAdjusted()) << "room 2 is not game-ready yet";
	// The event is raised for room 1 while the crate stands in room 2, so the listener has to
	// compare the room index before it acts.
	Overseer()->OnRoomGameReady.Broadcast(nullptr, 1);
	EXPECT_FALSE(Crate->Adjuster->IsLocationAdjusted()) << "another room's readiness";
	Overseer()->SetRoomGameReady(2, true);
	Step();
	ASSERT_TRUE(Crate->Adjuster->IsLocationAdjusted());
	EXPECT_NEAR(Crate->GetActorLocation().Z, 25.f, 0.01f);
	EXPECT_FALSE(Crate->Box->IsSimulatingPhysics()) << "physics still goes off";
	EXPECT_EQ(Crate->GetAttachParentActor(), nullptr);
}

TEST_F(FActorPlacementAdjusterTest, WithNoGroundBelowTheFirstFreeSunflowerPointIsTaken)
{
	// Ground only on the far side of X = StandX - 50: the first sunflower point (angle 2.4 rad,
	// 100 away) lies over it, the crate itself does not.
	const float X = RoomCenter(2).X;
	SpawnBlock(FVector(X - 300.f, 0.f, -50.f), FVector(250.f, 400.f, 50.f));
	ARoomSideTestCrate* Crate = SpawnCrate(FVector(X, 0.f, 100.f));
	// Keeps the crate from falling while its adjustment waits, which would move the centre the
	// sunflower points are laid around.
	Crate->Box->SetSimulatePhysics(false);
	Step(3);
	ASSERT_TRUE(Crate->Adjuster->IsLocationAdjusted());
	// The cosine is about -0.737 and the sine 0.675, so the point lies near X - 73.7 and Y 67.5.
	// That is some 24 past the block's edge at X - 50, and 25 above its top at Z 0.
	const FVector Expected(X + FMath::Cos(2.3999631f) * 100.f, FMath::Sin(2.3999631f) * 100.f, 25.f);
	EXPECT_TRUE(Crate->GetActorLocation().Equals(Expected, 0.05f)) << TCHAR_TO_UTF8(*Crate->GetActorLocation().ToString());
}

TEST(AsyncQueryDataTests, HandlesAreValidOnlyWhileTheWorldStillKnowsEveryOne)
{
	FAsyncQueryDataArray Array;
	FAsyncQueryDataMap Map;
	EXPECT_FALSE(Array.IsDataValid(nullptr));
	EXPECT_FALSE(Array.HasData());
	// A handle made up by hand that no world has issued. It counts as data held, yet can never be
	// valid data, so HasData and IsDataValid are told apart.
	FTraceHandle Unknown(7, 0, 12345);
	Array.AddData(Unknown);
	FName Name(TEXT("Left"));
	Map.AddData(Name, Unknown);
	Map.AddData(Name, Unknown);
	EXPECT_EQ(Map.Handles.Num(), 1) << "a name asked again replaces its handle";
	EXPECT_TRUE(Array.HasData());
	EXPECT_FALSE(Array.IsDataValid(nullptr)) << "no world";
	Array.ClearData();
	Map.ClearData();
	EXPECT_FALSE(Array.HasData());
	EXPECT_FALSE(Map.HasData());
}

TEST_F(FActorPlacementAdjusterTest, AsyncQueryHandlesLiveForTheirFrameAndTheNextOnly)
{
	FAsyncQueryDataArray Traces;
	FAsyncQueryDataMap Named;
	EXPECT_FALSE(Traces.IsDataValid(World)) << "nothing held";
	FTraceHandle First = World->AsyncLineTraceByChannel(EAsyncTraceType::Single, FVector(0.f, 0.f, 100.f), FVector(0.f, 0.f, -100.f), ECC_GameTraceChannel8);
	FTraceHandle Overlap = World->AsyncOverlapByChannel(FVector::ZeroVector, FQuat::Identity, ECC_GameTraceChannel8, FCollisionShape::MakeSphere(10.f));
	Traces.AddData(First);
	FName Name(TEXT("Overlap"));
	// The engine checks overlap handles and trace handles separately, so the map has to be told
	// which kind it holds before it is asked.
	Named.bOverlapQuery = true;
	Named.AddData(Name, Overlap);
	EXPECT_TRUE(Traces.IsDataValid(World));
	EXPECT_TRUE(Named.IsDataValid(World));
	Step();
	EXPECT_TRUE(Traces.IsDataValid(World)) << "readable during the next frame";
	FTraceHandle Second = World->AsyncLineTraceByChannel(EAsyncTraceType::Single, FVector(0.f, 0.f, 100.f), FVector(0.f, 0.f, -100.f), ECC_GameTraceChannel8);
	// After the next Step, First is two frames old and Second only one. Second alone would still
	// be readable, so the false result comes from First.
	Traces.AddData(Second);
	Step();
	EXPECT_FALSE(Traces.IsDataValid(World)) << "one stale handle spoils the batch";
	EXPECT_FALSE(Named.IsDataValid(World));
}
