// The minimap painter's frame and its room meshes. A map of 150 rooms and 50,400 triangles (a
// floor of 12 x 12 squares and an outline band a room); 1,000 icons, half of them moved every
// frame. Budgets (bench preset, one core): the painter's game-thread frame with the asynchronous
// pass <= 150 us, with the synchronous pass <= 400 us; the geometry job <= 20 ms on the worker;
// the meshes' copy no more than 30 % of a pass. BM_MinimapOverlappingRebuild reports the game
// thread's wait when a rebuild starts while the last job still runs.
#include "Async/GameThreadTasks.h"
#include "Components/StaticMeshComponent.h"
#include "CoreMinimal.h"
#include "CorvainGameState.h"
#include "Engine/Texture.h"
#include "Engine/TextureRenderTarget2D.h"
#include "Engine/World.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Biomes/BiomeTypes.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenMapRoomInstance.h"
#include "HAL/IConsoleManager.h"
#include "HAL/PlatformTime.h"
#include "MinimapMesh.h"
#include "RenderingThread.h"
#include "UI/Map/MinimapIcon.h"
#include "UI/Map/MinimapPainter.h"
#include "UObject/GarbageCollection.h"
#include "UObject/UObjectGlobals.h"

#include <benchmark/benchmark.h>

namespace MinimapPainterBenchmark
{
	constexpr float Delta = 1.f / 60.f;
	constexpr int32 NumRooms = 150;
	constexpr int32 FloorCuts = 12;
	constexpr int32 NumIcons = 1000;

	// A room's floor, FloorCuts x FloorCuts squares (green 1), inside a band of 24 outline
	// triangles on each of its two rings (green 0).
	FMinimapMeshData RoomMesh(const FVector& Min, float Size)
	{
		FMinimapMeshData Mesh;
		const float Step = Size / FloorCuts;
		for (int32 Y = 0; Y <= FloorCuts; ++Y)
		{
			for (int32 X = 0; X <= FloorCuts; ++X)
			{
				Mesh.Pos.Add(Min + FVector(X * Step, Y * Step, 0.f));
				Mesh.Color.Add(FLinearColor(1.f, 1.f, 1.f, 0.75f));
			}
		}
		for (int32 Y = 0; Y < FloorCuts; ++Y)
		{
			for (int32 X = 0; X < FloorCuts; ++X)
			{
				const int32 A = Y * (FloorCuts + 1) + X;
				Mesh.Indices.Append({A, A + 1, A + FloorCuts + 2, A, A + FloorCuts + 2, A + FloorCuts + 1});
			}
		}
		// The band: 12 points on an outer and an inner ring, 24 triangles, twice.
		for (int32 Ring = 0; Ring < 2; ++Ring)
		{
			const int32 First = Mesh.Pos.Num();
			const FVector Centre = Min + FVector(Size * 0.5f, Size * 0.5f, Ring * 10.f);
			for (int32 K = 0; K < 12; ++K)
			{
				const float Angle = K * 2.f * PI / 12.f;
				const FVector Out(FMath::Cos(Angle), FMath::Sin(Angle), 0.f);
				Mesh.Pos.Add(Centre + Out * Size * 0.75f);
				Mesh.Pos.Add(Centre + Out * Size * 0.7f);
				Mesh.Color.Add(FLinearColor(1.f, 0.f, 1.f, 0.75f));
				Mesh.Color.Add(FLinearColor(1.f, 0.f, 1.f, 0.75f));
			}
			for (int32 K = 0; K < 12; ++K)
			{
				const int32 O0 = First + 2 * K;
				const int32 I0 = O0 + 1;
				const int32 O1 = First + 2 * ((K + 1) % 12);
				const int32 I1 = O1 + 1;
				Mesh.Indices.Append({O0, O1, I1, O0, I1, I0});
			}
		}
		Mesh.Normal.Init(FVector(0.f, 0.f, 1.f), Mesh.Pos.Num());
		return Mesh;
	}

	struct FMinimapScene
	{
		FMinimapScene()
		{
			ProcessNewlyLoadedUObjects();
			World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("MinimapBenchmark"));
			World->InitializeActorsForPlay(FURL());
			World->BeginPlay();
			ACorvainGameState* GameState = World->SpawnActor<ACorvainGameState>();
			World->SetGameState(GameState);
			if (AMinimapPainter* Spawned = GameState->GetMinimapPainter())
			{
				Spawned->SetActorTickEnabled(false);
			}
			Painter = World->SpawnActorDeferred<AMinimapPainter>(AMinimapPainter::StaticClass(), FTransform::Identity);
			UTextureRenderTarget2D* Target = NewObject<UTextureRenderTarget2D>(Painter);
			Target->InitAutoFormat(256, 256);
			Painter->MinimapTargetGame = Target;
			Painter->MinimapTargetPause = Target;
			Painter->MinimapGridTexture = NewObject<UTexture>(Painter);
			Painter->GameViewSettings.Fov = 3.f;
			Painter->FinishSpawning(FTransform::Identity);
			Painter->SetActorTickEnabled(false);

			ULevelGenMapIngame* Map = NewObject<ULevelGenMapIngame>(World);
			Map->MapData = NewObject<ULevelGenMap>(Map);
			for (int32 Room = 0; Room < NumRooms; ++Room)
			{
				FLevelGenMapRoomInstance& Instance = Map->MapData->Rooms.AddDefaulted_GetRef();
				Instance.MinimapMesh = RoomMesh(FVector((Room % 15) * 1000.f, (Room / 15) * 1000.f, 0.f), 900.f);
			}
			UBiomeManager* Biomes = GameState->GetBiomeManager();
			Biomes->SetCurrentBiome(EBiome::AlienForest);
			Biomes->SetCurrentBiomeMap(Map, nullptr);
		}

		~FMinimapScene()
		{
			WaitForGeometry();
			Painter->WaitForRenderTask();
			FlushRenderingCommands();
			World->DestroyWorld(false);
			CollectGarbage(RF_NoFlags);
		}

		void WaitForGeometry() const
		{
			while (Painter->IsGeneratingGeometry())
			{
				FGameThreadTasks::Pump();
			}
		}

		// Every room built and shown.
		void BuildRooms()
		{
			TArray<int32> Rooms;
			for (int32 Room = 0; Room < NumRooms; ++Room)
			{
				Rooms.Add(Room);
			}
			Painter->SetPendingRevealedRooms(Rooms);
			Painter->RebuildMinimapGeometry();
			WaitForGeometry();
		}

		void AddIcons()
		{
			for (int32 Index = 0; Index < NumIcons; ++Index)
			{
				const FVector Location = Painter->MinimapAttachmentComponent->GetComponentLocation() + FVector((Index % 40) * 2.f, (Index / 40) * 2.f, 0.f);
				AMinimapIcon* Icon = World->SpawnActor<AMinimapIcon>(AMinimapIcon::StaticClass(), FTransform(Location));
				// Detached without time limit: drawn, but left alone by the painter's icon ticks
				// (MinimapIconBenchmark.cpp measures those).
				Icon->DetachedIconGuid = FGuid::NewGuid();
				Icon->GetStaticMeshComponent()->SetVisibility(true);
				Painter->RegisterIcon(Icon);
				Icons.Add(Icon);
			}
		}

		// Half the icons move a little each frame, as their objects walk.
		void MoveIcons(int32 Frame)
		{
			const FVector Offset(FMath::Sin(Frame * 0.1f) * 0.01f, 0.f, 0.f);
			for (int32 Index = 0; Index < Icons.Num(); Index += 2)
			{
				Icons[Index]->SetActorLocation(Icons[Index]->GetActorLocation() + Offset);
			}
		}

		// The painter's frame on the game thread, and the render commands the host's next task
		// pump runs.
		void Frame()
		{
			Painter->Tick(Delta);
			FGameThreadTasks::Pump();
		}

		UWorld* World = nullptr;
		AMinimapPainter* Painter = nullptr;
		TArray<AMinimapIcon*> Icons;
	};

	void SetAsyncPass(bool bAsync)
	{
		IConsoleManager::Get().FindConsoleVariable(TEXT("ZRN.Minimap.AsyncCustomRender"))->Set(bAsync ? TEXT("1") : TEXT("0"));
	}

	void PainterFrame(benchmark::State& State, bool bAsync)
	{
		SetAsyncPass(bAsync);
		FMinimapScene Scene;
		Scene.BuildRooms();
		Scene.AddIcons();
		for (int32 Warm = 0; Warm < 4; ++Warm)
		{
			Scene.Frame();
		}
		int32 Frame = 0;
		for (auto _ : State)
		{
			State.PauseTiming();
			Scene.MoveIcons(++Frame);
			State.ResumeTiming();
			Scene.Frame();
		}
		Scene.Painter->WaitForRenderTask();
		State.counters["drawn"] = static_cast<double>(Scene.Painter->GetMeshIconContainer().Num());
		SetAsyncPass(true);
	}

	void BM_MinimapPainterFrameAsync(benchmark::State& State)
	{
		PainterFrame(State, true);
	}
	BENCHMARK(BM_MinimapPainterFrameAsync)->Unit(benchmark::kMicrosecond);

	void BM_MinimapPainterFrameSync(benchmark::State& State)
	{
		PainterFrame(State, false);
	}
	BENCHMARK(BM_MinimapPainterFrameSync)->Unit(benchmark::kMicrosecond);

	// The job from its dispatch to its announcement (the game thread only waits here).
	void BM_MinimapGeometryJob(benchmark::State& State)
	{
		FMinimapScene Scene;
		int32 Triangles = 0;
		for (auto _ : State)
		{
			Scene.Painter->RebuildMinimapGeometry();
			Scene.WaitForGeometry();
		}
		for (int32 Section = 0; Section < Scene.Painter->GetFloorMesh().GetNumSections(); ++Section)
		{
			Triangles += Scene.Painter->GetFloorMesh().GetSectionGeometry(Section)->Indices.Num() / 3;
			Triangles += Scene.Painter->GetOutlineMesh().GetSectionGeometry(Section)->Indices.Num() / 3;
		}
		State.counters["triangles"] = Triangles;
	}
	BENCHMARK(BM_MinimapGeometryJob)->Unit(benchmark::kMillisecond);

	// A rebuild started while the last job runs: the game thread's wait for it (counter
	// "longest_wait_ms").
	void BM_MinimapOverlappingRebuild(benchmark::State& State)
	{
		FMinimapScene Scene;
		double Longest = 0.0;
		for (auto _ : State)
		{
			Scene.Painter->RebuildMinimapGeometry();
			const double Start = FPlatformTime::Seconds();
			Scene.Painter->RebuildMinimapGeometry();
			Longest = FMath::Max(Longest, FPlatformTime::Seconds() - Start);
			Scene.WaitForGeometry();
		}
		State.counters["longest_wait_ms"] = Longest * 1000.0;
	}
	BENCHMARK(BM_MinimapOverlappingRebuild)->Unit(benchmark::kMillisecond);

	// One synchronous pass right after a rebuild (its meshes handed over anew), then a later one.
	void PassAfterRebuild(benchmark::State& State, bool bRightAfter)
	{
		FMinimapScene Scene;
		Scene.BuildRooms();
		Scene.AddIcons();
		for (auto _ : State)
		{
			if (bRightAfter)
			{
				State.PauseTiming();
				Scene.BuildRooms();
				State.ResumeTiming();
			}
			Scene.Painter->SubmitMinimapRenderPass(Delta, 0.f);
			FlushRenderingCommands();
		}
	}

	void BM_MinimapPassAfterRebuild(benchmark::State& State)
	{
		PassAfterRebuild(State, true);
	}
	BENCHMARK(BM_MinimapPassAfterRebuild)->Unit(benchmark::kMicrosecond);

	void BM_MinimapLaterPass(benchmark::State& State)
	{
		PassAfterRebuild(State, false);
	}
	BENCHMARK(BM_MinimapLaterPass)->Unit(benchmark::kMicrosecond);

	// The copy of both room meshes a pass makes (to compare with the passes above).
	void BM_MinimapMeshCopy(benchmark::State& State)
	{
		FMinimapScene Scene;
		Scene.BuildRooms();
		for (auto _ : State)
		{
			FMinimapMesh Floor = Scene.Painter->GetFloorMesh();
			FMinimapMesh Outline = Scene.Painter->GetOutlineMesh();
			benchmark::DoNotOptimize(Floor);
			benchmark::DoNotOptimize(Outline);
		}
	}
	BENCHMARK(BM_MinimapMeshCopy)->Unit(benchmark::kMicrosecond);
}
