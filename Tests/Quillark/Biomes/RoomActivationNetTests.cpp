#include "BiomeTestTypes.h"
#include "CorvainGameState.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenRoomStreamingActor.h"
#include "Game/LevelGen/Radud/RadudLocatorSpawnInfoComponent.h"
#include "Game/LevelGen/Radud/RadudRoomActivationManager.h"
#include "Game/Pickups/Door.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/CorvainPlayerState.h"
#include "Game/Player/ProgressManager.h"
#include "Game/Social/ServerRelay.h"
#include "Game/Spawning/MasterOverseer.h"
#include "Net/NetPairTest.h"
#include "UObject/StrongObjectPtr.h"

#include <gtest/gtest.h>
#include "World/RoomRecordsTestAccess.h"

namespace
{
	// Host and client on the same four-room corridor, every room shown and game-ready on both.
	class FRoomActivationNetTest : public FNetPairTest
	{
	protected:
		virtual void ConfigureNetPair(FNetPairOptions& Options) override
		{
			Options.GameModeClass = ABiomeTestGameMode::StaticClass();
			Options.ServerGameInstanceClass = UBiomeTestGameInstance::StaticClass();
			Options.ClientGameInstanceClass = UBiomeTestGameInstance::StaticClass();
		}

		virtual void SetUp() override
		{
			FNetPairTest::SetUp();
			ServerMap = MakeMap(ServerWorld);
			ClientMap = MakeMap(ClientWorld);
		}

		virtual void TearDown() override
		{
			UBiomeManager::Get(ServerWorld)->SetCurrentBiomeMap(nullptr, nullptr);
			UBiomeManager::Get(ClientWorld)->SetCurrentBiomeMap(nullptr, nullptr);
			ServerMap.Reset();
			ClientMap.Reset();
			FNetPairTest::TearDown();
		}

		TStrongObjectPtr<ULevelGenMapIngame> MakeMap(UWorld* World)
		{
			TStrongObjectPtr<ULevelGenMapIngame> Map(NewObject<ULevelGenMapIngame>(GetTransientPackage()));
			Map->MapData = NewObject<ULevelGenMap>(Map.Get());
			Map->MapData->Rooms.SetNum(4);
			for (int32 Room = 0; Room < 4; ++Room)
			{
				if (Room + 1 < 4)
				{
					FLevelGenMapDoorInstance& Link = Map->MapData->UsedDoors.AddDefaulted_GetRef();
					Link.RoomIndex = Room;
					Link.RoomIndexDest = Room + 1;
				}
				ALevelGenRoomStreamingActor* Streaming = World->SpawnActor<ALevelGenRoomStreamingActor>();
				Streaming->RoomIndex = Room;
				Streaming->SetRoomStateForTesting(ERoomState::Visible);
				Map->RoomLevels.Add(Streaming);
				UMasterOverseer* Overseer = World->GetGameState<ACorvainGameState>()->GetMasterOverseer();
				RoomRecordsTestAccess::AddRoomRecord(*Overseer, Room);
				Overseer->SetRoomGameReady(Room, true);
			}
			UBiomeManager::Get(World)->SetCurrentBiomeMap(Map.Get(), nullptr);
			return Map;
		}

		ACorvainPlayerState* ClientStateOnServer() const { return ServerSidePC()->GetPlayerState<ACorvainPlayerState>(); }
		URadudRoomActivationManager* ServerActivation() const { return ServerGameState<ACorvainGameState>()->GetRoomActivationManager(); }

		TStrongObjectPtr<ULevelGenMapIngame> ServerMap;
		TStrongObjectPtr<ULevelGenMapIngame> ClientMap;
	};
}

TEST_F(FRoomActivationNetTest, TheHostKeepsTheClientsRoomActive)
{
	UProgressManager* Progress = ServerGameState<ACorvainGameState>()->GetProgressManager();
	ADoor* Door = SpawnOnServer<ADoor>();
	Door->RadudSpawnInfo->SetRadudSpawnInfo(1, 2, nullptr);

	Progress->SetPlayerRoom(HostPC()->GetPlayerState<APlayerState>(), 0);
	Progress->SetPlayerRoom(ClientStateOnServer(), 3);
	EXPECT_TRUE(ServerActivation()->IsRoomActive(0));
	EXPECT_TRUE(ServerActivation()->IsRoomActive(3)) << "the client's room, reported on the host";
	EXPECT_EQ(ServerActivation()->GetLocalPlayerRoom(), 0);

	Progress->SetPlayerRoom(ClientStateOnServer(), 40);
	EXPECT_TRUE(ServerActivation()->IsRoomActive(3)) << "a room the map does not have changes nothing";

	Progress->SetPlayerRoom(ClientStateOnServer(), -1);
	EXPECT_FALSE(ServerActivation()->IsRoomActive(3)) << "a client that left keeps nothing active";
	EXPECT_TRUE(ServerActivation()->IsRoomActive(0));
}

TEST_F(FRoomActivationNetTest, ADoorWaitsForTheRoomsEveryPlayerHasLoaded)
{
	ADoor* Door = SpawnOnServer<ADoor>();
	Door->RadudSpawnInfo->SetRadudSpawnInfo(1, 2, nullptr);
	ADoor* OnClient = ReplicateToClient<ADoor>(Door);
	ASSERT_NE(OnClient, nullptr);
	EXPECT_EQ(OnClient->RadudSpawnInfo->RoomIndex, 1) << "the locator's rooms reach the client";
	EXPECT_EQ(OnClient->RadudSpawnInfo->ReferredRoomIndex, 2);

	AServerRelay* Own = Cast<ACorvainPlayerController>(ClientPC())->ServerRelay;
	ASSERT_NE(Own, nullptr);
	Own->ServerLoadedRoomsInfo(nullptr, { 1 });
	Step(3);
	EXPECT_FALSE(Door->RadudSpawnInfo->AreConnectingRoomsLoadedAndReady()) << "the client has not loaded room 2";
	EXPECT_FALSE(Door->TryOpenDoor(false));
	EXPECT_FALSE(Door->bIsOpen);

	Own->ServerLoadedRoomsInfo(nullptr, { 2, 1 });
	Step(3);
	ServerGameState<ACorvainGameState>()->GetProgressManager()->SetPlayerRoom(HostPC()->GetPlayerState<APlayerState>(), 1);
	EXPECT_TRUE(Door->TryOpenDoor(false));
	EXPECT_TRUE(ServerActivation()->IsRoomActive(1));
	EXPECT_TRUE(ServerActivation()->IsRoomActive(2));

	ServerMap->RoomLevels[2]->SetRoomStateForTesting(ERoomState::Visible, ERoomStreamingOperation::Hiding);
	EXPECT_FALSE(Door->RadudSpawnInfo->AreConnectingRoomsLoadedAndReady()) << "a room hiding on the host";
}

// The host decides a room's lockdown: the client's copy of the room's open door closes with it
// (each machine opens and closes its own copy) and stays shut while it lasts; the host's release
// ends it there too.
TEST_F(FRoomActivationNetTest, TheHostsLockdownClosesTheClientsDoorAndItsReleaseEndsIt)
{
	ADoor* Door = SpawnOnServer<ADoor>();
	Door->RadudSpawnInfo->SetRadudSpawnInfo(1, 2, nullptr);
	ADoor* OnClient = ReplicateToClient<ADoor>(Door);
	ASSERT_NE(OnClient, nullptr);
	OnClient->bIsOpen = true;

	AActor* Source = SpawnOnServer<AActor>();
	UProgressManager* Progress = ServerGameState<ACorvainGameState>()->GetProgressManager();
	ASSERT_TRUE(Progress->ActivateRoomLockdown(1, Source));
	EXPECT_TRUE(Door->IsLockdown());
	EXPECT_TRUE(Progress->IsRoomLockeddown(1));
	ASSERT_TRUE(StepUntil([&] { return OnClient->IsLockdown(); }));
	EXPECT_FALSE(OnClient->IsDoorOpen()) << "the client's door closed with the lockdown";
	EXPECT_FALSE(OnClient->TryOpenDoor(false)) << "and stays shut while it lasts";

	ASSERT_TRUE(Progress->DeactivateRoomLockdown(Source, -1));
	EXPECT_TRUE(StepUntil([&] { return !OnClient->IsLockdown(); }));
}
