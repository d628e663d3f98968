// A room's snapshot taken and given back, as a room that hides and is activated again costs the
// master overseer: a capture with despawn of 200 persistable actors of 40 bytes of state each
// (tracked in the room), a restore of 200 entries of which 150 find their actor by GUID and 50
// are respawned, and a resume point's capture of 60 rooms of 50 actors each into a copy of the
// records. The world boots as a generated level (a boot map's name) with the box-room map
// (BoxRoomMap.h) and a level actor whose 60 shown streaming actors hold no levels, so every room
// actor is a tracked one. Spawning the
// actors again between the timed passes is not timed.
#include "AllocationCounter.h"
#include "BoxRoomMap.h"
#include "Components/SceneComponent.h"
#include "CorvainGameState.h"
#include "Engine/World.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Components/DespawnableActorComponent.h"
#include "Game/LevelGen/LevelGenBaseActor.h"
#include "Game/LevelGen/LevelGenRoomStreamingActor.h"
#include "Game/Spawning/MasterOverseer.h"
#include "UObject/UObjectGlobals.h"
#include "SnapshotBenchmarkTypes.h"

#include <benchmark/benchmark.h>

ASnapshotBenchActor::ASnapshotBenchActor()
{
	SetRootComponent(CreateDefaultSubobject<USceneComponent>(TEXT("Root")));
	Despawnable = CreateDefaultSubobject<UDespawnableActorComponent>(TEXT("Despawnable"));
}

void ASnapshotBenchActor::PostInitializeComponents()
{
	Super::PostInitializeComponents();
	Despawnable->OnSerializeState.AddUniqueDynamic(this, &ASnapshotBenchActor::HandleSerializeState);
}

void ASnapshotBenchActor::HandleSerializeState(TScriptInterface<IDespawnableActorSerializer> Serializer)
{
	for (int32& Value : Values)
	{
		Serializer->SerializeInt(Value);
	}
}

namespace
{
	using namespace BoxRoomMap;

	struct FSnapshotWorld
	{
		UWorld* World = nullptr;
		UMasterOverseer* Overseer = nullptr;

		FSnapshotWorld()
		{
			ProcessNewlyLoadedUObjects();
			World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("FastBoot_SnapshotBenchmark"));
			World->InitializeActorsForPlay(FURL());
			World->BeginPlay();
			ACorvainGameState* GameState = World->SpawnActor<ACorvainGameState>();
			World->SetGameState(GameState);
			ALevelGenBaseActor* LevelGen = World->SpawnActor<ALevelGenBaseActor>();
			LevelGen->SetMapFinished(true);
			for (int32 Room = 0; Room < RoomsX * RoomsY; ++Room)
			{
				ALevelGenRoomStreamingActor* Streaming = World->SpawnActor<ALevelGenRoomStreamingActor>();
				Streaming->RoomIndex = Room;
				// Shown: a restore respawns only into a room that is shown.
				Streaming->SetRoomStateForTesting(ERoomState::Visible);
				LevelGen->RoomActors.Add(Streaming);
			}
			// A running biome: its despawnables initialise as they begin play, and the master
			// overseer makes a record per streaming actor.
			UBiomeManager* Biomes = GameState->GetBiomeManager();
			Biomes->SetCurrentBiome(EBiome::AlienForest);
			LevelGen->FinishedMap = MakeMap(1);
			Biomes->SetCurrentBiomeMap(LevelGen->FinishedMap, LevelGen);
			Biomes->SetCurrentBiomeState(EBiomeState::Running);
			Overseer = GameState->GetMasterOverseer();
			FBiomeData& Biome = Overseer->GetBiomeData(UMasterOverseer::GetActiveBiome(Overseer));
			for (int32 Room = Biome.RoomPersistenceDatas.Num(); Room < RoomsX * RoomsY; ++Room)
			{
				Biome.RoomPersistenceDatas.Emplace(Room);
			}
		}

		ASnapshotBenchActor* SpawnTracked(int32 Room, int32 Index)
		{
			const FVector At((Room % RoomsX) * RoomSpacing + 100.f + Index, (Room / RoomsX) * RoomSpacing + 100.f, RoomHeight * 0.5f);
			ASnapshotBenchActor* Actor = World->SpawnActor<ASnapshotBenchActor>(At, FRotator::ZeroRotator);
			Overseer->TransferTrackedActorRooms(Actor, -1, Room);
			return Actor;
		}

		FRoomSnapshot& Stored(int32 Room)
		{
			return Overseer->GetRoomPersistenceSnapshotByFingerprint(Room, UMasterOverseer::GetRoomSublevelFingerprint(World, Room));
		}
	};

	FSnapshotWorld& SnapshotWorld()
	{
		static FSnapshotWorld Level;
		return Level;
	}

	constexpr int32 BenchRoom = 7;

	void BM_SnapshotCaptureWithDespawn(benchmark::State& State)
	{
		FSnapshotWorld& Level = SnapshotWorld();
		const int32 NumActors = static_cast<int32>(State.range(0));
		int32 Entries = 0;
		for (auto _ : State)
		{
			State.PauseTiming();
			Level.Stored(BenchRoom).Empty(TEXT("next pass"));
			Level.Overseer->GetRoomPersistenceData(BenchRoom).TrackedActors.Reset();
			// The despawned actors go, as the game's collections take them: spawning looks its
			// new objects' names up among every object there is.
			CollectGarbage(RF_NoFlags);
			for (int32 Index = 0; Index < NumActors; ++Index)
			{
				Level.SpawnTracked(BenchRoom, Index);
			}
			State.ResumeTiming();
			Entries = Level.Overseer->CaptureRoomActorsIntoExistingRoomSnapshot(BenchRoom, true).Num();
		}
		State.counters["entries"] = Entries;
		State.counters["state bytes"] = Level.Stored(BenchRoom).Num() > 0 ? Level.Stored(BenchRoom)[0].State.Num() : 0;
	}
	// Fixed passes: each spawns the room anew outside the timing.
	BENCHMARK(BM_SnapshotCaptureWithDespawn)->Arg(200)->Iterations(200)->Unit(benchmark::kMicrosecond);

	// 200 entries: the first 150 actors stay in the world and are restored in place, the last 50
	// are gone and respawned.
	void BM_SnapshotRestore(benchmark::State& State)
	{
		FSnapshotWorld& Level = SnapshotWorld();
		constexpr int32 NumEntries = 200;
		constexpr int32 NumRespawned = 50;
		FRoomSnapshot Snapshot;
		TArray<AActor*> Present;
		for (int32 Index = 0; Index < NumEntries; ++Index)
		{
			ASnapshotBenchActor* Actor = Level.SpawnTracked(BenchRoom + 1, Index);
			Snapshot.Add(Actor->Despawnable->GenerateRespawnInfo());
			if (Index < NumEntries - NumRespawned)
			{
				Present.Add(Actor);
			}
			else
			{
				Actor->Destroy();
			}
		}
		for (auto _ : State)
		{
			Level.Overseer->RestoreRoomStateFromSnapshot(Snapshot, BenchRoom + 1, false, false);
			State.PauseTiming();
			FRoomPersistenceData& Record = Level.Overseer->GetRoomPersistenceData(BenchRoom + 1);
			for (const TWeakObjectPtr<AActor>& Respawned : Record.RuntimeSpawnedTrackerlessActors)
			{
				if (Respawned.IsValid())
				{
					Respawned->Destroy();
				}
			}
			Record.RuntimeSpawnedTrackerlessActors.Reset();
			CollectGarbage(RF_NoFlags);
			State.ResumeTiming();
		}
		State.counters["entries"] = Snapshot.Num();
		State.counters["respawned"] = NumRespawned;
	}
	BENCHMARK(BM_SnapshotRestore)->Iterations(200)->Unit(benchmark::kMicrosecond);

	void BM_CaptureEveryRoomSnapshot(benchmark::State& State)
	{
		FSnapshotWorld& Level = SnapshotWorld();
		static bool bFilled = false;
		if (!bFilled)
		{
			for (int32 Room = 0; Room < RoomsX * RoomsY; ++Room)
			{
				for (int32 Index = 0; Index < 50; ++Index)
				{
					Level.SpawnTracked(Room, Index);
				}
			}
			bFilled = true;
		}
		int32 Entries = 0;
		for (auto _ : State)
		{
			const TArray<FBiomeData> Copy = Level.Overseer->CaptureEveryRoomSnapshot(false, true);
			Entries = 0;
			for (const FBiomeData& Biome : Copy)
			{
				for (const FRoomPersistenceData& Record : Biome.RoomPersistenceDatas)
				{
					for (const FRoomSnapshot& Snapshot : Record.SubLevelSnapshots)
					{
						Entries += Snapshot.Num();
					}
				}
			}
		}
		State.counters["entries"] = Entries;
	}
	BENCHMARK(BM_CaptureEveryRoomSnapshot)->Unit(benchmark::kMicrosecond);
}
