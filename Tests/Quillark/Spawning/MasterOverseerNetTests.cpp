// Host and client on the same map of three box rooms: what each peer does with an activation
// while the client skips snapshot work, which room each peer gives a replicated enemy, and a
// room lockdown the host decides.
#include "Collision/CollisionMesh.h"
#include "CorvainGameState.h"
#include "EngineUtils.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Components/RoomLockdownControlComponent.h"
#include "Game/Components/CorvainUniqueActorID.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Damage/CorvainDamageEvent.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Player/ProgressManager.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "Game/LevelGen/Radud/RadudLocatorSpawnInfoComponent.h"
#include "Game/LevelGen/Radud/RadudRoomActivationComponent.h"
#include "Game/LevelObjects/Door.h"
#include "Game/Spawning/MasterOverseer.h"
#include "Game/Spawning/SpawnerSphereActor.h"
#include "Game/Spawning/RoomOverseer.h"
#include "Game/Spawning/SpawningConsoleVariables.h"
#include "Net/NetPairTest.h"
#include "RoomSideTestTypes.h"
#include "RoomsTestTypes.h"
#include "UObject/StrongObjectPtr.h"
#include "World/RoomRecordsTestAccess.h"

namespace
{
	// Gives each peer its own copy of the same three-room map, so that both work out room numbers
	// alone and the tests can compare the answers.
	class FMasterOverseerNetTest : public FNetPairTest
	{
	protected:
		virtual void ConfigureNetPair(FNetPairOptions& Options) override
		{
			// The game mode decides the class of the game state, and the tests reach the overseer
			// and the progress manager through ACorvainGameState on both peers.
			Options.GameModeClass = ARoomsTestGameMode::StaticClass();
		}

		virtual void SetUp() override
		{
			FNetPairTest::SetUp();
			ServerMap = MakeMap(ServerWorld);
			ClientMap = MakeMap(ClientWorld);
		}

		virtual void TearDown() override
		{
			// Reset here as well as in the test, because a failed ASSERT leaves the test early and
			// the variable is shared by the whole process.
			SpawningConsoleVariables::CVarIgnoreRoomSnapshotOnClient->Set(false);
			// The biome managers let go of the maps while the worlds still exist; after that the
			// strong pointers can be dropped.
			UBiomeManager::Get(ServerWorld)->SetCurrentBiomeMap(nullptr, nullptr);
			UBiomeManager::Get(ClientWorld)->SetCurrentBiomeMap(nullptr, nullptr);
			ServerMap.Reset();
			ClientMap.Reset();
			FNetPairTest::TearDown();
		}

		static TStrongObjectPtr<ULevelGenMapIngame> MakeMap(UWorld* World)
		{
			TStrongObjectPtr<ULevelGenMapIngame> Map(NewObject<ULevelGenMapIngame>());
			Map->MapData = NewObject<ULevelGenMap>(Map.Get());
			for (int32 Room = 0; Room < 3; ++Room)
			{
				// The rooms span X -500 to 500, 700 to 1700 and 1900 to 2900. So X 2400 is the
				// middle of room 2 and X 600 lies in the gap between rooms 0 and 1.
				const FBox Box(FVector(Room * 1200.f - 500.f, -500.f, -500.f), FVector(Room * 1200.f + 500.f, 500.f, 500.f));
				FLevelGenMapRoomInstance& Instance = Map->MapData->Rooms.AddDefaulted_GetRef();
				Instance.Room = NewObject<ULevelGenRoomInfo>(Map.Get());
				Instance.Collision.AABB = Box;
				Instance.Collision.Tris = FCollisionMesh::BoxTriangles(Box);
			}
			Map->RebuildSpatialStructures();
			// No level actor is given: the rooms exist only as shapes to look positions up in,
			// with no streaming behind them.
			UBiomeManager::Get(World)->SetCurrentBiomeMap(Map.Get(), nullptr);
			return Map;
		}

		// Room 1 waits for its deactivation timer and holds a snapshot of its current sublevels.
		static UMasterOverseer* PrepareRoom(UWorld* World)
		{
			UMasterOverseer* Overseer = World->GetGameState<ACorvainGameState>()->GetMasterOverseer();
			// No streaming actor announces a room here, so its record is added by hand before the
			// overseer is told of the deactivation.
			RoomRecordsTestAccess::AddRoomRecord(*Overseer, 1);
			Overseer->OnRoomDeactivated(1, ERoomActivationEventType::Deactivation);
			// Snapshots are kept under a fingerprint of the room's sublevels. It is taken from the
			// same world, so the later activation works out the same key and finds this entry.
			FRoomSnapshot& Snapshot = Overseer->GetRoomPersistenceSnapshotByFingerprint(1, UMasterOverseer::GetRoomSublevelFingerprint(World, 1));
			// An empty entry is enough, since the tests only count the entries left.
			Snapshot.Add(FDespawnedActorInfo());
			return Overseer;
		}

		TStrongObjectPtr<ULevelGenMapIngame> ServerMap;
		TStrongObjectPtr<ULevelGenMapIngame> ClientMap;
	};
}

TEST_F(FMasterOverseerNetTest, AClientSkippingSnapshotsLeavesItsRoomAloneOnActivation)
{
	// Both worlds run in one process and read the same variable, so the host sees it set too and
	// must apply its snapshot all the same.
	SpawningConsoleVariables::CVarIgnoreRoomSnapshotOnClient->Set(true);
	UMasterOverseer* Host = PrepareRoom(ServerWorld);
	UMasterOverseer* Client = PrepareRoom(ClientWorld);
	// An applied snapshot is emptied; a skipped one keeps its entry.
	const auto Entries = [](UMasterOverseer* Overseer)
	{
		return Overseer->GetRoomPersistenceSnapshotByFingerprint(1, UMasterOverseer::GetRoomSublevelFingerprint(Overseer, 1)).Num();
	};

	Host->OnRoomActivated(1, ERoomActivationEventType::PlayerActivation);
	Client->OnRoomActivated(1, ERoomActivationEventType::PlayerActivation);

	EXPECT_FALSE(Host->GetRoomPersistenceData(1).DeactivationTimerHandle.IsValid());
	EXPECT_EQ(Entries(Host), 0);
	EXPECT_TRUE(Client->GetRoomPersistenceData(1).DeactivationTimerHandle.IsValid());
	EXPECT_EQ(Entries(Client), 1);

	SpawningConsoleVariables::CVarIgnoreRoomSnapshotOnClient->Set(false);
	// With the variable off, the same activation does its work late. This shows that the skipped
	// one had left the timer and the entry usable.
	Client->OnRoomActivated(1, ERoomActivationEventType::PlayerActivation);
	EXPECT_FALSE(Client->GetRoomPersistenceData(1).DeactivationTimerHandle.IsValid());
	EXPECT_EQ(Entries(Client), 0);
}

TEST_F(FMasterOverseerNetTest, BothPeersPutAReplicatedEnemyInTheSameRoom)
{
	FActorSpawnParameters Params;
	Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
	AEnemyBase* Enemy = ServerWorld->SpawnActor<AEnemyBase>(FVector(2400.f, 0.f, 0.f), FRotator::ZeroRotator, Params);
	ASSERT_NE(Enemy, nullptr);
	AEnemyBase* Copy = ReplicateToClient<AEnemyBase>(Enemy);
	ASSERT_NE(Copy, nullptr);
	// The second argument is what comes back when no room is found, so -1 cannot be mistaken for a
	// room.
	EXPECT_EQ(ARoomOverseer::GetActorRoomIndex(Enemy, -1), 2);
	EXPECT_EQ(ARoomOverseer::GetActorRoomIndex(Copy, -1), 2);

	// X 600 is past room 0's end at 500 and short of room 1's start at 700.
	Enemy->SetActorLocation(FVector(600.f, 0.f, 0.f));
	Step(4);
	EXPECT_EQ(ARoomOverseer::GetActorRoomIndex(Enemy, -1), -1) << "between rooms, and the level it came from is no room's";
	EXPECT_EQ(ARoomOverseer::GetActorRoomIndex(Copy, -1), ARoomOverseer::GetActorRoomIndex(Enemy, -1));
}

namespace
{
	URoomLockdownControlComponent* AddLockdownInRoomOne(UWorld* World)
	{
		AActor* Owner = World->SpawnActor<AActor>();
		USceneComponent* Root = NewObject<USceneComponent>(Owner, TEXT("Root"));
		// A bare actor has no root component and could not be moved without one, so the root comes
		// before the location.
		Owner->SetRootComponent(Root);
		Root->RegisterComponent();
		// The middle of room 1, set before the lockdown component is added.
		Owner->SetActorLocation(FVector(1200.f, 0.f, 100.f));
		return URoomLockdownControlComponent::AddWithSettings(Owner, false, false, 0x7FFFFFFF);
	}
}

// The host locks room 1 and the client's copy of the room's open door closes and locks, and
// opens to use again when the host lets go; a lockdown the client starts on its own machine
// changes no door of the host's.
TEST_F(FMasterOverseerNetTest, TheHostsLockdownClosesTheClientsDoorAndAClientsOwnChangesNone)
{
	// X 1790 is in the gap between room 1, which ends at 1700, and room 2, which starts at 1900.
	// The position alone names no room, so the next line gives the two that the door joins.
	ADoor* Door = ServerWorld->SpawnActor<ADoor>(FVector(1790.f, 0.f, 0.f), FRotator::ZeroRotator);
	Door->RadudSpawnInfo->SetRadudSpawnInfo(1, 2, nullptr);
	ADoor* Copy = ReplicateToClient<ADoor>(Door);
	ASSERT_NE(Copy, nullptr);
	// Opened directly on both peers, so that a later closing can be seen on each.
	Door->bIsOpen = true;
	Copy->bIsOpen = true;
	TStrongObjectPtr<URoomSideLockRecorder> Heard(NewObject<URoomSideLockRecorder>());
	UProgressManager* ClientProgress = ClientWorld->GetGameState<ACorvainGameState>()->GetProgressManager();
	ClientProgress->OnRoomLockdownChanged.AddDynamic(Heard.Get(), &URoomSideLockRecorder::OnRoomLockdown);

	URoomLockdownControlComponent* ClientLockdown = AddLockdownInRoomOne(ClientWorld);
	ClientLockdown->EnableLockdown(true);
	// There is no event to wait for when nothing should happen, so a fixed number of steps gives a
	// wrong change time to show.
	Step(10);
	EXPECT_FALSE(Door->IsLockdown());
	EXPECT_FALSE(Copy->IsLockdown()) << "the client's door follows the host's only";
	EXPECT_TRUE(Copy->IsDoorOpen());
	ClientLockdown->DisableLockdown();
	// The client's own lockdown may have been heard too; the list is emptied so that it holds only
	// what the host causes.
	Heard->RoomChanges.Reset();

	URoomLockdownControlComponent* HostLockdown = AddLockdownInRoomOne(ServerWorld);
	HostLockdown->EnableLockdown(true);
	// Checked without a step: on the host the door locks within the call, and only the client has
	// to wait.
	ASSERT_TRUE(Door->IsLockdown());
	EXPECT_FALSE(Door->IsDoorOpen());
	ASSERT_TRUE(StepUntil([&] { return Copy->IsLockdown(); }));
	EXPECT_FALSE(Copy->IsDoorOpen()) << "the client's open door closes as it locks";
	// The room's change and the door's lock need not arrive in the same step, so they are waited
	// for separately. The result is not used because the check below shows a list that stayed
	// empty.
	StepUntil([&] { return !Heard->RoomChanges.IsEmpty(); });
	EXPECT_EQ(Heard->RoomChanges, TArray<int32>({1}));

	HostLockdown->DisableLockdown();
	ASSERT_TRUE(StepUntil([&] { return !Copy->IsLockdown(); }));
	StepUntil([&] { return Heard->RoomChanges.Num() == 2; });
	// The release is heard as -2 and not as room 1 again, which gives the list 1, -2.
	EXPECT_EQ(Heard->RoomChanges, TArray<int32>({1, -2}));
}

namespace
{
	// Single-room play on both peers: each has its own copy of the room's overseer and area, as
	// each loads the room's level.
	class FRoomSpawnNetTest : public FNetPairTest
	{
	protected:
		virtual void ConfigureNetPair(FNetPairOptions& Options) override { Options.GameModeClass = ARoomsTestGameMode::StaticClass(); }

		static ATestRoomOverseer* MakeRoom(UWorld* World)
		{
			ASpawnerSphereActor* Area = World->SpawnActor<ASpawnerSphereActor>(FVector(0.f, 0.f, 300.f), FRotator::ZeroRotator);
			// The same name as in the category spawn below, which is how the area and the enemies
			// are brought together.
			Area->Category = TEXT("Ranged");
			ATestRoomOverseer* Room = World->SpawnActor<ATestRoomOverseer>();
			// Stands in for a room's content: the overseer calls it when it asks what to spawn.
			// Minimum and maximum are both 2, so the number of enemies does not depend on chance.
			Room->OnHandleSpawning = [](ATestRoomOverseer& Overseer)
			{
				Overseer.AddCategorySpawn(TEXT("Ranged"), ARoomsTestEnemy::StaticClass(), FCategoryMaterializerSpawnInfo(), 2, 2, 1.f);
				FName Selected;
				TArray<FTransform> Positions;
				Overseer.SpawnRandomCategory(Selected, Positions, false, false);
			};
			return Room;
		}
	};
}

TEST_F(FRoomSpawnNetTest, OnlyTheHostSpawnsAndTheClientCountsTheCopies)
{
	ATestRoomOverseer* HostRoom = MakeRoom(ServerWorld);
	ATestRoomOverseer* ClientRoom = MakeRoom(ClientWorld);
	// Raised by hand on each peer, as no player walks into the room. Both get the same event, so
	// any difference between them comes from host and client.
	HostRoom->RoomActivation->OnRoomActivated.Broadcast(0, ERoomActivationEventType::PlayerActivation);
	ClientRoom->RoomActivation->OnRoomActivated.Broadcast(0, ERoomActivationEventType::PlayerActivation);
	ASSERT_EQ(HostRoom->Spawned.Num(), 2);
	EXPECT_TRUE(ClientRoom->SpawningPasses.IsEmpty()) << "a client's overseer asks its content for nothing";
	// A random draw changes the global seed, so an equal seed afterwards proves that none was
	// made.
	const uint32 Seed = FMath::GetRandSeed();
	TArray<FTransform> Positions;
	// Calls the spawn directly, past the activation, to show that a client is held back here as
	// well.
	ClientRoom->SpawnCategory(FCategorySpawnInfo{ TEXT("Ranged"), ARoomsTestEnemy::StaticClass(), 1, 1, 1.f }, Positions, false, false);
	EXPECT_TRUE(Positions.IsEmpty());
	EXPECT_EQ(FMath::GetRandSeed(), Seed) << "and draws nothing";

	// Each enemy must have its copy before the counting; a null would otherwise show only as a
	// number too low.
	for (AActor* Enemy : HostRoom->Spawned)
	{
		ASSERT_NE(ReplicateToClient<ARoomsTestEnemy>(Enemy), nullptr) << "the client sees the host's enemies";
	}
	Step(4);
	EXPECT_EQ(UMasterOverseer::GetNumberOfEnemiesInRoom(ServerWorld, 0), 2);
	EXPECT_EQ(UMasterOverseer::GetNumberOfEnemiesInRoom(ClientWorld, 0), 2) << "the client's copies count in its room";
	// Two enemies are counted in the room, but the overseer itself spawned none of them.
	EXPECT_EQ(ClientRoom->GetSpawnCount(), 0);
}

TEST_F(FRoomSpawnNetTest, BothPeersClearTheRoomWhenTheHostsEnemiesDie)
{
	ATestRoomOverseer* HostRoom = MakeRoom(ServerWorld);
	ATestRoomOverseer* ClientRoom = MakeRoom(ClientWorld);
	for (UWorld* World : { ServerWorld, ClientWorld })
	{
		ACorvainGameState* GameState = World->GetGameState<ACorvainGameState>();
		// The players have been in the room: it is explored on each peer.
		GameState->GetProgressManager()->ExploredRooms.Add(0);
	}
	HostRoom->RoomActivation->OnRoomActivated.Broadcast(0, ERoomActivationEventType::PlayerActivation);
	ClientRoom->RoomActivation->OnRoomActivated.Broadcast(0, ERoomActivationEventType::PlayerActivation);
	ASSERT_EQ(HostRoom->Spawned.Num(), 2);
	for (AActor* Enemy : HostRoom->Spawned)
	{
		ASSERT_NE(ReplicateToClient<ARoomsTestEnemy>(Enemy), nullptr);
	}
	Step(4);
	for (AActor* Enemy : HostRoom->Spawned)
	{
		// The deaths are caused on the host alone, so whatever the client learns has come over the
		// network.
		Cast<AEnemyBase>(Enemy)->GetHealthComponent()->Die();
	}
	Step(30);
	EXPECT_TRUE(ServerWorld->GetGameState<ACorvainGameState>()->IsRoomCleared(0));
	EXPECT_TRUE(ClientWorld->GetGameState<ACorvainGameState>()->IsRoomCleared(0)) << "the host's clearing reaches the client";
	// Two enemies die, yet the room completes once.
	EXPECT_EQ(HostRoom->Completions, 1);
}

// A client's copies are not the host's enemies (some die before they arrive, some are missed):
// its room clears when the host's does, not when its own copies are gone.
TEST_F(FRoomSpawnNetTest, AClientsRoomClearsWithTheHostsNotWithItsOwnCopies)
{
	ATestRoomOverseer* HostRoom = MakeRoom(ServerWorld);
	ATestRoomOverseer* ClientRoom = MakeRoom(ClientWorld);
	for (UWorld* World : { ServerWorld, ClientWorld })
	{
		World->GetGameState<ACorvainGameState>()->GetProgressManager()->ExploredRooms.Add(0);
	}
	HostRoom->RoomActivation->OnRoomActivated.Broadcast(0, ERoomActivationEventType::PlayerActivation);
	ClientRoom->RoomActivation->OnRoomActivated.Broadcast(0, ERoomActivationEventType::PlayerActivation);
	ASSERT_EQ(HostRoom->Spawned.Num(), 2);
	TArray<AEnemyBase*> Copies;
	for (AActor* Enemy : HostRoom->Spawned)
	{
		// The copies are kept so that they can be made to die apart from their originals.
		Copies.Add(ReplicateToClient<ARoomsTestEnemy>(Enemy));
		ASSERT_NE(Copies.Last(), nullptr);
	}
	Step(4);
	// The client hears of its copies' deaths while the host's enemies live (as when the host has
	// an enemy whose copy never came).
	for (AEnemyBase* Copy : Copies)
	{
		// Calling the _Implementation runs the body of the multicast on this copy only. Nothing is
		// sent, so the host's enemies stay alive.
		Copy->GetHealthComponent()->MulticastDeath_Implementation(Copy, FCorvainDamageEvent());
	}
	// As many steps as the test before gives the host's clearing to arrive, so a wrong clearing
	// would have time to show.
	Step(30);
	const ACorvainGameState* ClientState = ClientWorld->GetGameState<ACorvainGameState>();
	EXPECT_FALSE(ClientState->IsRoomCleared(0)) << "the client's own copies dying clears nothing";
	EXPECT_FALSE(ServerWorld->GetGameState<ACorvainGameState>()->IsRoomCleared(0));

	for (AActor* Enemy : HostRoom->Spawned)
	{
		Cast<AEnemyBase>(Enemy)->GetHealthComponent()->Die();
	}
	ASSERT_TRUE(StepUntil([&] { return ClientState->IsRoomCleared(0); })) << "the host's clearing reaches the client";
	// One clearing in total: the copies' earlier deaths have not been counted as another.
	EXPECT_EQ(ClientState->GetProgressManager()->GetTotalClearedRooms(), 1);
}

// Each peer makes its own extra room actors: a local class once on each, nothing replicated.
TEST_F(FMasterOverseerNetTest, EachPeerSpawnsItsOwnLocalExtraActorsAndNoServerOnlyOnes)
{
	// Local and Replicated keep the default spawn mode and differ only in their class, while
	// ServerOnly differs by its mode. The counts expected on each peer are 1, 0 and 0.
	const auto Configure = [](UWorld* World)
	{
		UMasterOverseer* Overseer = World->GetGameState<ACorvainGameState>()->GetMasterOverseer();
		FRoomExtraActorSpawn Local(ARoomsTestMarker::StaticClass());
		FRoomExtraActorSpawn ServerOnly(ARoomsTestOtherMarker::StaticClass());
		ServerOnly.SpawnMode = EExtraActorSpawnMode::ServerOnly;
		FRoomExtraActorSpawn Replicated(ARoomsTestReplicatedMarker::StaticClass());
		Overseer->RoomExtraActorSpawns = { Local, ServerOnly, Replicated };
		RoomRecordsTestAccess::AddRoomRecord(*Overseer, 1);
		// Comes last because readiness sets off the spawning; the list and the room's record must
		// be there by then.
		Overseer->SetRoomGameReady(1, true);
	};
	Configure(ServerWorld);
	Configure(ClientWorld);
	Step(10);
	const auto Count = [](UWorld* World, UClass* Class)
	{
		int32 Found = 0;
		for (TActorIterator<AActor> It(World, Class); It; ++It)
		{
			// The iterator also returns subclasses, so the exact class is compared to keep the
			// three counts apart.
			Found += It->GetClass() == Class ? 1 : 0;
		}
		return Found;
	};
	for (UWorld* World : { ServerWorld, ClientWorld })
	{
		EXPECT_EQ(Count(World, ARoomsTestMarker::StaticClass()), 1) << *World->GetName();
		EXPECT_EQ(Count(World, ARoomsTestOtherMarker::StaticClass()), 0) << *World->GetName() << ": server-only entries are left open";
		EXPECT_EQ(Count(World, ARoomsTestReplicatedMarker::StaticClass()), 0) << *World->GetName();
	}
}

// A room's placed actor is loaded by each peer with its level: both salt its stored ID with the
// same room, so both name it alike.
TEST_F(FMasterOverseerNetTest, BothPeersGiveAPlacedActorTheSameSaltedID)
{
	// Four different words, so that a change to any of them, or a swap, would be seen.
	const FGuid Stored(0x51, 0x52, 0x53, 0x54);
	const auto Place = [&Stored](UWorld* World, const FVector& Location)
	{
		FActorSpawnParameters Parameters;
		// Makes the spawned actor pass for one loaded with a level, the kind whose stored ID is
		// salted.
		Parameters.ObjectFlags = RF_WasLoaded;
		Parameters.bDeferConstruction = true;
		ARoomsTestIdentified* Actor = World->SpawnActor<ARoomsTestIdentified>(ARoomsTestIdentified::StaticClass(), FTransform(Location), Parameters);
		// The spawn is deferred so that the stored ID is in place before FinishSpawning, during
		// which it is salted. Set later, it would overwrite the result.
		Actor->ID->ActorID = Stored;
		Actor->FinishSpawning(FTransform(Location));
		return Actor->ID->ActorID;
	};
	// Room 0 is left out because adding 0 changes nothing. Rooms 1 and 2 turn the last word 0x54
	// into 0x55 and 0x56, so the same placed actor gets a different ID in each room.
	for (const int32 Room : { 1, 2 })
	{
		const FVector Location(Room * 1200.f, 0.f, 0.f);
		const FGuid OnHost = Place(ServerWorld, Location);
		EXPECT_EQ(OnHost, FGuid(Stored.A, Stored.B, Stored.C, Stored.D + Room)) << Room;
		EXPECT_EQ(Place(ClientWorld, Location), OnHost) << Room;
	}
}
