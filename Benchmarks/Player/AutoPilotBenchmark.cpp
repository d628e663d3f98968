// The auto-pilot's step on a chain of four shipped rooms (Start_Pod, two Corridor_Small,
// Corner_Small, joined door to door as the generator joins them, their levels streamed in and the
// navigation built round them) with 10 enemies and 20 collectibles. The world runs its frames
// untimed (the player walks the path the step asked for); each timed step is the one the frame's
// tick would make, re-pathing once a second as the step does.
//  - BM_AutoPilotStep: one step a frame, path queries included (one a second); budget 30 us a
//    frame without the queries.
//  - BM_AutoPilotPathQuery: the step's path query from the start room to the last room; budget
//    200 us.
// Counters: "allocs" per step; "rooms" the rooms the walk reached.
#include "CoreMinimal.h"
#include "Components/CapsuleComponent.h"
#include "CorvainGameState.h"
#include "Engine/CollisionProfile.h"
#include "Engine/LevelStreamingDynamic.h"
#include "Engine/World.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/LevelGen/LevelGenBaseActor.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "Game/LevelGen/LevelGenRoomStreamingActor.h"
#include "Game/Components/CollectibleBase.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/CorvainPlayerState.h"
#include "Game/Player/PlayerCharacter.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Paths.h"
#include "NavMesh/NavMeshBoundsVolume.h"
#include "NavigationSystem.h"
#include "UObject/GarbageCollection.h"
#include "UObject/UObjectGlobals.h"

#include "AllocationCounter.h"

#include <benchmark/benchmark.h>

namespace
{
	struct FAutoPilotScene
	{
		static constexpr float Delta = 1.f / 60.f;

		FAutoPilotScene()
		{
			ProcessNewlyLoadedUObjects();
			FPaths::SetProjectDir(FString(QUILLARK_SOURCE_DIR) + TEXT("/"));
			FPaths::SetProjectContentDir(FString(QUILLARK_SOURCE_DIR) + TEXT("/Content/"));
			FConfigCacheIni::LoadGlobalIniFile(GEngineIni, TEXT("Engine"), nullptr, true);
			UCollisionProfile::Get()->LoadProfileConfig();
			World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("AutoPilotBenchmark"));
			World->InitializeActorsForPlay(FURL());
			World->BeginPlay();
			ACorvainGameState* GameState = World->SpawnActor<ACorvainGameState>();
			World->SetGameState(GameState);
			MakeRooms();
			UBiomeManager* Biomes = GameState->GetBiomeManager();
			Biomes->SetCurrentBiome(EBiome::AlienForest);
			Biomes->SetCurrentBiomeMap(MapView, LevelGen);
			const FBox Bounds = MapView->MapData->MapBounds.ExpandBy(FVector(500.f, 500.f, 300.f));
			World->SpawnActor<ANavMeshBoundsVolume>(ANavMeshBoundsVolume::StaticClass(), FTransform(FRotator::ZeroRotator, Bounds.GetCenter(), Bounds.GetExtent() / 100.f));
			Navigation = UNavigationSystemV1::GetCurrent<UNavigationSystemV1>(World);
			Navigation->Build();

			ACorvainPlayerController* Controller = World->SpawnActor<ACorvainPlayerController>();
			Controller->PlayerState = World->SpawnActor<ACorvainPlayerState>();
			const float HalfHeight = GetDefault<APlayerCharacter>()->GetCapsuleComponent()->GetScaledCapsuleHalfHeight();
			Character = World->SpawnActor<APlayerCharacter>(FVector(0.f, 0.f, HalfHeight + 1.f), FRotator::ZeroRotator);
			Controller->Possess(Character);
			Character->bLevelFullyGeneratedOnClient = true;
			Character->UpdateLevelGenerationReady();
			SpawnCrowd();
			for (int32 Frame = 0; Frame < 30; ++Frame)
			{
				World->Tick(LEVELTICK_All, Delta);
			}
		}

		~FAutoPilotScene()
		{
			APlayerCharacter::SetAutoPilotEnabled(false);
			World->DestroyWorld(false);
			CollectGarbage(RF_NoFlags);
		}

		void MakeRooms()
		{
			ULevelGenMap* Map = NewObject<ULevelGenMap>(World);
			MapView = NewObject<ULevelGenMapIngame>(World);
			MapView->MapData = Map;
			LevelGen = World->SpawnActor<ALevelGenBaseActor>();
			LevelGen->SetFinishedMap(MapView);
			const TCHAR* const Names[] = {TEXT("Start_Pod"), TEXT("Corridor_Small"), TEXT("Corridor_Small"), TEXT("Corner_Small")};
			for (int32 Index = 0; Index < 4; ++Index)
			{
				ULevelGenRoomInfo* Info = LoadObject<ULevelGenRoomInfo>(nullptr, *FString::Printf(TEXT("/Game/LevelGen/Rooms/%s.%s"), Names[Index], Names[Index]));
				Index == 0 ? Map->AddRoom(Info, FMatrix::Identity) : Map->AddRoom(Info, 0, 0);
				ALevelGenRoomStreamingActor* Streaming = World->SpawnActor<ALevelGenRoomStreamingActor>();
				Streaming->RoomIndex = Index;
				Streaming->SetRoomStateForTesting(ERoomState::Visible);
				LevelGen->RoomActors.Add(Streaming);
				MapView->RoomLevels.Add(Streaming);
				ULevelStreamingDynamic* Level = NewObject<ULevelStreamingDynamic>(World);
				Level->SetWorldAssetByPackageName(FName(*FString::Printf(TEXT("/Game/Maps/Rooms/%s_LevelInstance_%d"), Names[Index], Index + 1)));
				Level->PackageNameToLoad = FName(*FString::Printf(TEXT("/Game/Maps/Rooms/%s"), Names[Index]));
				Level->LevelTransform = Map->Rooms[Index].Transform;
				Level->SetShouldBeLoaded(true);
				Level->SetShouldBeVisible(true);
				World->AddStreamingLevel(Level);
			}
			World->FlushLevelStreaming();
			MapView->RebuildSpatialStructures();
		}

		// Enemies along the chain, and the collectibles beyond the search radius in the last room.
		void SpawnCrowd()
		{
			UClass* Grunt = LoadObject<UClass>(nullptr, TEXT("/Game/Spawning/BP_RoomGrunt.BP_RoomGrunt_C"));
			UClass* Coin = LoadObject<UClass>(nullptr, TEXT("/Game/Pickups/BP_ArenaCoin.BP_ArenaCoin_C"));
			const FVector Last = MapView->GetRoomTransform(3).GetLocation();
			for (int32 Index = 0; Index < 10; ++Index)
			{
				World->SpawnActor<AEnemyBase>(Grunt, FTransform(FVector(1100.f + 250.f * Index, 150.f, 100.f)));
			}
			for (int32 Index = 0; Index < 20; ++Index)
			{
				World->SpawnActor<ACollectibleBase>(Coin, FTransform(Last + FVector(-200.f + 20.f * Index, -200.f, 50.f)));
			}
		}

		// The world's frame without the auto-pilot, then the step it would have made.
		void Frame(benchmark::State* Timing)
		{
			if (Timing != nullptr)
			{
				Timing->PauseTiming();
			}
			APlayerCharacter::SetAutoPilotEnabled(false);
			World->Tick(LEVELTICK_All, Delta);
			++GFrameCounter;
			APlayerCharacter::SetAutoPilotEnabled(true);
			if (Timing != nullptr)
			{
				Timing->ResumeTiming();
			}
			Character->UpdatePlayerAI(Delta);
		}

		UWorld* World = nullptr;
		UNavigationSystemV1* Navigation = nullptr;
		ULevelGenMapIngame* MapView = nullptr;
		ALevelGenBaseActor* LevelGen = nullptr;
		APlayerCharacter* Character = nullptr;
	};
}

static void BM_AutoPilotStep(benchmark::State& State)
{
	FAutoPilotScene Scene;
	for (int32 Frame = 0; Frame < 120; ++Frame)
	{
		Scene.Frame(nullptr);
	}
	TSet<int32> Rooms;
	AllocationCounter::Start();
	for (auto _ : State)
	{
		Scene.Frame(&State);
		Rooms.Add(Scene.MapView->GetPositionRoomIndex(Scene.Character->GetActorLocation(), -1));
	}
	State.counters["allocs"] = benchmark::Counter(static_cast<double>(AllocationCounter::Stop()), benchmark::Counter::kAvgIterations);
	Rooms.Remove(-1);
	State.counters["rooms"] = Rooms.Num();
}
BENCHMARK(BM_AutoPilotStep)->Iterations(3600);

static void BM_AutoPilotPathQuery(benchmark::State& State)
{
	FAutoPilotScene Scene;
	const ANavigationData* NavData = Scene.Navigation->GetMainNavData();
	const FVector From = Scene.Character->GetNavAgentLocation();
	const FVector To = Scene.MapView->GetRoomTransform(3).GetLocation();
	int64 Points = 0;
	for (auto _ : State)
	{
		FPathFindingQuery Query(Scene.Character, *NavData, From, To);
		const FPathFindingResult Result = Scene.Navigation->FindPathSync(Query);
		Points += Result.IsSuccessful() ? Result.Path->GetPathPoints().Num() : 0;
	}
	if (Points == 0)
	{
		State.SkipWithError("no path along the chain");
	}
}
BENCHMARK(BM_AutoPilotPathQuery);
