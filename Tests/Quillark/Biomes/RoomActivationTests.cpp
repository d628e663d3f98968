#include "BiomeTestTypes.h"
#include "BiomeWorldTest.h"
#include "CorvainGameState.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenRoomStreamingActor.h"
#include "Game/LevelGen/Radud/RadudLocatorSpawnInfoComponent.h"
#include "Game/LevelGen/Radud/RadudRoomActivationManager.h"
#include "Game/Pickups/Door.h"
#include "Game/Spawning/MasterOverseer.h"

#include <gtest/gtest.h>
#include "World/RoomRecordsTestAccess.h"

namespace
{
	// A corridor of rooms 0-1-2-...; each test adds the doors it needs between neighbours.
	class FRoomActivationTest : public FBiomeWorldTest
	{
	protected:
		void MakeCorridor(int32 NumRooms, bool bAllReady = true)
		{
			// The world started as a single room, whose room 0 the player entered and
			// activated: the map handed over here starts with no player room and nothing spawned.
			Manager()->SetLocalPlayerRoom(World, -1);
			Manager()->UpdateRoomDeactivations(World);
			Manager()->RemoveAsSpawnedRoom(0);
			Ingame = NewObject<ULevelGenMapIngame>(GetTransientPackage());
			Ingame->MapData = NewObject<ULevelGenMap>(Ingame);
			Ingame->AddToRoot();
			Rooted.Add(Ingame);
			Ingame->MapData->Rooms.SetNum(NumRooms);
			for (int32 Room = 0; Room + 1 < NumRooms; ++Room)
			{
				FLevelGenMapDoorInstance& Link = Ingame->MapData->UsedDoors.AddDefaulted_GetRef();
				Link.RoomIndex = Room;
				Link.RoomIndexDest = Room + 1;
			}
			Biomes()->SetCurrentBiomeMap(Ingame, nullptr);
			for (int32 Room = 0; Room < NumRooms; ++Room)
			{
				ALevelGenRoomStreamingActor* Streaming = World->SpawnActor<ALevelGenRoomStreamingActor>();
				Streaming->RoomIndex = Room;
				Streaming->SetRoomStateForTesting(ERoomState::Visible);
				Ingame->RoomLevels.Add(Streaming);
				RoomRecordsTestAccess::AddRoomRecord(*Overseer(), Room);
				if (bAllReady)
				{
					Overseer()->SetRoomGameReady(Room, true);
				}
			}
		}

		ADoor* AddDoor(int32 RoomA, int32 RoomB, bool bOpen = false, bool bAlwaysOpen = false)
		{
			ADoor* Door = World->SpawnActor<ADoor>();
			Door->bIsOpen = bOpen;
			Door->bAlwaysOpen = bAlwaysOpen;
			Door->RadudSpawnInfo->SetRadudSpawnInfo(RoomA, RoomB, nullptr);
			return Door;
		}

		URadudRoomActivationManager* Manager() const { return GameState()->GetRoomActivationManager(); }
		UMasterOverseer* Overseer() const { return GameState()->GetMasterOverseer(); }

		TArray<int32> Active() const
		{
			TArray<int32> Rooms = Manager()->GetActiveRooms().Array();
			Rooms.Sort();
			return Rooms;
		}

		ULevelGenMapIngame* Ingame = nullptr;
	};
}

TEST_F(FRoomActivationTest, WalkingThroughAClosingDoorMovesTheActiveArea)
{
	MakeCorridor(4);
	ADoor* Door = AddDoor(1, 2);

	Manager()->SetLocalPlayerRoom(World, 0);
	EXPECT_EQ(Active(), TArray<int32>({ 0 })) << "the room itself; the open area is activated by the caller";
	Manager()->ActivateAdjacentOpenAreas(World, 0);
	EXPECT_EQ(Active(), TArray<int32>({ 0, 1 })) << "the closed door stops the area at room 1";

	Manager()->SetLocalPlayerRoom(World, 1);
	EXPECT_EQ(Active(), TArray<int32>({ 0, 1 }));

	ASSERT_TRUE(Door->OpenDoor());
	EXPECT_EQ(Active(), TArray<int32>({ 0, 1, 2, 3 })) << "an open door beside the player's room is crossed";

	Manager()->SetLocalPlayerRoom(World, 2);
	EXPECT_EQ(Active(), TArray<int32>({ 0, 1, 2, 3 })) << "from room 2 the open door is the first step";

	Door->CloseDoor();
	EXPECT_EQ(Active(), TArray<int32>({ 2, 3 })) << "closing the door drops the rooms behind it at once";
	EXPECT_EQ(Manager()->GetLocalPlayerRoom(), 2);
}

TEST_F(FRoomActivationTest, OnlyTheFirstStepCrossesAnOpenDoor)
{
	struct FCase
	{
		const TCHAR* Name;
		bool bSecondDoorOpen;
		bool bSecondDoorAlwaysOpen;
		TArray<int32> Expected;
	};
	const FCase Cases[] = {
		{ TEXT("a second open closing door does not extend the area"), true, false, { 0, 1, 2 } },
		{ TEXT("a closed closing door ends the area"), false, false, { 0, 1, 2 } },
		{ TEXT("an always-open door never separates rooms"), false, true, { 0, 1, 2, 3, 4 } },
	};
	for (const FCase& Case : Cases)
	{
		MakeCorridor(5);
		ADoor* First = AddDoor(1, 0, true);
		ADoor* Second = AddDoor(2, 3, Case.bSecondDoorOpen, Case.bSecondDoorAlwaysOpen);
		Manager()->SetLocalPlayerRoom(World, 1);
		Manager()->ActivateAdjacentOpenAreas(World, 1);
		Manager()->SetLocalPlayerRoom(World, 0);
		EXPECT_EQ(Active(), Case.Expected) << Case.Name;

		Manager()->SetLocalPlayerRoom(World, -1);
		Manager()->UpdateRoomDeactivations(World);
		First->Destroy();
		Second->Destroy();
	}
}

TEST_F(FRoomActivationTest, ARoomThatIsNotGameReadyWaitsForReadiness)
{
	MakeCorridor(3, false);
	AddDoor(1, 2);
	Overseer()->SetRoomGameReady(0, true);
	UBiomeEventRecorder* Recorder = Record();
	Manager()->OnRoomActivated.AddDynamic(Recorder, &UBiomeEventRecorder::OnRoomEvent);

	Manager()->SetLocalPlayerRoom(World, 0);
	Manager()->ActivateAdjacentOpenAreas(World, 0);
	Manager()->ActivateRoom(World, 1, ERoomActivationEventType::ManualActivation);
	EXPECT_EQ(Active(), TArray<int32>({ 0 })) << "room 1 is not ready: nothing activates it";

	Overseer()->SetRoomGameReady(1, true);
	EXPECT_EQ(Active(), TArray<int32>({ 0, 1 }));
	ASSERT_EQ(Recorder->RoomEvents.Num(), 2);
	EXPECT_EQ(Recorder->RoomEvents[1], FIntPoint(1, int32(ERoomActivationEventType::AdjacentActivation)));

	Overseer()->SetRoomGameReady(2, true);
	EXPECT_EQ(Active(), TArray<int32>({ 0, 1 })) << "room 2 lies outside the player's open area";

	Overseer()->SetRoomGameReady(1, false);
	EXPECT_EQ(Active(), TArray<int32>({ 0 })) << "a room that stops being ready deactivates";
}

TEST_F(FRoomActivationTest, RemotePlayersKeepTheirAreasActive)
{
	MakeCorridor(6);
	AddDoor(2, 3);
	Manager()->SetLocalPlayerRoom(World, 0);
	Manager()->SetRemotePlayerRoom(World, 7, 4);
	Manager()->ActivateAdjacentOpenAreas(World, 4);
	EXPECT_EQ(Active(), TArray<int32>({ 0, 3, 4, 5 }));

	Manager()->SetRemotePlayerRoom(World, 7, 99);
	Manager()->SetRemotePlayerRoom(World, 8, -5);
	EXPECT_EQ(Active(), TArray<int32>({ 0, 3, 4, 5 })) << "rooms the map does not have change nothing";

	Manager()->SetRemotePlayerRoom(World, 7, -1);
	EXPECT_EQ(Active(), TArray<int32>({ 0 })) << "a forgotten player keeps nothing active";
}

TEST_F(FRoomActivationTest, ARoomReadyForTwoPlayersActivatesTwice)
{
	MakeCorridor(3, false);
	Overseer()->SetRoomGameReady(0, true);
	Overseer()->SetRoomGameReady(2, true);
	Manager()->SetLocalPlayerRoom(World, 0);
	Manager()->SetRemotePlayerRoom(World, 3, 2);
	UBiomeEventRecorder* Recorder = Record();
	Manager()->OnRoomActivated.AddDynamic(Recorder, &UBiomeEventRecorder::OnRoomEvent);

	Overseer()->SetRoomGameReady(1, true);
	const FIntPoint Adjacent(1, int32(ERoomActivationEventType::AdjacentActivation));
	EXPECT_EQ(Recorder->RoomEvents, TArray<FIntPoint>({ Adjacent, Adjacent }));
}

TEST_F(FRoomActivationTest, LocatorsSpawnOnTheFirstActivationOnly)
{
	MakeCorridor(2);
	Manager()->SetLocalPlayerRoom(World, 0);
	Manager()->SetLocalPlayerRoom(World, 1);
	Manager()->SetLocalPlayerRoom(World, 0);
	EXPECT_EQ(Ingame->GetLocatorSpawnCount(0), 1);

	Manager()->RemoveAsSpawnedRoom(0);
	Manager()->SetLocalPlayerRoom(World, 1);
	Manager()->SetLocalPlayerRoom(World, 0);
	EXPECT_EQ(Ingame->GetLocatorSpawnCount(0), 2) << "a room removed from the spawned set spawns again";

	FRadudRoomActivationManagerData Saved;
	Manager()->SaveRoomActivationData(Saved);
	Biomes()->SetCurrentBiomeState(EBiomeState::Shutdown);
	EXPECT_FALSE(Manager()->IsSpawnedRoom(0));
	Manager()->LoadRoomActivationData(Saved);
	EXPECT_TRUE(Manager()->IsSpawnedRoom(0));
	EXPECT_TRUE(Manager()->IsSpawnedRoom(1));
	Manager()->SetLocalPlayerRoom(World, 1);
	Manager()->SetLocalPlayerRoom(World, 0);
	EXPECT_EQ(Ingame->GetLocatorSpawnCount(0), 2) << "a resumed run does not spawn a visited room twice";
}

TEST_F(FRoomActivationTest, ManualConnectionsAndAdjacentRegistrations)
{
	Manager()->ManuallyConnectRooms(3, 5);
	Manager()->ManuallyConnectRooms(5, 3);
	Manager()->ManuallyConnectRooms(-1, 2);
	ASSERT_EQ(Manager()->GetManualConnections().Num(), 1);
	EXPECT_EQ(Manager()->GetManualConnections()[0], (TPair<int32, int32>(3, 5)));
	EXPECT_TRUE(Manager()->AreRoomsManuallyConnected(5, 3));
	EXPECT_FALSE(Manager()->AreRoomsManuallyConnected(-1, 3));

	MakeCorridor(6, false);
	AddDoor(2, 3);
	AddDoor(3, 4);
	Manager()->SetLocalPlayerRoom(World, 3);
	Overseer()->SetRoomGameReady(3, true);
	Manager()->SetLocalPlayerRoom(World, -1);
	Manager()->SetLocalPlayerRoom(World, 3);
	Overseer()->SetRoomGameReady(5, true);
	EXPECT_TRUE(Manager()->IsRoomActive(5)) << "a manual connection joins the open area";
	Overseer()->SetRoomGameReady(2, true);
	EXPECT_FALSE(Manager()->IsRoomActive(2)) << "behind the closed door";

	Manager()->RegisterManualAdjacentRoom(0);
	Manager()->RegisterManualAdjacentRoom(0);
	Manager()->UnregisterManualAdjacentRoom(0);
	EXPECT_TRUE(Manager()->IsManualAdjacentRoom(0)) << "registrations are counted one by one";
	Overseer()->SetRoomGameReady(0, true);
	EXPECT_TRUE(Manager()->IsRoomActive(0)) << "a registered room activates when ready, wherever the players are";
}
