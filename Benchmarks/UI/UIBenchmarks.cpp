/*
 * Two benchmarks share one fixture, which builds a world, an engine, a viewport and a widget tree,
 * and takes them down again in its destructor. One benchmark moves the pointer slots and ticks the
 * viewport in each iteration; the other runs a single frame, then times painting the widgets and
 * making a picture from the painted elements. The fixture sets and clears the global GEngine, so
 * two fixtures must not be alive together.
 */
#include "AllocationCounter.h"
#include "Blueprint/WidgetTree.h"
#include "Components/CanvasPanel.h"
#include "Components/CanvasPanelSlot.h"
#include "Components/Image.h"
#include "Components/PanelSlot.h"
#include "Components/ProgressBar.h"
#include "Components/TextBlock.h"
#include "Engine/Engine.h"
#include "Engine/GameEngine.h"
#include "Engine/GameViewportClient.h"
#include "Engine/UnrealClient.h"
#include "Engine/World.h"
#include "UIBenchmarkWidgets.h"
#include "UObject/Package.h"

#include <benchmark/benchmark.h>

// The HUD's frame: the viewport's layout pass and the widgets' ticks over a HUD of 300 widgets
// (two canvases of 100 pointers each moved every frame inside the paint-only scope, and texts
// and bars). Budget: 150 us a frame on one core, no allocation after warm-up. And the picture
// of a 500-widget screen: 20 ms.
namespace
{
	struct FHudFixture
	{
		explicit FHudFixture(int32 InPointersPerCanvas, int32 Others)
			: PointersPerCanvas(InPointersPerCanvas)
		{
			World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("UIBenchmarkMap"));
			Engine = NewObject<UGameEngine>(GetTransientPackage());
			// Rooted because the fixture's plain pointers do not keep objects from garbage
			// collection; the destructor takes the root away again.
			Engine->AddToRoot();
			GEngine = Engine;
			Viewport = NewObject<UGameViewportClient>(Engine);
			Engine->GameViewport = Viewport;
			Hud = CreateWidget<UUIBenchmarkHud>(World, UUIBenchmarkHud::StaticClass());
			UCanvasPanel* Root = Hud->WidgetTree->ConstructWidget<UCanvasPanel>();
			Hud->WidgetTree->RootWidget = Root;
			for (int32 Canvas = 0; Canvas < 2; ++Canvas)
			{
				UCanvasPanel* Pointers = Hud->WidgetTree->ConstructWidget<UCanvasPanel>();
				UCanvasPanelSlot* CanvasSlot = Root->AddChildToCanvas(Pointers);
				// Anchors from 0 to 1 with zero offsets stretch the canvas over the whole root.
				CanvasSlot->SetAnchors(FAnchors(0.f, 0.f, 1.f, 1.f));
				CanvasSlot->SetOffsets(FMargin(0.f));
				for (int32 Index = 0; Index < PointersPerCanvas; ++Index)
				{
					UImage* Pointer = Hud->WidgetTree->ConstructWidget<UImage>();
					UCanvasPanelSlot* PointerSlot = Pointers->AddChildToCanvas(Pointer);
					PointerSlot->SetAlignment(FVector2D(0.5f, 0.5f));
					PointerSlot->SetAutoSize(true);
					PointerSlots.Add(PointerSlot);
				}
			}
			for (int32 Index = 0; Index < Others; ++Index)
			{
				UWidget* Widget = nullptr;
				if (Index % 2 == 0)
				{
					UTextBlock* Text = Hud->WidgetTree->ConstructWidget<UTextBlock>();
					Text->SetText(FText::FromString(FString::Printf(TEXT("Label %d"), Index)));
					Widget = Text;
				}
				else
				{
					UProgressBar* Bar = Hud->WidgetTree->ConstructWidget<UProgressBar>();
					Bar->SetPercent((Index % 10) / 10.f);
					Widget = Bar;
				}
				// Forty to a row: index 45 is column 5 of row 1, so left 100, top 40, size 120 by
				// 24. Columns are 20 apart, so neighbours overlap.
				Root->AddChildToCanvas(Widget)->SetOffsets(FMargin(20.f * (Index % 40), 40.f * (Index / 40), 120.f, 24.f));
			}
			Hud->AddToViewport();
		}

		~FHudFixture()
		{
			Viewport->RemoveAllViewportWidgets();
			// Cleared before the engine loses its root, so the global does not outlast the
			// engine's protection from collection.
			GEngine = nullptr;
			Engine->RemoveFromRoot();
			World->DestroyWorld(false);
		}

		void RunFrame(int32 Frame)
		{
			{
				// The inner block ends this scope before the viewport ticks, so it covers the slot
				// moves alone.
				FSlotOverrideInvalidateReasonPaintOnlyScoped PaintOnly;
				for (int32 Index = 0; Index < PointerSlots.Num(); ++Index)
				{
					// Each frame moves a pointer 0.01 radians along an ellipse: index 5 at frame
					// 10 has phase 0.15, where index 15 was at frame 0.
					const float Phase = (Frame + Index) * 0.01f;
					PointerSlots[Index]->SetPosition(FVector2D(960.f + 800.f * FMath::Sin(Phase), 540.f + 400.f * FMath::Cos(Phase)));
				}
			}
			Viewport->Tick(1.f / 60.f);
		}

		int32 PointersPerCanvas = 0;
		UWorld* World = nullptr;
		UGameEngine* Engine = nullptr;
		UGameViewportClient* Viewport = nullptr;
		UUIBenchmarkHud* Hud = nullptr;
		TArray<UCanvasPanelSlot*> PointerSlots;
	};

	void BM_HudLayoutAndTick(benchmark::State& State)
	{
		// 1 root + 2 canvases + 200 pointers + 97 texts and bars = 300 widgets (the user widget aside).
		FHudFixture Fixture(100, 97);
		int32 Frame = 0;
		// Frame carries on into the timed loop, so the motion continues without a jump.
		for (; Frame < 10; ++Frame)
		{
			Fixture.RunFrame(Frame);
		}
		AllocationCounter::Start();
		for (auto _ : State)
		{
			Fixture.RunFrame(Frame++);
		}
		// A total over the timed iterations, not an average per frame.
		State.counters["allocations"] = double(AllocationCounter::Stop());
		State.counters["widgets"] = 300;
	}
	BENCHMARK(BM_HudLayoutAndTick)->Unit(benchmark::kMicrosecond);

	void BM_ScreenPicture500Widgets(benchmark::State& State)
	{
		// 1 root + 2 canvases + 300 pointers + 197 texts and bars = 500 widgets.
		FHudFixture Fixture(150, 197);
		Fixture.RunFrame(0);
		FSlateWindowElementList Elements;
		int32 Widgets = 0;
		for (auto _ : State)
		{
			Fixture.Viewport->PaintWidgets(Elements);
			const FString Svg = FScreenshotRequest::MakePicture(Elements, Fixture.Viewport->GetViewportSizeXY(), FIntPoint(0, 0));
			benchmark::DoNotOptimize(Svg.Len());
			Widgets = Elements.GetNumWidgets();
		}
		State.counters["widgets"] = Widgets;
	}
	BENCHMARK(BM_ScreenPicture500Widgets)->Unit(benchmark::kMillisecond);
}
