// The room tracker's own view of its rooms: door crossings, door distances, and the periodic step
// that keeps the overseer's lists and removes owners lost outside every room.
#include "Async/TaskGraphInterfaces.h"
#include "Components/SceneComponent.h"
#include "Game/Components/RoomTrackerComponent.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/Spawning/MasterOverseer.h"
#include "RoomsTestTypes.h"
#include "RoomsWorldTest.h"

namespace
{
	// Four rooms in a row; the door from room i to room i + 1 faces +X and stands DoorInset inside
	// room i's box, so an owner just past it is still inside room i by position.
	class FRoomTrackerTest : public FRoomsWorldTest
	{
	protected:
		static constexpr float DoorInset = 100.f;

		void SetUp() override
		{
			FRoomsWorldTest::SetUp();
			MakeRooms(4);
			// The doors are put in place before StartBiome, so the biome starts with their final
			// positions. The loop goes by each door's own room index, whatever the order of the
			// list.
			for (FLevelGenMapDoorInstance& Door : Map->UsedDoors)
			{
				Door.Transform = FTransform(RoomCenter(Door.RoomIndex) + FVector(RoomSize * 0.5f - DoorInset, 0.f, 0.f)).ToMatrixWithScale();
			}
			StartBiome();
		}

		// Prepare runs before the component is registered, so the options it sets are already
		// there when the tracker starts up. The owner is movable, as the tests relocate it with
		// SetActorLocation.
		URoomTrackerComponent* SpawnTracked(const FVector& Location, TFunction<void(URoomTrackerComponent&)> Prepare = nullptr)
		{
			AActor* Owner = World->SpawnActor<ARoomsTestMarker>(Location, FRotator::ZeroRotator);
			Owner->GetRootComponent()->Mobility = EComponentMobility::Movable;
			URoomTrackerComponent* Tracker = NewObject<URoomTrackerComponent>(Owner, TEXT("Tracker"));
			if (Prepare)
			{
				Prepare(*Tracker);
			}
			Tracker->RegisterComponent();
			return Tracker;
		}

		// Tracking finishes in a task outside the world step. Each frame therefore waits for that
		// task and then drains the game thread's queue, so its results are applied before the next
		// frame or check.
		void Frames(int32 Count)
		{
			for (int32 Frame = 0; Frame < Count; ++Frame)
			{
				Step();
				Overseer()->WaitForTrackedActorsTask();
				FTaskGraphInterface::Get().ProcessThreadUntilIdle(ENamedThreads::GameThread);
			}
		}
	};
}

TEST_F(FRoomTrackerTest, TheDoorTrackerFollowsCrossingsAndMeasuresTheDoors)
{
	URoomTrackerComponent* Tracker = SpawnTracked(RoomCenter(0), [](URoomTrackerComponent& T) { T.bCalculateEnterExitDistances = true; });
	AActor* Owner = Tracker->GetOwner();
	// The door's transform is at the height of the room's centre, but the distance is measured to
	// a point 300 above it, which is what this vector stands for.
	const FVector Door0 = RoomCenter(0) + FVector(RoomSize * 0.5f - DoorInset, 0.f, 300.f);
	Frames(1);
	EXPECT_EQ(Tracker->GetCurrentRoomIndex(), 0);
	EXPECT_EQ(Tracker->GetNextRoomIndex(), 1);
	EXPECT_NEAR(Tracker->GetExitDistance(), FVector::Dist(RoomCenter(0), Door0), 0.01f);
	EXPECT_EQ(Tracker->GetEnterDistance(), -1.f) << "no room before";

	struct FCase
	{
		const TCHAR* Name;
		FVector Location;
		int32 Current;
		int32 Previous;
		int32 Next;
	};
	// The cases run in order on one tracker, each starting from the rooms the last one left. In
	// the first, 700 below the measured point is 400 below the door's transform and does not count
	// as a crossing; in the second, 300 below is level with the transform and does.
	const FCase Cases[] = {
		{ TEXT("a door far below is not crossed"), Door0 + FVector(50.f, 0.f, -700.f), 0, -1, 1 },
		{ TEXT("past the door, still inside room 0 by position"), Door0 + FVector(50.f, 0.f, -300.f), 1, 0, 2 },
		{ TEXT("on through the next door"), RoomCenter(1) + FVector(RoomSize * 0.5f - DoorInset + 50.f, 0.f, 0.f), 2, 1, 3 },
		{ TEXT("a room whose only door leads back has no exit"), RoomCenter(3), 3, 2, -1 },
		{ TEXT("a third room resets the history"), RoomCenter(0), 0, -1, 1 },
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		Owner->SetActorLocation(Case.Location);
		Frames(1);
		EXPECT_EQ(Tracker->GetCurrentRoomIndex(), Case.Current);
		EXPECT_EQ(Tracker->GetPreviousRoomIndex(), Case.Previous);
		EXPECT_EQ(Tracker->GetNextRoomIndex(), Case.Next);
		// A distance of -1 stands for no door, so it must be negative exactly when there is no
		// next room.
		EXPECT_EQ(Tracker->GetExitDistance() < 0.f, Case.Next == -1);
		// Holds only for the second case, where the owner has gone from room 0 to room 1 through
		// door 0.
		if (Case.Previous == 0)
		{
			EXPECT_EQ(Tracker->PrevDoorIndices, TArray<int32>({ 0 })) << "the door just passed is the only entry door";
			EXPECT_GT(Tracker->GetEnterDistance(), 0.f);
		}
	}
}

TEST_F(FRoomsWorldTest, InSingleRoomPlayTheDoorTrackerReportsRoomZero)
{
	AActor* Owner = World->SpawnActor<ARoomsTestMarker>();
	URoomTrackerComponent* Tracker = NewObject<URoomTrackerComponent>(Owner);
	Tracker->bCalculateEnterExitDistances = true;
	Tracker->RegisterComponent();
	Step(2);
	EXPECT_EQ(Tracker->GetCurrentRoomIndex(), 0);
	EXPECT_EQ(Tracker->GetExitDistance(), -1.f);
	EXPECT_EQ(Tracker->GetEnterDistance(), -1.f);
}

TEST_F(FRoomTrackerTest, AnOwnerLostOutsideEveryRoomSelfDestructsAfterItsTime)
{
	auto SelfDestructing = [](URoomTrackerComponent& T)
	{
		T.bSelfDestructOutsideRoom = true;
		T.SelfDestructTimer = 1.f;
	};
	URoomTrackerComponent* Lost = SpawnTracked(RoomCenter(1), SelfDestructing);
	URoomTrackerComponent* WithFallback = SpawnTracked(RoomCenter(2), SelfDestructing);
	WithFallback->FallbackRoomIndex = 2;
	ASSERT_TRUE(Lost->IsOverseerTracking());
	// Weak pointers, because the overseer's step may destroy the owners and the test must be able
	// to ask afterwards.
	TWeakObjectPtr<AActor> LostOwner = Lost->GetOwner();
	TWeakObjectPtr<AActor> KeptOwner = WithFallback->GetOwner();
	// These 90 frames are more than twice the 40 that remove the lost owner below, which shows
	// that the time does not run down inside a room.
	Frames(90);
	EXPECT_TRUE(LostOwner.IsValid()) << "inside its room";

	// Neither owner ends up in a room: one goes to 1.5 spacings and the other to 2.5. The fallback
	// index is then the only difference between them.
	const FVector BetweenRooms(RoomSpacing * 1.5f, 0.f, 0.f);
	LostOwner->SetActorLocation(BetweenRooms);
	KeptOwner->SetActorLocation(BetweenRooms + FVector(RoomSpacing, 0.f, 0.f));
	Frames(40);
	EXPECT_FALSE(LostOwner.IsValid()) << "outside every room after its time: removed";
	// The checks that follow read the tracker, which goes away with its owner.
	ASSERT_TRUE(KeptOwner.IsValid()) << "the fallback room keeps it";
	EXPECT_EQ(WithFallback->GetTrackedRoomIndex(), 2);
	EXPECT_TRUE(Overseer()->GetRoomPersistenceData(2).TrackedActors.Contains(KeptOwner)) << "the step and the overseer agree on its room";
}
