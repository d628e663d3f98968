// What a resume point costs with 60 rooms of 50 persistable actors of 40 state bytes each, in a
// world of its own (SnapshotBenchWorld.h), owned by the game's instance with its two resume-point
// parts.
// Budgets, one core:
//  - SaveGame/ResumePoint/Create: the point made (every room captured into a copy, the copy
//    prepared, the other systems' data filled) and its payload serialised as the save writer
//    does, at most 20 ms;
//  - SaveGame/ResumePoint/ReadValidateRestore: the payload read back from those bytes, the
//    intact test, the fit test against the running biome and the rooms restored (every entry of
//    a room never loaded before is respawned, as a fresh process does), at most 20 ms.
// Putting the rooms back as they were before a restore (the live records, the shown rooms, no
// respawned actors), between passes, is not timed.
#include "CorvainGameInstance.h"
#include "CorvainSaveGame.h"
#include "EngineUtils.h"
#include "Game/Biomes/BiomeConfig.h"
#include "Game/SuspendAndResume/SusResSaveGame.h"
#include "Game/SuspendAndResume/SusResValidSaveGame.h"
#include "Game/SuspendAndResume/SuspendAndResume.h"
#include "SnapshotBenchWorld.h"
#include "UObject/Package.h"

#include <benchmark/benchmark.h>

namespace
{
	constexpr int32 ActorsPerRoom = 50;

	struct FResumePointWorld
	{
		FSnapshotWorld Level{TEXT("FastBoot_ResumePointBenchmark")};
		UCorvainGameInstance* Instance = nullptr;
		USuspendAndResume* Service = nullptr;
		UBiomeConfig* Config = nullptr;

		FResumePointWorld()
		{
			Level.FillEveryRoom(ActorsPerRoom);
			Instance = NewObject<UCorvainGameInstance>(GetTransientPackage(), TEXT("ResumePointBenchInstance"));
			Instance->AddToRoot();
			Instance->SaveGame = NewObject<UCorvainSaveGame>(Instance);
			Instance->SusResSaveGame = NewObject<USusResSaveGame>(Instance);
			Instance->SusResValidSaveGame = NewObject<USusResValidSaveGame>(Instance);
			Level.World->SetGameInstance(Instance);
			Service = Instance->GetSuspendAndResume();
			Service->BindToWorld(Level.World);
			// The point names its biome's configuration by path: one that stays loaded.
			Config = NewObject<UBiomeConfig>(GetTransientPackage(), TEXT("ResumePointBenchBiome"));
			Config->AddToRoot();
			Config->Biome = EBiome::AlienForest;
		}

		// A point of the running biome as the host's save writer puts it down.
		TArray<uint8> MakePoint() const
		{
			Service->SaveSuspendData();
			Instance->SusResSaveGame->SuspendAndResumeData.BiomeTransitionData.BiomeConfig = Config;
			Instance->SusResSaveGame->Validate();
			TArray<uint8> Bytes;
			Instance->SusResSaveGame->WriteToMemory(Bytes);
			return Bytes;
		}

		// The rooms as Live had them: its records, every room shown, only the rooms' own actors.
		void PutBack(const FBiomeData& Live) const
		{
			Level.Overseer->GetBiomeData(Live.Biome) = Live;
			for (ALevelGenRoomStreamingActor* Streaming : Level.LevelGen->RoomActors)
			{
				Streaming->SetRoomStateForTesting(ERoomState::Visible);
			}
			for (TActorIterator<ASnapshotBenchActor> It(Level.World); It; ++It)
			{
				if (!Level.RoomActors.Contains(*It))
				{
					It->Destroy();
				}
			}
			CollectGarbage(RF_NoFlags);
		}
	};

	FResumePointWorld& ResumePointWorld()
	{
		static FResumePointWorld Point;
		return Point;
	}

	int32 CountEntries(const TArray<FBiomeData>& Biomes)
	{
		int32 Entries = 0;
		for (const FBiomeData& Biome : Biomes)
		{
			for (const FRoomPersistenceData& Record : Biome.RoomPersistenceDatas)
			{
				for (const FRoomSnapshot& Snapshot : Record.SubLevelSnapshots)
				{
					Entries += Snapshot.Num();
				}
			}
		}
		return Entries;
	}

	void BM_CreateResumePoint(benchmark::State& State)
	{
		FResumePointWorld& Point = ResumePointWorld();
		int64 Bytes = 0;
		for (auto _ : State)
		{
			Bytes = Point.MakePoint().Num();
		}
		State.counters["entries"] = CountEntries(Point.Instance->SusResSaveGame->SuspendAndResumeData.PersistenceBiomeData);
		State.counters["payload bytes"] = static_cast<double>(Bytes);
	}
	BENCHMARK(BM_CreateResumePoint)->Name("SaveGame/ResumePoint/Create")->Unit(benchmark::kMillisecond);

	void BM_ReadValidateRestore(benchmark::State& State)
	{
		FResumePointWorld& Point = ResumePointWorld();
		// One point per process, made before any restore changed the rooms.
		static const TArray<uint8> Bytes = Point.MakePoint();
		const FBiomeData Live = Point.Level.Overseer->GetBiomeData(UMasterOverseer::GetActiveBiome(Point.Level.Overseer));
		int32 Entries = 0;
		for (auto _ : State)
		{
			USusResSaveGame* Read = Cast<USusResSaveGame>(UZRNSaveGame::ReadFromMemory(Bytes, Point.Instance));
			if (Read == nullptr)
			{
				State.SkipWithError("the payload did not read back");
				return;
			}
			Point.Instance->SusResSaveGame = Read;
			const FSuspendAndResumeData& Data = Read->SuspendAndResumeData;
			if (!Point.Service->ValidateResumePointIntegrity()
				|| !UMasterOverseer::IsSaveGameResumePointUsableForCurrentlyRunningBiome(Point.Level.World, Data.PersistenceBiomeData))
			{
				State.SkipWithError("the point was refused");
				return;
			}
			Point.Level.Overseer->LoadPersistenceDataFromSaveGame(Data.PersistenceBiomeData, Data.LevelGenMapData.LocatorSpawnExclusions);
			Entries = CountEntries(Data.PersistenceBiomeData);
			State.PauseTiming();
			Point.PutBack(Live);
			State.ResumeTiming();
		}
		State.counters["entries"] = Entries;
		State.counters["payload bytes"] = static_cast<double>(Bytes.Num());
	}
	BENCHMARK(BM_ReadValidateRestore)->Name("SaveGame/ResumePoint/ReadValidateRestore")->Unit(benchmark::kMillisecond);
}
