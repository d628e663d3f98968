// The enemy controllers' frame: BM_EnemyControllerFrame runs the ArenaFight room (its collision
// boxes, navigation mesh and eight enemies with their content controllers, and 42 more grunts
// spread over the floor), two players walking circles and every enemy chasing one of them along
// the navigation mesh. An iteration is one frame of the 50 controllers' full updates (target
// tracking with its sight sweeps, path following, the behaviour cycle and the status copy) and
// their components' ticks; the rest of the world's frame (the enemies' own updates, movement, the
// sweeps' results) runs between iterations, untimed. Budget: 0.5 ms a frame (10 us an enemy).
#include "CoreMinimal.h"
#include "BenchmarkProject.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/Enemies/CorvainEnemyPerceptionComponent.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyConsoleVariables.h"
#include "Game/Enemies/EnemyControllerBase.h"
#include "Game/Enemies/EnemyManager.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/GameStateBase.h"
#include "GameFramework/PlayerState.h"
#include "HAL/PlatformTime.h"
#include "Misc/FileHelper.h"
#include "NavigationSystem.h"
#include "Private/MapFileLoader.h"
#include "UObject/GarbageCollection.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr float ControllerFrameSeconds = 1.f / 60.f;
constexpr int32 ExtraGrunts = 42;

// The map's first grunt section again under another name and place.
FString GruntCopy(const FString& MapText, int32 Index, const FVector& Location)
{
	const int32 Start = MapText.Find(TEXT("[Actor Grunt_1]"));
	const int32 End = MapText.Find(TEXT("\n["), ESearchCase::CaseSensitive, ESearchDir::FromStart, Start);
	FString Section = MapText.Mid(Start, End - Start + 1);
	Section.ReplaceInline(TEXT("[Actor Grunt_1]"), *FString::Printf(TEXT("[Actor Extra_%d]"), Index));
	Section.ReplaceInline(TEXT("Location=(X=-600.000000,Y=0.000000,Z=100.000000)"),
		*FString::Printf(TEXT("Location=(X=%f,Y=%f,Z=100.000000)"), Location.X, Location.Y));
	return Section;
}

class FControllerScene
{
public:
	FControllerScene()
	{
		// The engine ticks the enemies; the benchmark runs the controllers' updates itself.
		EnemyConsoleVariables::CVarEnableEnemyTickManager->Set(false);
		World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("EnemyControllerBenchmark"));
		World->InitializeActorsForPlay(FURL());
		World->BeginPlay();
		AGameStateBase* GameState = World->SpawnActor<AGameStateBase>();
		World->SetGameState(GameState);
		World->SpawnActor<AEnemyManager>();
		FMapFileLoader::LoadTextIntoWorld(World, MapText(), TEXT("ArenaFight"));
		UNavigationSystemV1::GetCurrent<UNavigationSystemV1>(World)->Build();
		for (const FVector& Location : {FVector(-1500.f, 600.f, 100.f), FVector(1500.f, -600.f, 100.f)})
		{
			APlayerCharacter* Player = World->SpawnActor<APlayerCharacter>(Location, FRotator::ZeroRotator);
			APlayerState* PlayerState = World->SpawnActor<APlayerState>();
			PlayerState->SetPawnPrivate(Player);
			GameState->PlayerArray.Add(PlayerState);
			Players.Add(Player);
			Centres.Add(Location);
		}
		for (TActorIterator<AEnemyBase> It(World); It; ++It)
		{
			AEnemyControllerBase* Controller = It->GetEnemyController();
			if (Controller == nullptr)
			{
				continue;
			}
			// News of a player hands it over as the target, as a hit on a neighbour would.
			UCorvainEnemyPerceptionComponent* Perception = Controller->GetEnemyPerceptionComponent();
			Perception->ForceAggroForTarget(Players[Controllers.Num() % 2], 1e6f);
			Perception->UpdateTargetTracking();
			Controllers.Add(Controller);
		}
		// Warm-up: paths found, behaviours chosen, every scratch array at its working size.
		for (int32 Frame = 0; Frame < 120; ++Frame)
		{
			StepWorld();
		}
		for (AEnemyControllerBase* Controller : Controllers)
		{
			Controller->SetActorTickEnabled(false);
			for (UActorComponent* Component : Controller->GetComponents())
			{
				if (Component->PrimaryComponentTick.bCanEverTick && Component->IsComponentTickEnabled())
				{
					Component->SetComponentTickEnabled(false);
					TickedComponents.Add(Component);
				}
			}
		}
	}

	~FControllerScene()
	{
		World->DestroyWorld(false);
		CollectGarbage(RF_NoFlags);
		EnemyConsoleVariables::CVarEnableEnemyTickManager->Set(true);
	}

	// The controllers' frame; the seconds it took. Not inlined, so callgrind can count it alone.
	FORCENOINLINE double TimedControllerFrame()
	{
		const double Start = FPlatformTime::Seconds();
		for (AEnemyControllerBase* Controller : Controllers)
		{
			Controller->Tick(ControllerFrameSeconds);
		}
		for (UActorComponent* Component : TickedComponents)
		{
			Component->TickComponent(ControllerFrameSeconds, LEVELTICK_All, nullptr);
		}
		return FPlatformTime::Seconds() - Start;
	}

	// The rest of a frame: the players walk on and the world ticks.
	void StepWorld()
	{
		Time += ControllerFrameSeconds;
		for (int32 Index = 0; Index < Players.Num(); ++Index)
		{
			const float Angle = Time * 0.8f + Index * PI;
			Players[Index]->SetActorLocation(Centres[Index] + FVector(FMath::Cos(Angle), FMath::Sin(Angle), 0.f) * 400.f);
		}
		World->Tick(LEVELTICK_All, ControllerFrameSeconds);
		++GFrameNumber;
	}

	int32 NumControllers() const { return Controllers.Num(); }
	// The controllers walking a path now: the scene's proof that the enemies chase.
	int32 NumMoving() const
	{
		int32 Moving = 0;
		for (const AEnemyControllerBase* Controller : Controllers)
		{
			Moving += Controller->GetMoveStatus() == EPathFollowingStatus::Moving ? 1 : 0;
		}
		return Moving;
	}

private:
	static FString MapText()
	{
		FString Text;
		FFileHelper::LoadFileToString(Text, *FMapFileLoader::GetMapFilename(TEXT("ArenaFight")));
		// The referee's loadout and log lines are no part of the enemies' frame.
		const int32 RefereeStart = Text.Find(TEXT("[Actor Referee]"));
		const int32 RefereeEnd = Text.Find(TEXT("\n["), ESearchCase::CaseSensitive, ESearchDir::FromStart, RefereeStart);
		Text.RemoveAt(RefereeStart, RefereeEnd + 1 - RefereeStart);
		FString Extra;
		for (int32 Index = 0; Index < ExtraGrunts; ++Index)
		{
			// A 7 x 6 grid over the floor, clear of the map's blocks by its spacing.
			const FVector Location(-1650.f + (Index % 7) * 550.f, -1500.f + (Index / 7) * 600.f, 100.f);
			Extra += GruntCopy(Text, Index, Location);
		}
		return Text + TEXT("\n") + Extra;
	}

	// First, so the project and engine are there for the scene and outlive it.
	FBenchmarkProject Project;
	UWorld* World = nullptr;
	TArray<APlayerCharacter*> Players;
	TArray<FVector> Centres;
	TArray<AEnemyControllerBase*> Controllers;
	TArray<UActorComponent*> TickedComponents;
	float Time = 0.f;
};
}

static void BM_EnemyControllerFrame(benchmark::State& State)
{
	FControllerScene Scene;
	double Seconds = 0.0;
	int64 Frames = 0;
	int64 Moving = 0;
	for (auto _ : State)
	{
		State.PauseTiming();
		Scene.StepWorld();
		Moving += Scene.NumMoving();
		State.ResumeTiming();
		Seconds += Scene.TimedControllerFrame();
		++Frames;
	}
	State.counters["controllers"] = Scene.NumControllers();
	State.counters["moving"] = static_cast<double>(Moving) / FMath::Max<int64>(Frames, 1);
	State.counters["frame_us"] = Seconds / FMath::Max<int64>(Frames, 1) * 1e6;
	State.counters["per_enemy_us"] = Seconds / FMath::Max<int64>(Frames, 1) * 1e6 / FMath::Max(Scene.NumControllers(), 1);
}
BENCHMARK(BM_EnemyControllerFrame)->Unit(benchmark::kMicrosecond);
