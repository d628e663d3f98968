// The world labels' frame: 50 shown labels in front of the local player's camera (a wall hiding
// half of them), each with the target check, placed by the core ticker with asynchronous traces,
// timed as the whole frame (the world's tick, which runs the traces, and the ticker). Budget:
// 100 us a frame, at most two traces a label a frame (counter "traces_per_label"), no allocation
// after warm-up in the labels' own work (counter "ticker_allocs"; "world_allocs" are the world
// tick's own, "allocs" the whole frame's). And the adornments of 20 actors, each with two widgets that
// follow it, fed their anchors a frame by their managers: 10 us a frame.
#include "AllocationCounter.h"
#include "Blueprint/WidgetTree.h"
#include "Camera/PlayerCameraManager.h"
#include "Components/BoxComponent.h"
#include "Components/CanvasPanel.h"
#include "Components/CanvasPanelSlot.h"
#include "Containers/Ticker.h"
#include "Engine/Engine.h"
#include "Engine/GameEngine.h"
#include "Engine/GameInstance.h"
#include "Engine/GameViewportClient.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "Engine/WorldCollisionStats.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/CorvainPlayerState.h"
#include "Game/Player/PlayerCharacter.h"
#include "UI/ActorAdornmentManagerComponent.h"
#include "UI/ActorAdornmentWidget.h"
#include "UI/CollectibleLabelWidget.h"
#include "UI/CorvainHUD.h"
#include "UI/GameHUDWidget.h"
#include "UIBenchmarkWidgets.h"
#include "UObject/GarbageCollection.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

#include <benchmark/benchmark.h>

namespace
{
	constexpr float FrameDelta = 1.f / 60.f;

	// A world booted for a local player with a viewport, the game's HUD and its HUD widget with
	// its label and pointer canvases, the player's character possessed and the camera at the
	// origin looking along +X.
	struct FLabelWorld
	{
		// Boots the scene in the order the engine needs: instance, world, game mode, player, then
		// play. If the spawned controller isn't the game's class, it returns early with Controller
		// null and no HUD; the world exists by then, so the destructor still works, but users of
		// the scene must check Controller first.
		FLabelWorld()
		{
			ProcessNewlyLoadedUObjects();
			if (GEngine == nullptr)
			{
				Engine = NewObject<UGameEngine>(GetTransientPackage());
				Engine->AddToRoot();
				GEngine = Engine;
			}
			GEngine->GameViewport = NewObject<UGameViewportClient>(GEngine);
			GameInstance = NewObject<UGameInstance>(GetTransientPackage());
			GameInstance->AddToRoot();
			GameInstance->Init();
			FString Error;
			ULocalPlayer* Player = GameInstance->CreateLocalPlayer(0, Error, false);
			const FURL URL(nullptr, *(FString(TEXT("LabelBenchmark?game=")) + AUIBenchmarkGameMode::StaticClass()->GetPathName()), TRAVEL_Absolute);
			World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("LabelBenchmark"));
			World->SetGameInstance(GameInstance);
			World->SetGameMode(URL);
			World->InitializeActorsForPlay(URL);
			Controller = Cast<ACorvainPlayerController>(Player->SpawnPlayActor(URL.ToString(true), Error, World));
			World->BeginPlay();
			if (Controller == nullptr)
			{
				return;
			}
			// The character stands 3000 units behind the origin, out of the way of the view and
			// the labels ahead.
			Controller->Possess(World->SpawnActor<APlayerCharacter>(FVector(-3000.f, 0.f, 0.f), FRotator::ZeroRotator));
			// A bare actor at the origin serves as view target, so the view doesn't depend on the
			// character's own camera. It needs a root component to have a place in the world.
			AActor* Camera = World->SpawnActor<AActor>();
			Camera->SetRootComponent(NewObject<USceneComponent>(Camera));
			Camera->GetRootComponent()->RegisterComponent();
			Controller->SetControlRotation(FRotator::ZeroRotator);
			Controller->PlayerCameraManager->SetViewTarget(Camera);
			// This creates the HUD that the next line dereferences, so the two can't change
			// places.
			Controller->ClientSetHUD(ACorvainHUD::StaticClass());
			MakeHUDWidget(*Controller->GetHUD<ACorvainHUD>());
		}

		// Takes the scene down while GEngine is still set: viewport, world, instance, then the
		// engine if this scene made it. The collection comes last, so one scene's objects don't
		// linger into the next benchmark.
		~FLabelWorld()
		{
			GEngine->GameViewport = nullptr;
			World->DestroyWorld(false);
			GameInstance->RemoveFromRoot();
			if (Engine != nullptr)
			{
				GEngine = nullptr;
				Engine->RemoveFromRoot();
			}
			CollectGarbage(RF_NoFlags);
		}

		void MakeHUDWidget(ACorvainHUD& HUD)
		{
			UGameHUDWidget* Widget = CreateWidget<UGameHUDWidget>(Controller, UGameHUDWidget::StaticClass());
			UCanvasPanel* Root = Widget->WidgetTree->ConstructWidget<UCanvasPanel>();
			Widget->WidgetTree->RootWidget = Root;
			// The loop takes the addresses of the two members, so both canvases are created and
			// stored in the same way.
			for (UCanvasPanel** Canvas : {&Widget->Labels, &Widget->IndicatorCanvas})
			{
				*Canvas = Widget->WidgetTree->ConstructWidget<UCanvasPanel>();
				UCanvasPanelSlot* Slot = Root->AddChildToCanvas(*Canvas);
				// Anchors from 0 to 1 with zero offsets stretch the canvas over the whole root,
				// whatever the viewport's size.
				Slot->SetAnchors(FAnchors(0.f, 0.f, 1.f, 1.f));
				Slot->SetOffsets(FMargin(0.f));
			}
			HUD.HUDWidget = Widget;
		}

		// The world ticks before the ticker, so traces that the labels request in one frame are
		// run by the world tick of the next.
		void Frame()
		{
			World->Tick(LEVELTICK_All, FrameDelta);
			FTSTicker::GetCoreTicker().Tick(FrameDelta);
			// No engine loop runs here, so the frame number has to be advanced by hand.
			++GFrameNumber;
		}

		// Takes the same steps as Frame but counts the two halves apart. It adds to the caller's
		// sums, and each Stop is read before the next Start clears the count.
		void FrameSplit(int64& WorldAllocs, int64& TickerAllocs)
		{
			AllocationCounter::Start();
			World->Tick(LEVELTICK_All, FrameDelta);
			WorldAllocs += AllocationCounter::Stop();
			AllocationCounter::Start();
			FTSTicker::GetCoreTicker().Tick(FrameDelta);
			TickerAllocs += AllocationCounter::Stop();
			++GFrameNumber;
		}

		UGameEngine* Engine = nullptr;
		UGameInstance* GameInstance = nullptr;
		UWorld* World = nullptr;
		ACorvainPlayerController* Controller = nullptr;
	};

	void BM_HUDLabels(benchmark::State& State)
	{
		constexpr int32 LabelCount = 50;
		FLabelWorld Scene;
		if (Scene.Controller == nullptr)
		{
			State.SkipWithError("no local player controller");
			return;
		}
		AActor* Wall = Scene.World->SpawnActor<AActor>(FVector(800.f, -1500.f, 0.f), FRotator::ZeroRotator);
		UBoxComponent* Box = NewObject<UBoxComponent>(Wall);
		// The extents are half sizes: centred at Y -1500, the wall runs from Y -3000 to 0 and from
		// Z -1000 to 1000. Straight lines from the camera to labels with negative Y, indices 0 to
		// 23, cross it; those from index 25 on pass beside it.
		Box->SetBoxExtent(FVector(10.f, 1500.f, 1000.f));
		Box->SetCollisionEnabled(ECollisionEnabled::QueryOnly);
		Box->SetCollisionResponseToAllChannels(ECR_Block);
		Wall->SetRootComponent(Box);
		Box->RegisterComponent();
		// The actor had no root component when it was spawned, so the spawn location had nothing
		// to hold it and is set again here.
		Box->SetWorldLocation(FVector(800.f, -1500.f, 0.f));
		TArray<UHUDLabel*> Labels;
		for (int32 Index = 0; Index < LabelCount; ++Index)
		{
			// The labels form a rising diagonal, from Y -1200 and Z -300 at index 0 to Y 1250 and
			// Z 288 at index 49, all 1500 units ahead.
			const FVector At(1500.f, -1200.f + 50.f * Index, -300.f + 12.f * Index);
			AUIBenchmarkLabelled* Thing = Scene.World->SpawnActor<AUIBenchmarkLabelled>(At, FRotator::ZeroRotator);
			Thing->Label->SetAnimatedContainerWidgetClass(UUIBenchmarkLabelContainer::StaticClass());
			Thing->Label->SetLabelWidgetClass(UCollectibleLabelWidget::StaticClass());
			// Even indices get the target check, which makes 25 of the 50 labels and mixes both
			// kinds on either side of the wall.
			Thing->Label->bTargetVisibilityCheck = Index % 2 == 0;
			Thing->Label->SetLabelVisibility(true);
			Labels.Add(Thing->Label);
		}
		// Half a second of game time lets the labels create their widgets and settle before
		// anything is counted.
		for (int32 Warm = 0; Warm < 30; ++Warm)
		{
			Scene.Frame();
		}
		int64 WorldAllocs = 0;
		int64 TickerAllocs = 0;
		// The split is probed over ten frames ahead of the timed loop and averaged, so its extra
		// counter calls stay out of the measured time.
		for (int32 Probe = 0; Probe < 10; ++Probe)
		{
			Scene.FrameSplit(WorldAllocs, TickerAllocs);
		}
		State.counters["world_allocs"] = static_cast<double>(WorldAllocs) / 10.0;
		State.counters["ticker_allocs"] = static_cast<double>(TickerAllocs) / 10.0;
		int64 Allocations = 0;
		uint64 Traces = 0;
		for (auto _ : State)
		{
			const uint64 QueriesBefore = GetWorldCollisionQueryCount();
			AllocationCounter::Start();
			Scene.Frame();
			Allocations += AllocationCounter::Stop();
			// The difference spans the whole frame, so a query from anything else in the world
			// would count as well.
			Traces += GetWorldCollisionQueryCount() - QueriesBefore;
		}
		State.counters["allocs"] = benchmark::Counter(static_cast<double>(Allocations), benchmark::Counter::kAvgIterations);
		// Divided here by the 50 labels and by the library through the iterations: 100 queries a
		// frame would show as 2.
		State.counters["traces_per_label"] = benchmark::Counter(static_cast<double>(Traces) / LabelCount, benchmark::Counter::kAvgIterations);
		// Labels that had stopped ticking would make the frame look cheap, so the run is reported
		// as an error instead of a figure.
		if (!Labels[0]->IsTicking())
		{
			State.SkipWithError("the labels stopped");
		}
	}
	BENCHMARK(BM_HUDLabels);

	// Calls the managers' ticks directly and leaves the world alone, so the actors stand still and
	// the time is that of 20 managers with two widgets each.
	void BM_Adornments(benchmark::State& State)
	{
		constexpr int32 ActorCount = 20;
		FLabelWorld Scene;
		if (Scene.Controller == nullptr)
		{
			State.SkipWithError("no local player controller");
			return;
		}
		TArray<UActorAdornmentManagerComponent*> Managers;
		for (int32 Index = 0; Index < ActorCount; ++Index)
		{
			AActor* Thing = Scene.World->SpawnActor<AUIBenchmarkLabelled>(FVector(1000.f, 40.f * Index, 0.f), FRotator::ZeroRotator);
			UActorAdornmentManagerComponent::AddActorAdornmentByClass(Thing, UUIBenchmarkAdornment::StaticClass());
			UActorAdornmentManagerComponent::AddActorAdornmentByClass(Thing, UUIBenchmarkOtherAdornment::StaticClass());
			// Adding the adornments is expected to have left a manager on the actor. The check
			// after the loop tests the first one, for null and for both widgets, before any is
			// ticked.
			Managers.Add(Thing->FindComponentByClass<UActorAdornmentManagerComponent>());
		}
		if (Managers[0] == nullptr || Managers[0]->GetFollowingWidgetCount() != 2)
		{
			State.SkipWithError("the adornments were not made");
			return;
		}
		FActorComponentTickFunction* NoTick = nullptr;
		int64 Allocations = 0;
		for (auto _ : State)
		{
			AllocationCounter::Start();
			for (UActorAdornmentManagerComponent* Manager : Managers)
			{
				Manager->TickComponent(FrameDelta, LEVELTICK_All, NoTick);
			}
			// Summed over the iterations and averaged by the counter below, so the figure is
			// allocations a frame for all 20 managers together.
			Allocations += AllocationCounter::Stop();
		}
		State.counters["allocs"] = benchmark::Counter(static_cast<double>(Allocations), benchmark::Counter::kAvgIterations);
	}
	BENCHMARK(BM_Adornments);
}
