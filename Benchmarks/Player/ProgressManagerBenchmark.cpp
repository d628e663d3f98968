// The progress manager's lockdown refresh, run every tick: 16 requests (half "Manual", held
// back, half "Enemies") over 8 rooms of a generated map with 100 live enemies, spread over all
// 8 rooms (/8) or over 4, so that the search for the other 4 rooms' enemies walks them all (/4),
// with counter "allocs" (heap allocations per refresh, 0 after warm-up): at most 10 µs a tick.
// BM_RefreshLockdownsWithRoomData adds the running biome's two players standing in rooms whose
// data asks for an "Enemies" lockdown, so each refresh also looks their rooms' data up.
#include "CoreMinimal.h"
#include "Collision/CollisionMesh.h"
#include "CorvainGameState.h"
#include "Engine/World.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyManager.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenRoomAttributes.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "Game/Player/ProgressManager.h"
#include "UObject/GarbageCollection.h"
#include "UObject/UObjectGlobals.h"

#include "AllocationCounter.h"

#include <benchmark/benchmark.h>

namespace
{
	constexpr int32 NumRooms = 8;
	constexpr int32 NumEnemies = 100;
	constexpr float RoomSpacing = 5000.f;

	struct FLockdownScene
	{
		explicit FLockdownScene(int32 RoomsWithEnemies)
		{
			ProcessNewlyLoadedUObjects();
			World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("ProgressManagerBenchmark"));
			World->InitializeActorsForPlay(FURL());
			World->BeginPlay();
			ACorvainGameState* GameState = World->SpawnActor<ACorvainGameState>();
			World->SetGameState(GameState);
			MakeMap(GameState->GetBiomeManager());
			AEnemyManager* Enemies = AEnemyManager::Get(World);
			for (int32 Index = 0; Index < NumEnemies; ++Index)
			{
				FActorSpawnParameters Params;
				Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
				const FVector Location(RoomSpacing * (Index % RoomsWithEnemies), 30.f * (Index / RoomsWithEnemies) - 1500.f, 0.f);
				Enemies->AddEnemy(World->SpawnActor<AEnemyBase>(Location, FRotator::ZeroRotator, Params));
			}
			Progress = GameState->GetProgressManager();
			for (int32 Index = 0; Index < 16; ++Index)
			{
				const int32 Room = Index % NumRooms;
				if (Index < NumRooms)
				{
					AActor* Source = World->SpawnActor<AActor>();
					Progress->ActivateRoomLockdown(Room, Source);
				}
				else
				{
					FLockdownRoomInfo& Request = Progress->LockdownInfos.AddDefaulted_GetRef();
					Request.RoomIndex = Room;
					Request.LockdownMode = TEXT("Enemies");
				}
			}
			// The manual requests are held back, so each room's lock rests on its enemies.
			Progress->AddManualLockdownDisableRequest();
		}

		~FLockdownScene()
		{
			World->DestroyWorld(false);
			CollectGarbage(RF_NoFlags);
		}

		void MakeMap(UBiomeManager* BiomeManager)
		{
			ULevelGenMap* Map = NewObject<ULevelGenMap>(World);
			ULevelGenMapIngame* MapView = NewObject<ULevelGenMapIngame>(World);
			MapView->MapData = Map;
			for (int32 Room = 0; Room < NumRooms; ++Room)
			{
				const FVector Center(RoomSpacing * Room, 0.f, 0.f);
				FLevelGenMapRoomInstance& Instance = Map->Rooms.AddDefaulted_GetRef();
				Instance.Room = NewObject<ULevelGenRoomInfo>(Map);
				Instance.Room->Attributes = NewObject<ULevelGenRoomAttributes>(Instance.Room);
				Instance.Room->Attributes->RoomAttributes.Add(TEXT("Lockdown"), TEXT("Enemies"));
				Instance.Transform = FTransform(Center);
				Instance.Collision.AABB = FBox(Center - FVector(2000.f), Center + FVector(2000.f));
				Instance.Collision.Tris = FCollisionMesh::BoxTriangles(Instance.Collision.AABB);
				Map->MapBounds += Instance.Collision.AABB;
			}
			MapView->RebuildSpatialStructures();
			BiomeManager->SetCurrentBiomeMap(MapView, nullptr);
		}

		UWorld* World = nullptr;
		UProgressManager* Progress = nullptr;
	};

	// Ten refreshes first, so the timed ones find their containers grown.
	void WarmUp(FLockdownScene& Scene)
	{
		for (int32 Warm = 0; Warm < 10; ++Warm)
		{
			Scene.Progress->RefreshLockdowns();
		}
	}

	void TimeRefreshLockdowns(benchmark::State& State, FLockdownScene& Scene)
	{
		int64 Allocations = 0;
		for (auto _ : State)
		{
			AllocationCounter::Start();
			Scene.Progress->RefreshLockdowns();
			Allocations += AllocationCounter::Stop();
		}
		State.counters["allocs"] = benchmark::Counter(double(Allocations), benchmark::Counter::kAvgIterations);
	}

	void BM_RefreshLockdowns(benchmark::State& State)
	{
		const int32 RoomsWithEnemies = int32(State.range(0));
		FLockdownScene Scene(RoomsWithEnemies);
		WarmUp(Scene);
		if (Scene.Progress->RoomsOnLockdown.Num() != RoomsWithEnemies)
		{
			State.SkipWithError("the enemies do not hold their rooms");
			return;
		}
		TimeRefreshLockdowns(State, Scene);
	}
	BENCHMARK(BM_RefreshLockdowns)->Arg(8)->Arg(4);

	void BM_RefreshLockdownsWithRoomData(benchmark::State& State)
	{
		FLockdownScene Scene(NumRooms);
		// Two players in rooms 0 and 5, whose data asks; the biome runs.
		Scene.Progress->PlayerIdToRoomIndex.Add(1, 0);
		Scene.Progress->PlayerIdToRoomIndex.Add(2, 5);
		ACorvainGameState* GameState = Scene.World->GetGameState<ACorvainGameState>();
		GameState->GetBiomeManager()->SetCurrentBiomeState(EBiomeState::Running);
		WarmUp(Scene);
		if (Scene.Progress->LockdownInfos.Num() != 16 || Scene.Progress->RoomsOnLockdown.Num() != NumRooms)
		{
			State.SkipWithError("the rooms' data asked again or the enemies do not hold their rooms");
			return;
		}
		TimeRefreshLockdowns(State, Scene);
	}
	BENCHMARK(BM_RefreshLockdownsWithRoomData);
}
