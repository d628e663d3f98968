// A room's snapshot taken and given back, as a room that hides and is activated again costs the
// master overseer: a capture with despawn of 200 persistable actors of 40 bytes of state each
// (tracked in the room), a restore of 200 entries of which 150 find their actor by GUID and 50
// are respawned, and a resume point's capture of 60 rooms of 50 actors each into a copy of the
// records, in the world of SnapshotBenchWorld.h. Spawning the actors again between the timed
// passes is not timed.
#include "AllocationCounter.h"
#include "Components/SceneComponent.h"
#include "Game/Components/DespawnableActorComponent.h"
#include "SnapshotBenchWorld.h"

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
		Level.FillEveryRoom(50);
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
