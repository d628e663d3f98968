// Thirty enemy health bars, each hit ten times a second (every sixth frame at 60 Hz, the hits
// spread over the frames), each with a column of five numbers and a total. Budget: 60 us a frame,
// no widget made or destroyed in play (the numbers are reused).
#include "AllocationCounter.h"
#include "Blueprint/WidgetTree.h"
#include "Components/CanvasPanel.h"
#include "Components/GridPanel.h"
#include "Components/TextBlock.h"
#include "Engine/World.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Damage/CorvainDamageEvent.h"
#include "Game/Enemies/EnemyBase.h"
#include "UI/DamageNumberWidget.h"
#include "UIBenchmarkWidgets.h"
#include "UObject/GarbageCollection.h"
#include "UObject/UObjectGlobals.h"
#include "ZRNBaseProgressBar.h"

#include <benchmark/benchmark.h>

namespace
{
	constexpr int32 BarCount = 30;
	constexpr int32 NumbersPerBar = 5;

	// Builds in code the widget tree that the bar's members refer to, then ties the bar to its
	// enemy. The enemy must already have its health component, which the bar takes over here.
	UUIBenchmarkEnemyHealthBar* MakeBar(UWorld* World, AEnemyBase* Enemy)
	{
		UUIBenchmarkEnemyHealthBar* Bar = CreateWidget<UUIBenchmarkEnemyHealthBar>(World, UUIBenchmarkEnemyHealthBar::StaticClass());
		UCanvasPanel* Root = Bar->WidgetTree->ConstructWidget<UCanvasPanel>();
		Bar->WidgetTree->RootWidget = Root;
		Bar->ProgressBar = Bar->WidgetTree->ConstructWidget<UZRNBaseProgressBar>();
		Bar->ProgressBar_Stun = Bar->WidgetTree->ConstructWidget<UZRNBaseProgressBar>();
		Bar->Text_CumulativeDamage = Bar->WidgetTree->ConstructWidget<UTextBlock>();
		Bar->Grid_DamageNumbers = Bar->WidgetTree->ConstructWidget<UGridPanel>();
		Root->AddChildToCanvas(Bar->ProgressBar);
		Root->AddChildToCanvas(Bar->ProgressBar_Stun);
		Root->AddChildToCanvas(Bar->Text_CumulativeDamage);
		Root->AddChildToCanvas(Bar->Grid_DamageNumbers);
		// All five numbers exist before the first hit, in rows 0 to 4 of column 0, so that play
		// can reuse them instead of creating widgets.
		for (int32 Row = 0; Row < NumbersPerBar; ++Row)
		{
			UDamageNumberWidget* Number = CreateWidget<UDamageNumberWidget>(World, UDamageNumberWidget::StaticClass());
			Number->Text_Number = Number->WidgetTree->ConstructWidget<UTextBlock>();
			Number->WidgetTree->RootWidget = Number->Text_Number;
			Bar->Grid_DamageNumbers->AddChildToGrid(Number, Row, 0);
		}
		Bar->TargetActor = Enemy;
		Bar->EnemyCharacter = Enemy;
		Bar->EnemyHealth = Enemy->GetHealthComponent();
		// Construct comes last, when the parts, the numbers and the enemy are all in place.
		Bar->Construct();
		return Bar;
	}

	void BM_EnemyHealthBars(benchmark::State& State)
	{
		ProcessNewlyLoadedUObjects();
		UWorld* World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("HealthBarBenchmark"));
		TArray<UUIBenchmarkEnemyHealthBar*> Bars;
		for (int32 Index = 0; Index < BarCount; ++Index)
		{
			AEnemyBase* Enemy = World->SpawnActor<AEnemyBase>(FVector(100.f * Index, 0.f, 0.f), FRotator::ZeroRotator);
			Enemy->GetHealthComponent()->DisableStunningAndRemoveStunBar();
			Bars.Add(MakeBar(World, Enemy));
		}
		FCorvainDamageEvent Hit;
		Hit.Descriptor.Damage = 0.5f;
		int32 Frame = 0;
		// Frame is captured by reference, so the measured frames carry on the hit pattern where
		// the warm-up left it.
		auto RunFrame = [&] {
			for (int32 Index = 0; Index < BarCount; ++Index)
			{
				// Frame 0 hits bars 0, 6, 12, 18 and 24, and frame 1 hits bars 5, 11, 17, 23 and
				// 29. Every frame thus carries five hits, and each bar is hit once in six frames.
				if ((Frame + Index) % 6 == 0)
				{
					Bars[Index]->Hit(Hit);
				}
				Bars[Index]->Frame(1.f / 60.f);
			}
			++Frame;
		};
		// Twelve frames are two rounds of the pattern, so each bar has taken two hits before
		// allocations are counted.
		for (int32 Warm = 0; Warm < 12; ++Warm)
		{
			RunFrame();
		}
		AllocationCounter::Start();
		for (auto _ : State)
		{
			RunFrame();
		}
		// Stop runs here, ahead of the teardown, so destroying the world adds nothing to the
		// count. The counter divides the sum by the iterations, giving allocations a frame.
		State.counters["allocs"] = benchmark::Counter(static_cast<double>(AllocationCounter::Stop()), benchmark::Counter::kAvgIterations);
		World->DestroyWorld(false);
		// The bars are held by a plain local array that the collector doesn't see, so this pass
		// can free them along with the destroyed world.
		CollectGarbage(RF_NoFlags);
	}
	BENCHMARK(BM_EnemyHealthBars)->Unit(benchmark::kMicrosecond);
}
