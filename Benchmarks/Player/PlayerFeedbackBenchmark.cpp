// The feedback the player publishes every frame (BM_PlayerFeedback): the particle globals, the
// material parameters of both players' places and the sound engine's movement parameters, for
// the two player characters of a co-op frame in a world of 300 other actors (the partner is
// looked for among them). Budget: 3 us a frame for both, no allocation after warm-up. Counter
// "allocs" is heap allocations per frame.
#include "CoreMinimal.h"
#include "AkComponent.h"
#include "Engine/World.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/CorvainPlayerState.h"
#include "Game/Player/PlayerCharacter.h"
#include "Materials/MaterialParameterCollection.h"
#include "UObject/GarbageCollection.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

#include "AllocationCounter.h"

#include <benchmark/benchmark.h>

namespace
{
	struct FFeedbackScene
	{
		FFeedbackScene()
		{
			ProcessNewlyLoadedUObjects();
			World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("PlayerFeedbackBenchmark"));
			World->InitializeActorsForPlay(FURL());
			World->BeginPlay();
			for (int32 Index = 0; Index < 300; ++Index)
			{
				World->SpawnActor<AActor>(FVector(Index * 10.f, 0.f, 0.f), FRotator::ZeroRotator);
			}
			Global = NewObject<UMaterialParameterCollection>(GetTransientPackage());
			Global->ScalarParameters.Add({TEXT("PlayerCharacterCount"), 0.f});
			Global->VectorParameters.Add({TEXT("PlayerCharacterLocation_Local"), FLinearColor::Black});
			Global->VectorParameters.Add({TEXT("PlayerCharacterLocation_Remote"), FLinearColor::Black});
			Local = NewObject<UMaterialParameterCollection>(GetTransientPackage());
			Local->VectorParameters.Add({TEXT("WorldLocation"), FLinearColor::Black});
			Players[0] = SpawnPlayer(FVector(0.f, 0.f, 100.f));
			Players[1] = SpawnPlayer(FVector(600.f, 0.f, 100.f));
		}

		~FFeedbackScene()
		{
			World->DestroyWorld(false);
			CollectGarbage(RF_NoFlags);
		}

		APlayerCharacter* SpawnPlayer(const FVector& Location)
		{
			ACorvainPlayerController* Controller = World->SpawnActor<ACorvainPlayerController>();
			Controller->PlayerState = World->SpawnActor<ACorvainPlayerState>();
			APlayerCharacter* Character = World->SpawnActor<APlayerCharacter>(Location, FRotator::ZeroRotator);
			Controller->Possess(Character);
			Character->GlobalMaterialParams = Global;
			Character->LocalPlayerMaterialParams = Local;
			return Character;
		}

		void Frame(int32 Index)
		{
			for (APlayerCharacter* Player : Players)
			{
				Player->RealizedVelocity = FVector(400.f + Index % 7, 0.f, 0.f);
				Player->UpdatePlayerMaterialParameters(Delta);
				Player->UpdateAudioParameters(Delta);
			}
		}

		static constexpr float Delta = 1.f / 60.f;
		UWorld* World = nullptr;
		UMaterialParameterCollection* Global = nullptr;
		UMaterialParameterCollection* Local = nullptr;
		APlayerCharacter* Players[2] = {};
	};
}

static void BM_PlayerFeedback(benchmark::State& State)
{
	FFeedbackScene Scene;
	int32 Index = 0;
	for (; Index < 60; ++Index)
	{
		Scene.Frame(Index);
	}
	AllocationCounter::Start();
	for (auto _ : State)
	{
		Scene.Frame(Index++);
	}
	State.counters["allocs"] = benchmark::Counter(static_cast<double>(AllocationCounter::Stop()), benchmark::Counter::kAvgIterations);
	benchmark::DoNotOptimize(Scene.Players[0]->Sounds->FindRTPCValue(TEXT("Velocity")));
}
BENCHMARK(BM_PlayerFeedback);
