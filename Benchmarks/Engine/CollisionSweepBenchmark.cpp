// 200 multi sphere sweeps (radius 10, 1000 units, initial overlaps on) through a floor, 500 boxes
// and 50 capsules: through the world's queries, and the same sweeps made straight with Bullet
// (convexSweepTest plus contactTest) on an identical Bullet world beside them.
#include "CoreMinimal.h"
#include "Components/BoxComponent.h"
#include "Components/CapsuleComponent.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "Math/RandomStream.h"
#include "UObject/UObjectGlobals.h"

#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <memory>
#include <vector>

namespace
{
	// Draws one random layout of boxes, capsules and sweep lines, and times the same 200 sphere
	// sweeps over it in two physics set-ups. Scene() hands that single layout to both MakeWorld,
	// which spawns actors with collision components, and FBareWorld, which fills a Bullet
	// collision world directly. Sizes and positions must therefore match between the two builders,
	// or the two timings no longer describe the same work. Building either world happens before
	// its timed loop, and the hit totals exist to keep the queries from being optimized away.
	struct FSweepScene
	{
		struct FBox
		{
			FVector Location;
			FVector Extent;
		};
		std::vector<FBox> Boxes;
		std::vector<FVector> Capsules;
		std::vector<std::pair<FVector, FVector>> Sweeps;

		FSweepScene()
		{
			FRandomStream Random(1234);
			for (int32 Index = 0; Index < 500; ++Index)
			{
				const FVector Extent(Random.FRandRange(20.f, 60.f), Random.FRandRange(20.f, 60.f), Random.FRandRange(20.f, 100.f));
				// Extents are half sizes, so using Extent.Z as the centre height stands the box on
				// the floor: an extent of 60 spans 0 to 120.
				Boxes.push_back({FVector(Random.FRandRange(-3000.f, 3000.f), Random.FRandRange(-3000.f, 3000.f), Extent.Z), Extent});
			}
			for (int32 Index = 0; Index < 50; ++Index)
			{
				Capsules.push_back(FVector(Random.FRandRange(-3000.f, 3000.f), Random.FRandRange(-3000.f, 3000.f), 88.f));
			}
			for (int32 Index = 0; Index < 200; ++Index)
			{
				const FVector Start(Random.FRandRange(-2500.f, 2500.f), Random.FRandRange(-2500.f, 2500.f), Random.FRandRange(30.f, 150.f));
				const float Yaw = Random.FRandRange(0.f, 2.f * PI);
				// The -0.05 slope drops a sweep by 50 units over its length. A sphere of radius 10
				// starting below height 60 thus ends below height 10 and reaches the floor unless
				// its line leaves it.
				Sweeps.push_back({Start, Start + FVector(FMath::Cos(Yaw), FMath::Sin(Yaw), -0.05f) * 1000.f});
			}
		}
	};

	const FSweepScene& Scene()
	{
		// Built on first use and then kept, so both benchmarks read identical data whichever runs
		// first.
		static const FSweepScene Instance;
		return Instance;
	}

	// Spawns an actor whose root is supplied by MakeRoot, which must create the component with
	// that actor as its outer. Construction is deferred so that the root is in place, positioned
	// and registered before FinishSpawning completes the actor.
	AActor* SpawnShapeActor(UWorld* World, const FVector& Location, TFunction<UPrimitiveComponent*(AActor&)> MakeRoot)
	{
		FActorSpawnParameters Params;
		Params.bDeferConstruction = true;
		AActor* Actor = World->SpawnActor<AActor>(Params);
		UPrimitiveComponent* Root = MakeRoot(*Actor);
		Actor->SetRootComponent(Root);
		Root->SetWorldLocation(Location);
		Root->RegisterComponent();
		Actor->FinishSpawning(FTransform(Location));
		return Actor;
	}

	UWorld* MakeWorld()
	{
		UWorld* World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("CollisionBenchmark"));
		World->InitializeActorsForPlay(FURL());
		World->BeginPlay();
		auto Box = [World](const FVector& Location, const FVector& Extent)
		{
			// Capturing Extent by reference is sound because SpawnShapeActor calls the function
			// before it returns and does not store it.
			SpawnShapeActor(World, Location, [&](AActor& Actor) -> UPrimitiveComponent*
			{
				UBoxComponent* Component = NewObject<UBoxComponent>(&Actor);
				Component->InitBoxExtent(Extent);
				return Component;
			});
		};
		// The floor's top lies at height 0. Its half width of 5000 covers the sweeps, which start
		// within 2500 of the centre and travel 1000 horizontally.
		Box(FVector(0.f, 0.f, -10.f), FVector(5000.f, 5000.f, 10.f));
		for (const FSweepScene::FBox& Each : Scene().Boxes)
		{
			Box(Each.Location, Each.Extent);
		}
		for (const FVector& Location : Scene().Capsules)
		{
			SpawnShapeActor(World, Location, [](AActor& Actor) -> UPrimitiveComponent*
			{
				UCapsuleComponent* Component = NewObject<UCapsuleComponent>(&Actor);
				Component->InitCapsuleSize(34.f, 88.f);
				return Component;
			});
		}
		return World;
	}

	// The bare Bullet world and the callbacks a caller of Bullet would write for the same query.
	struct FBareWorld
	{
		btDefaultCollisionConfiguration Configuration;
		// Members are constructed in the order they are declared, and the dispatcher and the world
		// take addresses of earlier ones, so this order must be kept.
		btCollisionDispatcher Dispatcher{&Configuration};
		btDbvtBroadphase Broadphase;
		btCollisionWorld World{&Dispatcher, &Broadphase, &Configuration};
		std::vector<std::unique_ptr<btCollisionShape>> Shapes;
		std::vector<std::unique_ptr<btCollisionObject>> Objects;

		void Add(btCollisionShape* Shape, const FVector& Location)
		{
			// Takes ownership of the raw shape pointer. Bullet's world stores plain pointers to
			// the objects, which stay valid as the vectors grow, because growth moves the
			// unique_ptrs and not what they point to.
			Shapes.emplace_back(Shape);
			auto Object = std::make_unique<btCollisionObject>();
			Object->setCollisionShape(Shape);
			Object->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(Location.X, Location.Y, Location.Z)));
			World.addCollisionObject(Object.get());
			Objects.push_back(std::move(Object));
		}

		FBareWorld()
		{
			Add(new btBoxShape(btVector3(5000.f, 5000.f, 10.f)), FVector(0.f, 0.f, -10.f));
			for (const FSweepScene::FBox& Each : Scene().Boxes)
			{
				Add(new btBoxShape(btVector3(Each.Extent.X, Each.Extent.Y, Each.Extent.Z)), Each.Location);
			}
			for (const FVector& Location : Scene().Capsules)
			{
				// Bullet's capsule height is the distance between the cap centres, while 88 is the
				// half height with caps included. 2 * (88 - 34) = 108, and two caps of 34 bring
				// the total to 176, twice 88.
				Add(new btCapsuleShapeZ(34.f, 2.f * (88.f - 34.f)), Location);
			}
		}
	};

	// Collects the hits of a sweep, not just the nearest. The base class's m_closestHitFraction is
	// left at its initial 1, so an early hit does not rule out farther ones.
	struct FAllSweepHits : public btCollisionWorld::ConvexResultCallback
	{
		virtual btScalar addSingleResult(btCollisionWorld::LocalConvexResult& Result, bool) override
		{
			Hits.push_back({Result.m_hitCollisionObject, Result.m_hitFraction});
			return 1.f;
		}
		std::vector<std::pair<const btCollisionObject*, float>> Hits;
	};

	struct FAllContacts : public btCollisionWorld::ContactResultCallback
	{
		virtual btScalar addSingleResult(btManifoldPoint& Point, const btCollisionObjectWrapper*, int, int, const btCollisionObjectWrapper* Wrap1, int, int) override
		{
			// Bullet also reports points of bodies that are merely near; a negative distance means
			// real penetration. A body is entered once per penetrating point, so it can appear
			// more than once.
			if (Point.getDistance() < 0.f)
			{
				Objects.push_back(Wrap1->getCollisionObject());
			}
			return 0.f;
		}
		std::vector<const btCollisionObject*> Objects;
	};
}

static void BM_WorldSweepMultiSphere(benchmark::State& State)
{
	UWorld* World = MakeWorld();
	TArray<FHitResult> Hits;
	FCollisionQueryParams Params(TEXT("Benchmark"));
	const FCollisionShape Sphere = FCollisionShape::MakeSphere(10.f);
	int64 HitCount = 0;
	for (auto _ : State)
	{
		for (const auto& Sweep : Scene().Sweeps)
		{
			World->SweepMultiByChannel(Hits, Sweep.first, Sweep.second, FQuat::Identity, ECC_WorldStatic, Sphere, Params);
			HitCount += Hits.Num();
		}
	}
	benchmark::DoNotOptimize(HitCount);
	// One iteration makes 200 sweeps, so the reported items per second are sweeps per second.
	State.SetItemsProcessed(State.iterations() * (int64)Scene().Sweeps.size());
	World->DestroyWorld(false);
	CollectGarbage(RF_NoFlags);
}
BENCHMARK(BM_WorldSweepMultiSphere)->Unit(benchmark::kMicrosecond);

static void BM_BareBulletSweepAndContact(benchmark::State& State)
{
	FBareWorld Bare;
	btSphereShape Sphere(10.f);
	btCollisionObject Probe;
	Probe.setCollisionShape(&Sphere);
	int64 HitCount = 0;
	for (auto _ : State)
	{
		for (const auto& Sweep : Scene().Sweeps)
		{
			const btVector3 From(Sweep.first.X, Sweep.first.Y, Sweep.first.Z);
			const btVector3 To(Sweep.second.X, Sweep.second.Y, Sweep.second.Z);
			// The contact test at the start point stands in for the initial overlaps that the
			// world's query reports, so the probe must be moved there before it. The probe is
			// passed to the test and is not added to the world.
			Probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), From));
			// Fresh result lists for each sweep keep earlier hits out of the count; their
			// allocations are part of the timing.
			FAllContacts Contacts;
			Bare.World.contactTest(&Probe, Contacts);
			FAllSweepHits SweepHits;
			Bare.World.convexSweepTest(&Sphere, btTransform(btQuaternion::getIdentity(), From), btTransform(btQuaternion::getIdentity(), To), SweepHits);
			HitCount += (int64)(Contacts.Objects.size() + SweepHits.Hits.size());
		}
	}
	benchmark::DoNotOptimize(HitCount);
	State.SetItemsProcessed(State.iterations() * (int64)Scene().Sweeps.size());
}
BENCHMARK(BM_BareBulletSweepAndContact)->Unit(benchmark::kMicrosecond);
