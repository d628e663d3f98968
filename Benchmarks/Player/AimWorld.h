/*
 * Builds a small playable world in its constructor, so a benchmark only declares a scene, adds
 * what it needs and times its own calls. Derived scenes can call AddBox and Tick from their
 * constructors, because the base has finished by then. The raw pointers are valid until the
 * destructor destroys the world.
 */
#pragma once

// The player benchmarks' scene: one world with one possessed, hovering player character looking
// along +X over a floor, boxes added on demand.
#include "CoreMinimal.h"
#include "Components/BoxComponent.h"
#include "Engine/CollisionProfile.h"
#include "Engine/World.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/CorvainPlayerState.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Paths.h"
#include "UObject/GarbageCollection.h"
#include "UObject/UObjectGlobals.h"

#include <benchmark/benchmark.h>

namespace PlayerBenchmark
{
	constexpr float FrameDelta = 1.f / 60.f;

	// A world with one possessed, hovering player character looking along +X.
	struct FAimWorld
	{
		FAimWorld()
		{
			ProcessNewlyLoadedUObjects();
			FPaths::SetProjectDir(FString(QUILLARK_SOURCE_DIR) + TEXT("/"));
			FConfigCacheIni::LoadGlobalIniFile(GEngineIni, TEXT("Engine"), nullptr, true);
			// The profiles are read from the engine ini, which has to be loaded first, and AddBox
			// later picks "BlockAll" from them by name.
			UCollisionProfile::Get()->LoadProfileConfig();
			World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("AimBenchmark"));
			World->InitializeActorsForPlay(FURL());
			World->BeginPlay();
			Controller = World->SpawnActor<ACorvainPlayerController>();
			Controller->PlayerState = World->SpawnActor<ACorvainPlayerState>();
			Character = World->SpawnActor<APlayerCharacter>(FVector(0.f, 0.f, 200.f), FRotator::ZeroRotator);
			Controller->Possess(Character);
			Character->GetCharacterMovement()->SetMovementMode(MOVE_Flying);
			// Centre -10 with half extent 10 puts the floor's top at height 0, 200 below the
			// character's spawn point. Flying applies no gravity, so the character keeps that
			// height through the ticks.
			AddBox(FVector(0.f, 0.f, -10.f), FVector(5000.f, 5000.f, 10.f));
			Tick(5);
		}

		~FAimWorld()
		{
			World->DestroyWorld(false);
			// Destroying the world leaves its objects to the garbage collector; collecting now
			// keeps them from piling up into the next scene.
			CollectGarbage(RF_NoFlags);
		}

		AActor* AddBox(const FVector& Center, const FVector& HalfExtent)
		{
			AActor* Box = World->SpawnActor<AActor>(Center, FRotator::ZeroRotator);
			UBoxComponent* Shape = NewObject<UBoxComponent>(Box);
			Shape->SetBoxExtent(HalfExtent);
			Shape->SetCollisionProfileName(TEXT("BlockAll"));
			Box->SetRootComponent(Shape);
			Shape->RegisterComponent();
			// A plain actor spawns without a root component to hold its location, so the box is
			// placed once it has become the root.
			Shape->SetWorldLocation(Center);
			return Box;
		}

		void Tick(int32 Frames)
		{
			for (int32 Frame = 0; Frame < Frames; ++Frame)
			{
				World->Tick(LEVELTICK_All, FrameDelta);
			}
		}

		UWorld* World = nullptr;
		ACorvainPlayerController* Controller = nullptr;
		APlayerCharacter* Character = nullptr;
	};


	// Heap allocations per iteration as the "allocs" counter.
	inline void ReportAllocations(benchmark::State& State, int64 Allocations)
	{
		State.counters["allocs"] = benchmark::Counter(static_cast<double>(Allocations), benchmark::Counter::kAvgIterations);
	}
}
