// The enemy indicator's frame over 300 enemies off screen around the player (each flagged for an
// arrow, within reach), in a world booted for a local player with a viewport. Budget: 30 us a
// frame; the arrow pool stable after the first frame (counter "allocs": heap allocations a frame).
#include "AllocationCounter.h"
#include "Blueprint/WidgetTree.h"
#include "Components/CanvasPanel.h"
#include "Components/CanvasPanelSlot.h"
#include "CorvainGameState.h"
#include "Engine/Engine.h"
#include "Engine/GameEngine.h"
#include "Engine/GameInstance.h"
#include "Engine/GameViewportClient.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyManager.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/GameModeBase.h"
#include "UI/EnemyPointerWidget.h"
#include "UIBenchmarkWidgets.h"
#include "UObject/GarbageCollection.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/UnrealType.h"

#include <benchmark/benchmark.h>

// Supplies the tree in code: a canvas as root and one pointer widget on it, anchored to the middle
// of the screen. The base class is initialized first.
void UUIBenchmarkEnemyIndicator::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	UCanvasPanel* Root = WidgetTree->ConstructWidget<UCanvasPanel>();
	WidgetTree->RootWidget = Root;
	EnemyPointerWidget = CreateWidget<UEnemyPointerWidget>(this, UEnemyPointerWidget::StaticClass());
	UCanvasPanelSlot* Slot = Root->AddChildToCanvas(EnemyPointerWidget);
	Slot->SetAnchors(FAnchors(0.5f, 0.5f));
}

namespace
{
	constexpr int32 EnemyCount = 300;

	// Boots a world with a local player, surrounds the camera with enemies and times the
	// indicator's frame alone. The world doesn't tick inside the timed loop, so camera and enemies
	// stand still and each iteration meets the same scene.
	void BM_EnemyIndicator(benchmark::State& State)
	{
		ProcessNewlyLoadedUObjects();
		// Stays null when the process already has an engine, so the teardown gives back no engine
		// but its own.
		UGameEngine* Engine = nullptr;
		if (GEngine == nullptr)
		{
			Engine = NewObject<UGameEngine>(GetTransientPackage());
			Engine->AddToRoot();
			GEngine = Engine;
		}
		GEngine->GameViewport = NewObject<UGameViewportClient>(GEngine);
		UGameInstance* GameInstance = NewObject<UGameInstance>(GetTransientPackage());
		GameInstance->AddToRoot();
		GameInstance->Init();
		FString Error;
		ULocalPlayer* Player = GameInstance->CreateLocalPlayer(0, Error, false);
		// The game mode travels as the game option of the URL, by class path; SetGameMode reads it
		// from there.
		const FURL URL(nullptr, *(FString(TEXT("IndicatorBenchmark?game=")) + AGameModeBase::StaticClass()->GetPathName()), TRAVEL_Absolute);
		UWorld* World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("IndicatorBenchmark"));
		// The world needs its game instance before SetGameMode, which asks the instance to create
		// the mode.
		World->SetGameInstance(GameInstance);
		World->SetGameMode(URL);
		World->InitializeActorsForPlay(URL);
		APlayerController* Controller = Player->SpawnPlayActor(URL.ToString(true), Error, World);
		World->BeginPlay();
		// Replaces the game state that came with the plain game mode by the game's own class.
		World->SetGameState(World->SpawnActor<ACorvainGameState>());
		World->SpawnActor<AEnemyManager>();
		APlayerCharacter* Character = World->SpawnActor<APlayerCharacter>();
		Controller->Possess(Character);
		// One tick lets the possessed character and its components update before the camera is
		// read for placing the enemies.
		World->Tick(LEVELTICK_All, 1.f / 60.f);
		FVector Camera;
		FRotator View;
		Character->GetCameraTransform(Camera, View);
		// The flag is reached by its property name. If the lookup fails, the enemies are spawned
		// without it, and the arrows counter shows the effect.
		const FBoolProperty* Flag = CastField<FBoolProperty>(AEnemyBase::StaticClass()->FindPropertyByName(TEXT("bShowHudIndicator")));
		for (int32 Index = 0; Index < EnemyCount; ++Index)
		{
			// Behind the camera, around a half circle, within the reach of 4000.
			const float Angle = PI * (0.55f + 0.9f * float(Index) / float(EnemyCount));
			// Index 0 stands at 99 degrees from the view's yaw, 400 units away, and index 299 at
			// about 260 degrees and 3390 units. The cosine is negative over that whole span, so
			// every enemy is behind the camera.
			const FVector Offset = FRotator(0.f, View.Yaw, 0.f).RotateVector(FVector(FMath::Cos(Angle), FMath::Sin(Angle), 0.f)) * (400.f + 10.f * float(Index));
			AEnemyBase* Enemy = World->SpawnActor<AEnemyBase>(Camera + Offset, FRotator::ZeroRotator);
			if (Flag != nullptr)
			{
				Flag->SetPropertyValue_InContainer(Enemy, true);
			}
		}
		UUIBenchmarkEnemyIndicator* Indicator = CreateWidget<UUIBenchmarkEnemyIndicator>(Controller, UUIBenchmarkEnemyIndicator::StaticClass());
		Indicator->Construct();
		Indicator->SetupPlayer(Character);
		// The first frame fills the arrow pool, so it runs before the count starts, and the arrows
		// counter is read from its result.
		Indicator->Frame(1.f / 60.f);
		State.counters["arrows"] = static_cast<double>(Indicator->GetEnemyPointers().Num());
		AllocationCounter::Start();
		for (auto _ : State)
		{
			Indicator->Frame(1.f / 60.f);
		}
		State.counters["allocs"] = benchmark::Counter(static_cast<double>(AllocationCounter::Stop()), benchmark::Counter::kAvgIterations);
		World->DestroyWorld(false);
		GameInstance->RemoveFromRoot();
		// The viewport is cleared through GEngine, so this must come before GEngine itself is set
		// to null. The collection runs last, once the roots are gone.
		GEngine->GameViewport = nullptr;
		if (Engine != nullptr)
		{
			GEngine = nullptr;
			Engine->RemoveFromRoot();
		}
		CollectGarbage(RF_NoFlags);
	}
	BENCHMARK(BM_EnemyIndicator)->Unit(benchmark::kMicrosecond);
}
