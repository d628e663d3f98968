// Per-frame costs of the content-driven gadgets:
//  - BM_PlasmaRay: a full chain of 10 points at 30 fps (one sub-step a frame: the point update
//    and ten sphere sweeps in a world with one wall the ray does not reach), the owner turning a
//    little every frame: at most 0.1 ms a frame;
//  - BM_PylonConnections/N: UpdateConnections of N pylons on a circle of radius 1000 (N x (N - 1)
//    / 2 connections, settled, one sight test a call; no local player, so no emitters): at
//    most 50 µs a frame at 20 pylons (190 connections), reported at 10, 20 and 40.
#include "CoreMinimal.h"
#include "Components/BoxComponent.h"
#include "Engine/CollisionProfile.h"
#include "Engine/World.h"
#include "GadgetBenchmarkTypes.h"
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

static void BM_PylonConnections(benchmark::State& State)
{
	FGadgetWorld Gadgets;
	const int32 Count = static_cast<int32>(State.range(0));
	AActor* Weapon = Gadgets.World->SpawnActor<AActor>();
	UBenchPylonLauncher* Launcher = NewObject<UBenchPylonLauncher>(Weapon);
	Launcher->RegisterComponent();
	for (int32 Index = 0; Index < Count; ++Index)
	{
		APylonLauncherPylon* Pylon = Gadgets.World->SpawnActor<APylonLauncherPylon>();
		USceneComponent* Root = NewObject<USceneComponent>(Pylon);
		Pylon->SetRootComponent(Root);
		Root->RegisterComponent();
		const float Angle = 2.f * PI * Index / Count;
		Pylon->SetActorLocation(FVector(FMath::Cos(Angle), FMath::Sin(Angle), 0.f) * 1000.f + FVector(0.f, 0.f, 500.f));
		Launcher->Pylons.Add(Pylon);
	}
	Launcher->MarkConnectionsDirty();
	for (int32 Call = 0; Call < 2 * Count * Count; ++Call)
	{
		Launcher->UpdateConnections(true);
	}
	for (auto _ : State)
	{
		Launcher->UpdateConnections(true);
	}
	State.counters["connections"] = Launcher->PylonConnections.Num();
}
BENCHMARK(BM_PylonConnections)->Arg(10)->Arg(20)->Arg(40);
