// The photo camera's frame in turn at three tested locations: inside the leash moving freely, at
// the leash pushed outward and sideways (refused, then gliding round the player), and before a
// generated wall pushed into it (refused by the wall's line, then gliding along it); all the while
// 20 enemies with ten-body physics assets wait for their blockers, one built a frame (the queue is
// refilled, untimed, when it runs dry). Budget: 50 us a frame.
#include "Components/BoxComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "CoreMinimal.h"
#include "Engine/World.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/PlayerCharacter.h"
#include "HoudiniGeneratorActor.h"
#include "PhysicsEngine/PhysicsAsset.h"
#include "UI/PhotoMode/PhotoModeActor.h"
#include "UObject/GarbageCollection.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

#include <benchmark/benchmark.h>

namespace
{
	constexpr float PhotoFrameDelta = 1.f / 60.f;
	constexpr int32 PhotoCharacterCount = 20;
	constexpr int32 PhotoBodiesPerCharacter = 10;

	struct FPhotoWorld
	{
		FPhotoWorld()
		{
			ProcessNewlyLoadedUObjects();
			World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("PhotoCameraBenchmark"));
			World->InitializeActorsForPlay(FURL());
			World->BeginPlay();
			ACorvainPlayerController* Controller = World->SpawnActor<ACorvainPlayerController>();
			Controller->Possess(World->SpawnActor<APlayerCharacter>(FVector::ZeroVector, FRotator::ZeroRotator));
			// A generated wall across the third location's way out.
			AHoudiniGeneratorActor* Generated = World->SpawnActor<AHoudiniGeneratorActor>();
			UBoxComponent* Wall = NewObject<UBoxComponent>(Generated);
			Wall->SetBoxExtent(FVector(10.f, 400.f, 400.f));
			Wall->SetWorldLocation(FVector(-1010.f, 0.f, 0.f));
			Wall->RegisterComponent();
			Wall->SetCollisionEnabled(ECollisionEnabled::QueryOnly);
			Wall->SetCollisionObjectType(ECC_WorldStatic);
			Wall->SetCollisionResponseToAllChannels(ECR_Block);
			UPhysicsAsset* Asset = NewObject<UPhysicsAsset>(GetTransientPackage());
			for (int32 Body = 0; Body < PhotoBodiesPerCharacter; ++Body)
			{
				FPhysicsAssetBody Made;
				Made.Shape = static_cast<EPhysicsAssetShape>(Body % 5);
				Made.Radius = 10.f;
				Made.Length = 30.f;
				Made.BoxExtent = FVector(10.f);
				Asset->Bodies.Add(Made);
			}
			Asset->AddToRoot();
			for (int32 Index = 0; Index < PhotoCharacterCount; ++Index)
			{
				AEnemyBase* Enemy = World->SpawnActor<AEnemyBase>(FVector(300.f * Index, 2000.f, 0.f), FRotator::ZeroRotator);
				Enemy->GetMesh()->PhysicsAssetOverride = Asset;
			}
			Camera = World->SpawnActor<APhotoModeActor>(FVector(-500.f, 0.f, 0.f), FRotator::ZeroRotator);
			Camera->SetNewSpeedValues(600.f, 100.f, 5.f);
		}

		~FPhotoWorld()
		{
			World->DestroyWorld(false);
			CollectGarbage(RF_NoFlags);
		}

		UWorld* World = nullptr;
		APhotoModeActor* Camera = nullptr;
	};

	struct FPhotoSpot
	{
		FVector Location;
		float Forward;
		float Right;
	};
	// The player stands at the origin; the camera looks along X.
	const FPhotoSpot PhotoSpots[] = {
		{FVector(-500.f, 0.f, 0.f), 1.f, 0.f},
		{FVector(-8995.f, 0.f, 0.f), -1.f, 1.f},
		{FVector(-995.f, 0.f, 0.f), -1.f, 1.f},
	};

	void BM_PhotoCameraTick(benchmark::State& State)
	{
		FPhotoWorld Scene;
		APhotoModeActor* Camera = Scene.Camera;
		int64 Blockers = 0;
		int32 Frame = 0;
		for (auto _ : State)
		{
			if (Camera->GetQueuedCharacterCount() == 0)
			{
				State.PauseTiming();
				Blockers += Camera->GetSpawnedBlockerCount();
				Camera->DestroyCharacterCollisions();
				// The destroyed blockers go, as the game's periodic collection would take them.
				CollectGarbage(RF_NoFlags);
				Camera->QueueCharacterCollisions();
				State.ResumeTiming();
			}
			const FPhotoSpot& Spot = PhotoSpots[Frame++ % UE_ARRAY_COUNT(PhotoSpots)];
			Camera->SetActorLocation(Spot.Location);
			Camera->HandleMoveForwardAxis(Spot.Forward);
			Camera->HandleMoveRightAxis(Spot.Right);
			Camera->Tick(PhotoFrameDelta);
		}
		Blockers += Camera->GetSpawnedBlockerCount();
		State.counters["blockers"] = benchmark::Counter(static_cast<double>(Blockers), benchmark::Counter::kAvgIterations);
	}
	BENCHMARK(BM_PhotoCameraTick)->Unit(benchmark::kMicrosecond);
}
