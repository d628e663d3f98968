// Host and client each boot the same three box rooms and stream room 1 themselves: what each
// peer's snapshot of the room brings back when it hides and shows again, and that only the host
// respawns replicated actors (the client gets the host's by replication).
#include "CorvainGameState.h"
#include "EngineUtils.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Components/DespawnableActorComponent.h"
#include "Game/LevelGen/LevelGenBaseActor.h"
#include "Game/Spawning/MasterOverseer.h"
#include "BoxRoomSet.h"
#include "Logging/CapturedLog.h"
#include "Net/NetPairTest.h"
#include "RoomsTestTypes.h"

namespace
{
	const FGuid PeerDoorGuid(0x10, 0x20, 0x30, 0x40);
	const FGuid PeerItemGuid(0x11, 0x21, 0x31, 0x41);

	class FRoomSnapshotNetTest : public FNetPairTest
	{
	protected:
		virtual void ConfigureNetPair(FNetPairOptions& Options) override
		{
			// A boot map's name: each peer's world counts as a generated level.
			Options.MapName = TEXT("FastBoot_RoomSnapshotsNet");
			Options.GameModeClass = ARoomsTestGameMode::StaticClass();
			Options.ServerGameInstanceClass = URoomsTestGameInstance::StaticClass();
			Options.ClientGameInstanceClass = URoomsTestGameInstance::StaticClass();
		}

		virtual void SetUp() override
		{
			FNetPairTest::SetUp();
			Host.MakeRoomsIn(*ServerWorld, 3);
			Client.MakeRoomsIn(*ClientWorld, 3);
			for (FBoxRoomSet* Peer : { &Host, &Client })
			{
				Peer->LevelGen->SetMapFinished(true);
				Peer->StartBiome();
			}
		}

		virtual void TearDown() override
		{
			for (UWorld* World : { ServerWorld, ClientWorld })
			{
				UBiomeManager::Get(World)->SetCurrentBiomeMap(nullptr, nullptr);
			}
			FNetPairTest::TearDown();
		}

		static UMasterOverseer* Overseer(const FBoxRoomSet& Peer)
		{
			return Peer.RoomsWorld->GetGameState<ACorvainGameState>()->GetMasterOverseer();
		}

		static FRoomSnapshot& Stored(const FBoxRoomSet& Peer, int32 Room)
		{
			return Overseer(Peer)->GetRoomPersistenceSnapshotByFingerprint(Room, UMasterOverseer::GetRoomSublevelFingerprint(Peer.RoomsWorld, Room));
		}

		static void Activate(const FBoxRoomSet& Peer, int32 Room) { Overseer(Peer)->OnRoomActivated(Room, ERoomActivationEventType::PlayerActivation); }

		template <class T>
		static TArray<T*> Living(UWorld* World)
		{
			TArray<T*> Result;
			for (TActorIterator<T> It(World); It; ++It)
			{
				if (!It->IsActorBeingDestroyed() && It->GetClass() == T::StaticClass())
				{
					Result.Add(*It);
				}
			}
			return Result;
		}

		ARoomsTestReplicatedPersistable* SpawnOnHost(const FVector& Location, int32 Value)
		{
			FActorSpawnParameters Parameters;
			Parameters.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
			ARoomsTestReplicatedPersistable* Actor = ServerWorld->SpawnActor<ARoomsTestReplicatedPersistable>(Location, FRotator::ZeroRotator, Parameters);
			Actor->Value = Value;
			return Actor;
		}

		FBoxRoomSet Host;
		FBoxRoomSet Client;
	};
}

// The host's dropped pickup comes back once, respawned by the host and copied to the client; a
// killed enemy stays dead; each peer's placed door comes back open as its level loads again and
// its collected item does not.
TEST_F(FRoomSnapshotNetTest, ALeftRoomComesBackAlikeOnBothPeersAndOnlyTheHostRespawns)
{
	TMap<const FBoxRoomSet*, ARoomsTestPersistable*> Doors;
	for (FBoxRoomSet* Peer : { &Host, &Client })
	{
		ULevel* Level = Peer->ShownLevel(1);
		Peer->Show(1);
		ARoomsTestPersistable* Door = Peer->Place<ARoomsTestPersistable>(Level, FBoxRoomSet::RoomCenter(1), PeerDoorGuid);
		ARoomsTestPersistable* Item = Peer->Place<ARoomsTestPersistable>(Level, FBoxRoomSet::RoomCenter(1) + FVector(200.f, 0.f, 0.f), PeerItemGuid);
		ASSERT_TRUE(Door && Item);
		Door->Value = 1;
		Item->Despawnable->DisableSerializationCalls(true);
		Doors.Add(Peer, Door);
	}
	ARoomsTestReplicatedPersistable* Pickup = SpawnOnHost(FBoxRoomSet::RoomCenter(1) + FVector(0.f, 200.f, 0.f), 5);
	ARoomsTestReplicatedPersistable* Enemy = SpawnOnHost(FBoxRoomSet::RoomCenter(1) + FVector(0.f, -200.f, 0.f), 9);
	ASSERT_NE(ReplicateToClient<ARoomsTestReplicatedPersistable>(Pickup), nullptr);
	ASSERT_NE(ReplicateToClient<ARoomsTestReplicatedPersistable>(Enemy), nullptr);
	Enemy->Destroy();
	ASSERT_TRUE(StepUntil([this] { return Living<ARoomsTestReplicatedPersistable>(ClientWorld).Num() == 1; }));

	Host.Hide(1);
	Client.Hide(1);
	EXPECT_EQ(Stored(Host, 1).Num(), 2) << "the door and the pickup";
	EXPECT_EQ(Stored(Client, 1).Num(), 2) << "the client's own door and its copy of the pickup";
	ASSERT_TRUE(StepUntil([this] { return Living<ARoomsTestReplicatedPersistable>(ClientWorld).IsEmpty(); }))
		<< "the host's despawn reaches the client's copy";

	// The room's level unloads and loads again on each peer.
	for (FBoxRoomSet* Peer : { &Host, &Client })
	{
		for (ARoomsTestPersistable* Placed : Living<ARoomsTestPersistable>(Peer->RoomsWorld))
		{
			Placed->Destroy();
		}
		ULevel* Reloaded = Peer->ShownLevel(1);
		ARoomsTestPersistable* Door = Peer->Place<ARoomsTestPersistable>(Reloaded, FBoxRoomSet::RoomCenter(1), PeerDoorGuid);
		ASSERT_NE(Door, nullptr);
		EXPECT_EQ(Door->Value, 1) << "open again";
		EXPECT_EQ(Peer->Place<ARoomsTestPersistable>(Reloaded, FBoxRoomSet::RoomCenter(1) + FVector(200.f, 0.f, 0.f), PeerItemGuid), nullptr) << "collected";
	}

	FCapturedLog Log(TEXT("Rooms"));
	Host.Show(1);
	Activate(Host, 1);
	Client.Show(1);
	Activate(Client, 1);
	EXPECT_EQ(Log.CountLinesWith("Room 1 restored: 0 in place, 1 respawned, 0 duplicates"), 1) << "the host";
	EXPECT_EQ(Log.CountLinesWith("Room 1 restored: 0 in place, 0 respawned, 0 duplicates"), 1) << "the client refuses the replicated entry";
	EXPECT_EQ(Stored(Client, 1).Num(), 0) << "and empties its snapshot as the host does";

	const TArray<ARoomsTestReplicatedPersistable*> OnHost = Living<ARoomsTestReplicatedPersistable>(ServerWorld);
	ASSERT_EQ(OnHost.Num(), 1) << "the pickup once, the killed enemy never";
	EXPECT_EQ(OnHost[0]->Value, 5);
	ASSERT_NE(ReplicateToClient<ARoomsTestReplicatedPersistable>(OnHost[0]), nullptr);
	EXPECT_EQ(Living<ARoomsTestReplicatedPersistable>(ClientWorld).Num(), 1) << "the client holds only the host's copy";
}

// A client's restore that destroys what its snapshot does not list leaves the host's replicated
// actors alone: the host decides what is gone and replication carries it.
TEST_F(FRoomSnapshotNetTest, AClientsRestoreDestroysOnlyItsOwnUnlistedActors)
{
	Client.Show(1);
	ARoomsTestReplicatedPersistable* Replicated = SpawnOnHost(FBoxRoomSet::RoomCenter(1), 3);
	ARoomsTestReplicatedPersistable* Copy = ReplicateToClient<ARoomsTestReplicatedPersistable>(Replicated);
	ASSERT_NE(Copy, nullptr);
	FActorSpawnParameters Parameters;
	Parameters.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
	ARoomsTestPersistable* Local = ClientWorld->SpawnActor<ARoomsTestPersistable>(FBoxRoomSet::RoomCenter(1), FRotator::ZeroRotator, Parameters);

	// The client's world counts as generated, so the room's own actors are the candidates; one
	// entry for an actor nobody has keeps the restore from being empty.
	FRoomSnapshot Snapshot;
	FDespawnedActorInfo Other;
	Other.ActorClass = ARoomsTestReplicatedPersistable::StaticClass();
	Other.UniqueActorGUID = FGuid(1, 2, 3, 4);
	Other.RoomIndex = 1;
	Snapshot.Add(MoveTemp(Other));
	Overseer(Client)->ApplyPersistenceSnapshotToActors_Internal(Snapshot, { Copy, Local }, true, 1, false);
	EXPECT_TRUE(IsValid(Copy) && !Copy->IsActorBeingDestroyed());
	EXPECT_TRUE(!IsValid(Local) || Local->IsActorBeingDestroyed());
	EXPECT_EQ(Living<ARoomsTestReplicatedPersistable>(ClientWorld).Num(), 1) << "and spawns no copy of its own for the unmatched entry";
}
