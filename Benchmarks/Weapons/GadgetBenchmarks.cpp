// Per-frame costs of the content-driven gadgets:
//  - BM_PlasmaRay: a full chain of 10 points at 30 fps (one sub-step a frame: the point update
//    and ten sphere sweeps in a world with one wall the ray does not reach), the owner turning a
//    little every frame: at most 0.1 ms a frame.
#include "CoreMinimal.h"
#include "Components/BoxComponent.h"
#include "Engine/CollisionProfile.h"
#include "Engine/World.h"
#include "Game/Weapons/PlasmaRayComponent.h"
#include "GameFramework/Actor.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Paths.h"
#include "UObject/GarbageCollection.h"
#include "UObject/UObjectGlobals.h"

#include <benchmark/benchmark.h>

namespace
{
	struct FGadgetWorld
	{
		FGadgetWorld()
		{
			ProcessNewlyLoadedUObjects();
			FPaths::SetProjectDir(FString::Printf(TEXT("%s/"), QUILLARK_SOURCE_DIR));
			FConfigCacheIni::LoadGlobalIniFile(GEngineIni, TEXT("Engine"), nullptr, true);
			UCollisionProfile::Get()->LoadProfileConfig();
			World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("GadgetBenchmark"));
			World->InitializeActorsForPlay(FURL());
			World->BeginPlay();
			AActor* Wall = World->SpawnActor<AActor>();
			UBoxComponent* Box = NewObject<UBoxComponent>(Wall);
			Box->InitBoxExtent(FVector(500.f, 50.f, 500.f));
			Box->SetCollisionProfileName(TEXT("BlockAll"));
			Wall->SetRootComponent(Box);
			Box->RegisterComponent();
			Wall->SetActorLocation(FVector(0.f, 3000.f, 0.f));
		}

		~FGadgetWorld()
		{
			World->DestroyWorld(false);
			CollectGarbage(RF_NoFlags);
		}

		UWorld* World = nullptr;
	};
}

static void BM_PlasmaRay(benchmark::State& State)
{
	FGadgetWorld Gadgets;
	AActor* Owner = Gadgets.World->SpawnActor<AActor>();
	USceneComponent* Root = NewObject<USceneComponent>(Owner);
	Owner->SetRootComponent(Root);
	Root->RegisterComponent();
	UPlasmaRayComponent* Ray = NewObject<UPlasmaRayComponent>(Owner);
	Ray->RegisterComponent();
	Ray->StartFiring();
	for (int32 Frame = 0; Frame < 900; ++Frame)
	{
		Ray->TickComponent(0.1f, LEVELTICK_All, nullptr);
	}
	float Yaw = 0.f;
	for (auto _ : State)
	{
		Yaw += 0.5f;
		Owner->SetActorRotation(FRotator(0.f, FMath::Fmod(Yaw, 60.f), 0.f));
		Ray->TickComponent(1.f / 30.f, LEVELTICK_All, nullptr);
	}
	State.counters["points"] = Ray->GetSplinePoints().Num();
}
BENCHMARK(BM_PlasmaRay);
