// The pointer pass over one canvas of 50, 200 and 500 pointers spread around the camera (some
// ahead, some pinned to the edge, some behind and hidden), sorted by distance. Budget: 10, 40 and
// 100 us a frame, 0 allocations after the first frame. And the HUD's communication dispatch over
// 10 waiting notices that cannot show (one shows): 1 us.
#include "AllocationCounter.h"
#include "Blueprint/UserWidget.h"
#include "Blueprint/WidgetTree.h"
#include "Components/CanvasPanel.h"
#include "CorvainGameState.h"
#include "Engine/World.h"
#include "Game/Player/CorvainPlayerController.h"
#include "SceneView.h"
#include "UI/CorvainHUD.h"
#include "UI/NotificationWidget.h"
#include "UI/OnScreenPointerLibrary.h"
#include "UI/OnScreenThingPointer.h"
#include "UIBenchmarkWidgets.h"
#include "UObject/GarbageCollection.h"
#include "UObject/UObjectGlobals.h"

#include <benchmark/benchmark.h>

namespace
{
	const FVector2D ScreenSize(1920.f, 1080.f);

	// Builds the matrix of a camera at the origin looking along +X, which must agree with the zero
	// location and rotation handed to UpdateOnScreenPointers.
	FMatrix MakeViewProjection()
	{
		FSceneViewProjectionData View;
		// Turns world axes into view axes: X forward becomes view Z, Y becomes view X (right) and
		// Z becomes view Y (up).
		const FMatrix Swizzle(FPlane(0.f, 0.f, 1.f, 0.f), FPlane(1.f, 0.f, 0.f, 0.f), FPlane(0.f, 1.f, 0.f, 0.f), FPlane(0.f, 0.f, 0.f, 1.f));
		View.ViewRotationMatrix = Swizzle;
		// The X scale of 1 gives a 90 degree horizontal view, and the Y scale is the aspect ratio,
		// about 1.78. W takes the view depth, so a point at (500, 500, 0) has X / W = 1 and falls
		// on the right edge. Depth is 10 / W: 1 at ten units, sinking towards 0 with distance.
		View.ProjectionMatrix = FMatrix(FPlane(1.f, 0.f, 0.f, 0.f), FPlane(0.f, ScreenSize.X / ScreenSize.Y, 0.f, 0.f), FPlane(0.f, 0.f, 0.f, 1.f), FPlane(0.f, 0.f, 10.f, 0.f));
		return View.ComputeViewProjectionMatrix();
	}

	void BM_OnScreenPointers(benchmark::State& State)
	{
		ProcessNewlyLoadedUObjects();
		UWorld* World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("PointerBenchmark"));
		UUserWidget* Holder = CreateWidget<UUIBenchmarkHud>(World, UUIBenchmarkHud::StaticClass());
		UCanvasPanel* Canvas = Holder->WidgetTree->ConstructWidget<UCanvasPanel>();
		Holder->WidgetTree->RootWidget = Canvas;
		const int32 Count = int32(State.range(0));
		for (int32 Index = 0; Index < Count; ++Index)
		{
			UOnScreenThingPointer* Pointer = CreateWidget<UOnScreenThingPointer>(World, UOnScreenThingPointer::StaticClass());
			const float Angle = 2.f * PI * float(Index) / float(Count);
			// One full circle round the camera with growing radius. Of 50 pointers, index 0 is 500
			// units straight ahead and index 25 is behind at (-1425, 0, 570). The height cycle
			// keeps creation order from being distance order: index 6 is about 842 units away,
			// index 7 only 759.
			Pointer->TargetPoint = FVector(FMath::Cos(Angle), FMath::Sin(Angle), 0.1f * float(Index % 7)) * (500.f + 37.f * float(Index));
			Pointer->bAlsoShowOffscreen = Index % 2 == 0;
			Canvas->AddChildToCanvas(Pointer);
		}
		const FMatrix ViewProjection = MakeViewProjection();
		TArray<UOnScreenThingPointer*> Sorted;
		// The first pass, left uncounted, fills Sorted. The loop hands the same array back each
		// frame, so its storage is reused; a fresh array per frame would allocate.
		UOnScreenPointerLibrary::UpdateOnScreenPointers(1.f / 60.f, Sorted, Canvas, ViewProjection, ScreenSize, FVector::ZeroVector, FRotator::ZeroRotator, true);
		AllocationCounter::Start();
		for (auto _ : State)
		{
			UOnScreenPointerLibrary::UpdateOnScreenPointers(1.f / 60.f, Sorted, Canvas, ViewProjection, ScreenSize, FVector::ZeroVector, FRotator::ZeroRotator, true);
			benchmark::DoNotOptimize(Sorted.GetData());
		}
		// Stop is read before the world is destroyed, which keeps teardown out of the count.
		State.counters["allocs"] = benchmark::Counter(static_cast<double>(AllocationCounter::Stop()), benchmark::Counter::kAvgIterations);
		World->DestroyWorld(false);
		CollectGarbage(RF_NoFlags);
	}
	BENCHMARK(BM_OnScreenPointers)->Arg(50)->Arg(200)->Arg(500)->Unit(benchmark::kMicrosecond);

	void BM_CommunicationDispatch(benchmark::State& State)
	{
		ProcessNewlyLoadedUObjects();
		UWorld* World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("DispatchBenchmark"));
		World->InitializeActorsForPlay(FURL());
		World->BeginPlay();
		ACorvainGameState* GameState = World->SpawnActor<ACorvainGameState>();
		World->SetGameState(GameState);
		GameState->SetCurrentGameState(EGameState::Game);
		ACorvainPlayerController* Controller = World->SpawnActor<ACorvainPlayerController>();
		Controller->ClientSetHUD(ACorvainHUD::StaticClass());
		ACorvainHUD* HUD = Controller->GetHUD<ACorvainHUD>();
		// Taking the active slot by hand before any notice is added leaves the ten notices below
		// with nothing to do but wait.
		HUD->ActiveCommunication = CreateWidget<UNotificationWidget>(Controller, UNotificationWidget::StaticClass());
		for (int32 Index = 0; Index < 10; ++Index)
		{
			HUD->AddNotification(CreateWidget<UNotificationWidget>(Controller, UNotificationWidget::StaticClass()));
		}
		AllocationCounter::Start();
		for (auto _ : State)
		{
			HUD->DispatchCommunication();
		}
		State.counters["allocs"] = benchmark::Counter(static_cast<double>(AllocationCounter::Stop()), benchmark::Counter::kAvgIterations);
		// A value of 10 confirms that no notice left the queue during the run; a lower one means
		// that some dispatches did more than look through waiting notices.
		State.counters["waiting"] = double(HUD->CommunicationQueue.Num());
		World->DestroyWorld(false);
		CollectGarbage(RF_NoFlags);
	}
	BENCHMARK(BM_CommunicationDispatch)->Unit(benchmark::kNanosecond);
}
