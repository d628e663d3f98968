// A procedural mesh whose collision is 100 boxes in a ring (a damage shape's slices): every box
// moved and turned, then the body refreshed, as a shape that grows does each frame.
#include "AllocationCounter.h"
#include "CoreMinimal.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "PhysicsEngine/BodySetup.h"
#include "ProceduralMeshComponent.h"
#include "UObject/UObjectGlobals.h"

#include <benchmark/benchmark.h>

namespace
{
	constexpr int32 NumBoxes = 100;

	struct FRingShape
	{
		UWorld* World = nullptr;
		UProceduralMeshComponent* Mesh = nullptr;

		FRingShape()
		{
			World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("CompoundBoxBenchmarkMap"));
			World->InitializeActorsForPlay(FURL());
			World->BeginPlay();
			AActor* Actor = World->SpawnActor<AActor>(AActor::StaticClass(), FTransform::Identity);
			Mesh = NewObject<UProceduralMeshComponent>(Actor, TEXT("Shape"));
			Mesh->bUseComplexAsSimpleCollision = false;
			Mesh->SetCollisionObjectType(ECC_WorldDynamic);
			Mesh->SetCollisionResponseToAllChannels(ECR_Overlap);
			Actor->SetRootComponent(Mesh);
			Mesh->RegisterComponent();
			Mesh->GetBodySetup()->AggGeom.BoxElems.SetNum(NumBoxes);
			Place(1.f);
			Mesh->UpdateCollision();
		}

		// The boxes on a ring of radius 1000 × Scale, each along the ring.
		void Place(float Scale)
		{
			TArray<FKBoxElem>& Boxes = Mesh->GetBodySetup()->AggGeom.BoxElems;
			for (int32 Index = 0; Index < NumBoxes; ++Index)
			{
				const float Angle = 2.f * PI * Index / NumBoxes;
				FKBoxElem& Box = Boxes[Index];
				Box.Center = FVector(FMath::Cos(Angle), FMath::Sin(Angle), 0.f) * (1000.f * Scale);
				Box.Rotation = FRotator(0.f, FMath::RadiansToDegrees(Angle) + 90.f, 0.f);
				Box.X = 2.f * PI * 1000.f * Scale / NumBoxes;
				Box.Y = 113.f;
				Box.Z = 113.f;
			}
		}
	};

	void BM_CompoundBoxUpdate(benchmark::State& State)
	{
		static FRingShape* const Ring = new FRingShape();
		float Scale = 1.f;
		AllocationCounter::Start();
		for (auto _ : State)
		{
			Scale = Scale > 2.f ? 1.f : Scale + 0.01f;
			Ring->Place(Scale);
			Ring->Mesh->UpdateCollision();
		}
		State.counters["allocations"] = (double)AllocationCounter::Stop();
	}
	BENCHMARK(BM_CompoundBoxUpdate)->Unit(benchmark::kMicrosecond);
}
