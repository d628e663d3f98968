// The per-frame costs of the developer figures: a metrics frame (the tracker's append and, once a
// second, the frame-times line), the room's 95th percentiles over ten minutes of frames, one ImGui
// frame of the performance overlay over its 600 frames, the HUD's frame with a queue waiting, the
// debug camera's hop to the next of 200 enemies.
#include "AllocationCounter.h"
#include "Blueprint/UserWidget.h"
#include "CorvainGameState.h"
#include "Game/Debug/CorvainDebugCameraController.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyManager.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/CorvainPlayerState.h"
#include "Game/Player/PlayerCharacter.h"
#include "UI/CorvainHUD.h"
#include "UI/GameHUDWidget.h"
#include "UI/NotificationWidget.h"
#include "UObject/UObjectGlobals.h"
#include "ZRNScreenManager.h"
#include "CoreMinimal.h"
#include "DebugBenchmarkTypes.h"
#include "Engine/World.h"
#include "Game/Debug/CorvainPerformanceOverlay.h"
#include "Game/Debug/CorvainPerformanceOverlayTracker.h"
#include "Game/Debug/InfluxPerformanceTracker.h"
#include "ImGuiHost.h"
#include "UObject/GarbageCollection.h"
#include "UObject/Package.h"

#include <benchmark/benchmark.h>

#include <random>

namespace
{
FFrameData BenchFrame(double Seconds)
{
	FFrameData Data;
	Data.TrueDeltaSeconds = Seconds;
	Data.GameThreadTimeSeconds = Seconds * 0.6;
	Data.RenderThreadTimeSeconds = Seconds * 0.5;
	Data.RHIThreadTimeSeconds = Seconds * 0.3;
	Data.GPUTimeSeconds = Seconds * 0.7;
	return Data;
}
}

// What the engine and the game instance do for the writer each frame. Every 36,000 frames (ten
// minutes) the tracker starts over, as a room change would, outside the timing.
static void BM_MetricsFrame(benchmark::State& State)
{
	UWorld* World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("MetricsBench"));
	UBenchInfluxDatabase* Writer = NewObject<UBenchInfluxDatabase>(World);
	Writer->AddToRoot();
	Writer->bEnabled = true;
	Writer->Initialize();
	FInfluxPerformanceTracker& Tracker = *Writer->GetPerformanceTracker();
	const float Delta = 1.0f / 60.0f;
	for (int Frame = 0; Frame < 600; ++Frame)
	{
		Tracker.ProcessFrame(BenchFrame(Delta));
		Writer->Tick(Delta);
	}
	Tracker.Presize(FInfluxPerformanceTracker::ReservedSamples);
	int64 Frames = 0;
	int64 Allocations = 0;
	for (auto _ : State)
	{
		AllocationCounter::Start();
		Tracker.ProcessFrame(BenchFrame(Delta));
		Writer->Tick(Delta);
		Allocations += AllocationCounter::Stop();
		if (++Frames % FInfluxPerformanceTracker::ReservedSamples == 0)
		{
			State.PauseTiming();
			Tracker.Presize(FInfluxPerformanceTracker::ReservedSamples);
			State.ResumeTiming();
		}
	}
	State.counters["allocations"] = static_cast<double>(Allocations);
	State.counters["batches"] = static_cast<double>(Writer->Batches);
	Writer->Shutdown();
	Writer->RemoveFromRoot();
	World->DestroyWorld(false);
	CollectGarbage(RF_NoFlags);
}
BENCHMARK(BM_MetricsFrame);

// The selection on a copy, as the room change makes it, over ten minutes of frame times.
static void BM_P95(benchmark::State& State)
{
	std::mt19937 Random(5);
	std::uniform_real_distribution<float> FrameTime(0.010f, 0.040f);
	TArray<float> Samples;
	for (int Index = 0; Index < FInfluxPerformanceTracker::ReservedSamples; ++Index)
	{
		Samples.Add(FrameTime(Random));
	}
	for (auto _ : State)
	{
		TArray<float> Copy = Samples;
		benchmark::DoNotOptimize(FInfluxPerformanceTracker::GetPercentileValue(Copy, 95));
	}
}
BENCHMARK(BM_P95)->Unit(benchmark::kMicrosecond);

// One ImGui frame holding only the overlay, its tracker full with frames spread over the buckets.
static void BM_OverlayDraw(benchmark::State& State)
{
	UCorvainPerformanceOverlay* Overlay = NewObject<UCorvainPerformanceOverlay>(GetTransientPackage());
	Overlay->AddToRoot();
	Overlay->bEnabled = true;
	Overlay->Initialize();
	std::mt19937 Random(9);
	std::uniform_real_distribution<double> FrameTime(0.012, 0.040);
	for (int Frame = 0; Frame < 600; ++Frame)
	{
		Overlay->GetPerformanceTracker()->ProcessFrame(BenchFrame(FrameTime(Random)));
	}
	FImGuiHost& Host = FImGuiHost::Get();
	int64 Allocations = 0;
	for (auto _ : State)
	{
		AllocationCounter::Start();
		Host.RunFrame(1.0f / 60.0f);
		Allocations += AllocationCounter::Stop();
	}
	// The host's own frame allocates once, with or without the overlay.
	State.counters["allocations"] = benchmark::Counter(static_cast<double>(Allocations), benchmark::Counter::kAvgIterations);
	Overlay->Shutdown();
	Overlay->RemoveFromRoot();
}
BENCHMARK(BM_OverlayDraw)->Unit(benchmark::kMicrosecond);

// The HUD's frame while 20 notifications wait behind the one shown: the queue is walked to its
// end and nothing is shown.
static void BM_HudTick(benchmark::State& State)
{
	ProcessNewlyLoadedUObjects();
	UWorld* World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("HudBench"));
	World->InitializeActorsForPlay(FURL());
	ACorvainGameState* GameState = World->SpawnActor<ACorvainGameState>();
	World->SetGameState(GameState);
	World->BeginPlay();
	GameState->SetCurrentGameState(EGameState::Game);
	ACorvainPlayerController* Controller = World->SpawnActor<ACorvainPlayerController>();
	Controller->PlayerState = World->SpawnActor<ACorvainPlayerState>();
	Controller->Possess(World->SpawnActor<APlayerCharacter>(FVector(0.f, 0.f, 200.f), FRotator::ZeroRotator));
	Controller->ClientSetHUD(ACorvainHUD::StaticClass());
	ACorvainHUD* HUD = Controller->GetHUD<ACorvainHUD>();
	HUD->HUDWidget = CreateWidget<UGameHUDWidget>(Controller, UGameHUDWidget::StaticClass());
	HUD->ActiveCommunication = CreateWidget<UNotificationWidget>(Controller, UNotificationWidget::StaticClass());
	for (int32 Entry = 0; Entry < 20; ++Entry)
	{
		HUD->CommunicationQueue.AddDefaulted_GetRef().Notification = CreateWidget<UNotificationWidget>(Controller, UNotificationWidget::StaticClass());
	}
	for (int32 Frame = 0; Frame < 3; ++Frame)
	{
		HUD->Tick(1.0f / 60.0f);
	}
	const bool bScreens = UZRNScreenManager::TryGetInstance(World) != nullptr;
	int64 Allocations = 0;
	for (auto _ : State)
	{
		AllocationCounter::Start();
		HUD->Tick(1.0f / 60.0f);
		Allocations += AllocationCounter::Stop();
	}
	State.counters["allocations"] = benchmark::Counter(static_cast<double>(Allocations), benchmark::Counter::kAvgIterations);
	State.counters["queued"] = static_cast<double>(HUD->CommunicationQueue.Num());
	State.counters["screens"] = bScreens ? 1.0 : 0.0;
	World->DestroyWorld(false);
	CollectGarbage(RF_NoFlags);
}
BENCHMARK(BM_HudTick)->Unit(benchmark::kMicrosecond);

// One press of the debug camera's enemy hop among 200 enemies: the live ones gathered, the next
// one taken and the camera put above it. Budget 20 µs.
static void BM_DebugCameraCycle(benchmark::State& State)
{
	ProcessNewlyLoadedUObjects();
	UWorld* World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("DebugCameraBench"));
	World->InitializeActorsForPlay(FURL());
	World->SetGameState(World->SpawnActor<ACorvainGameState>());
	World->SpawnActor<AEnemyManager>();
	World->BeginPlay();
	for (int32 Index = 0; Index < 200; ++Index)
	{
		World->SpawnActor<AEnemyBase>(FVector(100.f * Index, 0.f, 0.f), FRotator::ZeroRotator, FActorSpawnParameters());
	}
	APlayerController* Player = World->SpawnActor<APlayerController>();
	ACorvainDebugCameraController* Camera = World->SpawnActor<ACorvainDebugCameraController>();
	Camera->OnActivate(Player);
	const int32 Enemies = AEnemyManager::Get(World) != nullptr ? AEnemyManager::Get(World)->GetEnemies().Num() : 0;
	if (Enemies != 200 || Camera->GetSpectatorPawn() == nullptr)
	{
		State.SkipWithError("the benchmark's world has no 200 enemies or no spectator");
	}
	int64 Allocations = 0;
	for (auto _ : State)
	{
		AllocationCounter::Start();
		Camera->SnapCameraToEnemyInRoom();
		Allocations += AllocationCounter::Stop();
	}
	State.counters["enemies"] = Enemies;
	State.counters["allocations"] = benchmark::Counter(static_cast<double>(Allocations), benchmark::Counter::kAvgIterations);
	Camera->OnDeactivate(Player);
	World->DestroyWorld(false);
	CollectGarbage(RF_NoFlags);
}
BENCHMARK(BM_DebugCameraCycle)->Unit(benchmark::kMicrosecond);
