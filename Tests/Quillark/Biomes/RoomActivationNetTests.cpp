#include "BiomeTestTypes.h"
#include "DoorTestTypes.h"
#include "CorvainGameState.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenRoomStreamingActor.h"
#include "Game/LevelGen/Radud/RadudLocatorSpawnInfoComponent.h"
#include "Game/LevelGen/Radud/RadudRoomActivationManager.h"
#include "Game/LevelObjects/Door.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/CorvainPlayerState.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/Character.h"
#include "Components/BoxComponent.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Components/CapsuleComponent.h"
#include "Engine/CollisionProfile.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Paths.h"
#include "Game/Player/ProgressManager.h"
#include "Game/Social/ServerRelay.h"
#include "Game/Spawning/MasterOverseer.h"
#include "Net/NetPairTest.h"
#include "UObject/StrongObjectPtr.h"

#include <gtest/gtest.h>
#include "World/RoomRecordsTestAccess.h"

namespace
{
	// Host and client on the same eight-room corridor, every room shown and game-ready on both.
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
			// The collision profiles, before the players are made: doors' triggers overlap pawns.
			FPaths::SetProjectDir(FString::Printf(TEXT("%s/"), QUILLARK_SOURCE_DIR));
			FConfigCacheIni::LoadGlobalIniFile(GEngineIni, TEXT("Engine"), nullptr, true);
			UCollisionProfile::Get()->LoadProfileConfig();
			// The player's modes put its capsule back to its class default's profile, and class
			// defaults made before the profiles were loaded hold the fallback one.
			UCapsuleComponent* DefaultCapsule = GetMutableDefault<APlayerCharacter>()->GetCapsuleComponent();
			PreviousDefaultCapsuleProfile = DefaultCapsule->GetCollisionProfileName();
			DefaultCapsule->SetCollisionProfileName(TEXT("Player"));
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
			GetMutableDefault<APlayerCharacter>()->GetCapsuleComponent()->SetCollisionProfileName(PreviousDefaultCapsuleProfile);
		}

		TStrongObjectPtr<ULevelGenMapIngame> MakeMap(UWorld* World)
		{
			TStrongObjectPtr<ULevelGenMapIngame> Map(NewObject<ULevelGenMapIngame>(GetTransientPackage()));
			Map->MapData = NewObject<ULevelGenMap>(Map.Get());
			Map->MapData->Rooms.SetNum(RoomCount);
			for (int32 Room = 0; Room < RoomCount; ++Room)
			{
				if (Room + 1 < RoomCount)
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

		static constexpr int32 RoomCount = 8;
		FName PreviousDefaultCapsuleProfile;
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

// Each machine opens its own copy of a door for a character in its trigger: a door between rooms
// 3 and 7 brought to the client's player opens on both peers, and each activates both rooms.
TEST_F(FRoomActivationNetTest, TheClientsPlayerOpensADoorAndBothPeersActivateItsRooms)
{
	ACharacter* Own = ClientPC()->GetPawn<ACharacter>();
	ACharacter* OwnOnServer = ServerSidePC()->GetPawn<ACharacter>();
	ACharacter* Host = HostPC()->GetPawn<ACharacter>();
	ASSERT_TRUE(Own != nullptr && OwnOnServer != nullptr && Host != nullptr);
	// The corridor's rooms have no floor of their own: each machine's level gets one under the players.
	const float Feet = Own->GetActorLocation().Z - Own->GetCapsuleComponent()->GetScaledCapsuleHalfHeight();
	for (UWorld* World : {ServerWorld, ClientWorld})
	{
		AActor* Floor = World->SpawnActor<AActor>();
		UBoxComponent* Box = NewObject<UBoxComponent>(Floor, TEXT("Floor"));
		Box->InitBoxExtent(FVector(20000.f, 20000.f, 50.f));
		Box->SetCollisionProfileName(UCollisionProfile::BlockAll_ProfileName);
		Floor->SetRootComponent(Box);
		Box->RegisterComponent();
		Floor->SetActorLocation(FVector(0.f, 0.f, Feet - 50.f));
	}
	// The host's own player stands well away, so only the client's player reaches the door.
	Host->SetActorLocation(Host->GetActorLocation() + FVector(0.f, 5000.f, 0.f));

	ADoorTestDoor* Door = SpawnOnServer<ADoorTestDoor>();
	Door->SetActorLocation(OwnOnServer->GetActorLocation() + FVector(2000.f, 0.f, 0.f));
	Door->RadudSpawnInfo->SetRadudSpawnInfo(3, 7, nullptr);
	ADoorTestDoor* OnClient = ReplicateToClient<ADoorTestDoor>(Door);
	ASSERT_NE(OnClient, nullptr);
	// The door's class defaults may predate the profiles.
	for (ADoor* Copy : {static_cast<ADoor*>(Door), static_cast<ADoor*>(OnClient)})
	{
		Copy->Trigger->SetCollisionProfileName(TEXT("OverlapOnlyPawn"));
	}
	// Both players have loaded the door's rooms: the client says so, the host's own list replicates.
	Cast<ACorvainPlayerController>(ClientPC())->ServerRelay->ServerLoadedRoomsInfo(nullptr, { 3, 7 });
	HostPC()->GetPlayerState<ACorvainPlayerState>()->SetLoadedRooms({ 3, 7 });
	Step(3);
	EXPECT_FALSE(Door->bIsOpen);
	EXPECT_FALSE(OnClient->bIsOpen);
	EXPECT_FALSE(ServerActivation()->IsRoomActive(3));
	EXPECT_FALSE(ServerActivation()->IsRoomActive(7));

	// In front of the door, in its trigger and clear of its blocker, on both machines.
	// (A placed door stands still: each machine's copy is put there by its own level.)
	Door->SetActorLocation(OwnOnServer->GetActorLocation() + FVector(120.f, 0.f, 0.f));
	OnClient->SetActorLocation(Own->GetActorLocation() + FVector(120.f, 0.f, 0.f));
	ASSERT_TRUE(StepUntil([&] { return Door->bIsOpen && OnClient->bIsOpen; }));

	URadudRoomActivationManager* ClientActivation = ClientGameState<ACorvainGameState>()->GetRoomActivationManager();
	ASSERT_NE(ClientActivation, nullptr);
	for (const int32 Room : {3, 7})
	{
		EXPECT_TRUE(ServerActivation()->IsRoomActive(Room)) << "room " << Room << " on the host";
		EXPECT_TRUE(ClientActivation->IsRoomActive(Room)) << "room " << Room << " on the client";
	}
}
