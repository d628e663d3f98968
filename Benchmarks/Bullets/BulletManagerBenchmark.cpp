// One bullet-manager frame at full load: 2,048 live bullets bouncing in a room (floor, walls,
// pillars and twelve enemy capsules), with travel sounds, lights and meshes, the audio culling
// and the default sweep budget of 200 a sub-step.
//  - BM_BulletFrameVariable: the default variable mode, 1/60 s frames, asynchronous sweeps;
//    target under 1 ms on one core.
//  - BM_BulletFrameFixed: fixed-step mode at 1/30 s frames (two sub-steps, 400 sweeps);
//    target under 2 ms.
//  - BM_BulletFrameUnlimited: every bullet sweeps every frame ("LimitRaycasts" off); no target.
//  - BM_BeamFrame: 256 live beams sweeping the same room; no target.
// A timed frame is the manager's tick and the world's, at whose end the sweeps the manager asked
// for asynchronously run: they are the frame's cost as much as the tick, and its budget counts
// them. Counter "world_us" is the world's share. Bullets that ended are fired again outside the
// timed part, so every timed frame carries 2,048.
// Timings depend on the machine's load; Scripts/bench_instructions.sh counts a frame's
// instructions, e.g. with the filter 'BM_BulletFrameVariable$' and
// '(anonymous namespace)::FBulletRoom::TimedFrame(float, AActor*)'.
#include "CoreMinimal.h"
#include "CommandScriptManager.h"
#include "AkAudioEvent.h"
#include "Components/BoxComponent.h"
#include "Components/CapsuleComponent.h"
#include "Engine/CollisionProfile.h"
#include "Engine/World.h"
#include "Game/Bullets/BeamInstance.h"
#include "Game/Bullets/BeamManager.h"
#include "Game/Bullets/BulletManager.h"
#include "Game/Bullets/BulletStaticMesh.h"
#include "Game/Damage/CorvainDamageType.h"
#include "HAL/IConsoleManager.h"
#include "HAL/PlatformTime.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Paths.h"
#include "UObject/GarbageCollection.h"
#include "UObject/UObjectGlobals.h"

#include <benchmark/benchmark.h>

namespace
{
	constexpr float RoomHalfSize = 2000.f;
	constexpr float RoomHeight = 800.f;

	void SetConsole(const TCHAR* Name, const TCHAR* Value)
	{
		if (IConsoleVariable* Variable = IConsoleManager::Get().FindConsoleVariable(Name))
		{
			Variable->Set(Value);
		}
	}

	struct FBulletRoom
	{
		FBulletRoom()
		{
			ProcessNewlyLoadedUObjects();
			FPaths::SetProjectDir(FString::Printf(TEXT("%s/"), QUILLARK_SOURCE_DIR));
			FConfigCacheIni::LoadGlobalIniFile(GEngineIni, TEXT("Engine"), nullptr, true);
			UCollisionProfile::Get()->LoadProfileConfig();
			FMath::RandInit(7);
			World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("BulletBenchmarkRoom"));
			World->InitializeActorsForPlay(FURL());
			World->BeginPlay();
			World->SpawnActor<ACommandScriptManager>();
			Manager = World->SpawnActor<ABulletManager>();
			Beams = World->SpawnActor<ABeamManager>();
			// The room ticks its managers itself: the world's frame, which never runs shorter than
			// its minimum frame time, would give them a second frame in every iteration.
			Manager->SetActorTickEnabled(false);
			Beams->SetActorTickEnabled(false);
			AddBox(FVector(0.f, 0.f, -50.f), FVector(RoomHalfSize, RoomHalfSize, 50.f));
			AddBox(FVector(0.f, 0.f, RoomHeight + 50.f), FVector(RoomHalfSize, RoomHalfSize, 50.f));
			for (const FVector& Side : {FVector(1.f, 0.f, 0.f), FVector(-1.f, 0.f, 0.f), FVector(0.f, 1.f, 0.f), FVector(0.f, -1.f, 0.f)})
			{
				const FVector Extent = Side.X != 0.f ? FVector(50.f, RoomHalfSize, RoomHeight) : FVector(RoomHalfSize, 50.f, RoomHeight);
				AddBox(Side * (RoomHalfSize + 50.f) + FVector(0.f, 0.f, RoomHeight / 2.f), Extent);
			}
			for (int32 Index = 0; Index < 6; ++Index)
			{
				const float Angle = Index * 60.f;
				AddBox(FVector(1200.f, 0.f, RoomHeight / 2.f).RotateAngleAxis(Angle, FVector::UpVector), FVector(80.f, 80.f, RoomHeight / 2.f));
			}
			for (int32 Index = 0; Index < 12; ++Index)
			{
				const float Angle = Index * 30.f;
				AddCapsule(FVector(600.f + (Index % 3) * 200.f, 0.f, 90.f).RotateAngleAxis(Angle, FVector::UpVector));
			}
			Travel = NewObject<UAkAudioEvent>(GetTransientPackage(), TEXT("Benchmark_Travel"));
			Travel->AddToRoot();
			Bullet.Speed = 1500.f;
			Bullet.CollisionRadius = 8.f;
			Bullet.Bounce = 1000000;
			Bullet.MaxLifeTime = 1000.f;
			Bullet.TravelStartSfx = Travel;
			Bullet.StaticMesh = UBulletStaticMesh::StaticClass();
			Bullet.BulletPfx = TEXT("BenchmarkBullet");
			Bullet.LightPreset = EBulletLightPreset::STRONG_LIGHT;
			FBulletDamage Entry;
			Entry.DamageType = UCorvainDamageType::StaticClass();
			Entry.Damage = 1.f;
			Bullet.Damage.Add(Entry);
			TopUp();
			// Past the first frames every bullet has been swept and the groups have settled.
			for (int32 Frame = 0; Frame < 30; ++Frame)
			{
				Tick(1.f / 60.f);
			}
		}

		~FBulletRoom()
		{
			World->DestroyWorld(false);
			Travel->RemoveFromRoot();
			CollectGarbage(RF_NoFlags);
			SetConsole(TEXT("Corvain.BulletManager.UseFixedStep"), TEXT("0"));
			SetConsole(TEXT("Corvain.BulletManager.LimitRaycasts"), TEXT("1"));
		}

		void AddBox(const FVector& Center, const FVector& Extent)
		{
			AActor* Actor = World->SpawnActor<AActor>(Center, FRotator::ZeroRotator);
			UBoxComponent* Box = NewObject<UBoxComponent>(Actor);
			Box->InitBoxExtent(Extent);
			Box->SetCollisionProfileName(TEXT("BlockAll"));
			Actor->SetRootComponent(Box);
			Box->SetWorldLocation(Center);
			Box->RegisterComponent();
		}

		void AddCapsule(const FVector& Location)
		{
			AActor* Actor = World->SpawnActor<AActor>(Location, FRotator::ZeroRotator);
			UCapsuleComponent* Capsule = NewObject<UCapsuleComponent>(Actor);
			Capsule->InitCapsuleSize(40.f, 90.f);
			Capsule->SetCollisionProfileName(TEXT("Pawn"));
			Actor->SetRootComponent(Capsule);
			Capsule->SetWorldLocation(Location);
			Capsule->RegisterComponent();
		}

		// Fires bullets until the pool is full again, in random directions from random points.
		void TopUp()
		{
			while (Manager->GetNumFreeBullets() > 0)
			{
				const FVector At(FMath::FRandRange(-1800.f, 1800.f), FMath::FRandRange(-1800.f, 1800.f), FMath::FRandRange(100.f, 700.f));
				const FVector Direction = FVector(FMath::FRandRange(-1.f, 1.f), FMath::FRandRange(-1.f, 1.f), FMath::FRandRange(-0.3f, 0.3f)).GetSafeNormal();
				Manager->SpawnBullet(Bullet, At, Direction.Rotation(), Direction);
			}
		}

		void Tick(float DeltaSeconds)
		{
			Manager->Tick(DeltaSeconds);
			TimedFrame(DeltaSeconds, Beams);
		}

		// The part of a frame a benchmark times: one manager's tick, then the world's (the
		// asynchronous sweeps run at its end). Not inlined, so callgrind can count it alone.
		FORCENOINLINE void TimedFrame(float DeltaSeconds, AActor* Timed)
		{
			Timed->Tick(DeltaSeconds);
			const double WorldStart = FPlatformTime::Seconds();
			World->Tick(LEVELTICK_All, DeltaSeconds);
			WorldSeconds += FPlatformTime::Seconds() - WorldStart;
			++TimedFrames;
			++GFrameCounter;
		}

		// The rest of a frame, untimed: the manager not timed.
		void UntimedFrame(float DeltaSeconds, const AActor* Timed)
		{
			(Manager != Timed ? static_cast<AActor*>(Manager) : Beams)->Tick(DeltaSeconds);
		}

		void ReportWorldShare(benchmark::State& State) const
		{
			State.counters["world_us"] = TimedFrames > 0 ? WorldSeconds * 1e6 / TimedFrames : 0.0;
		}

		UWorld* World = nullptr;
		ABulletManager* Manager = nullptr;
		ABeamManager* Beams = nullptr;
		UAkAudioEvent* Travel = nullptr;
		FBulletSpawnData Bullet;
		double WorldSeconds = 0.0;
		int64 TimedFrames = 0;
	};

	void RunBulletFrames(benchmark::State& State, FBulletRoom& Room, float DeltaSeconds)
	{
		Room.WorldSeconds = 0.0;
		Room.TimedFrames = 0;
		for (auto _ : State)
		{
			Room.TimedFrame(DeltaSeconds, Room.Manager);
			State.PauseTiming();
			// The beam manager's tick is not the bullets' cost.
			Room.UntimedFrame(DeltaSeconds, Room.Manager);
			Room.TopUp();
			State.ResumeTiming();
		}
		Room.ReportWorldShare(State);
		State.counters["bullets"] = static_cast<double>(Room.Manager->GetActiveBullets().Num());
		// The budgets are per frame of this many sub-steps.
		State.counters["substeps"] = static_cast<double>(Room.Manager->GetLastSubSteps().Num());
	}
}

static void BM_BulletFrameVariable(benchmark::State& State)
{
	FBulletRoom Room;
	RunBulletFrames(State, Room, 1.f / 60.f);
}
BENCHMARK(BM_BulletFrameVariable)->Unit(benchmark::kMicrosecond);

static void BM_BulletFrameFixed(benchmark::State& State)
{
	SetConsole(TEXT("Corvain.BulletManager.UseFixedStep"), TEXT("1"));
	FBulletRoom Room;
	RunBulletFrames(State, Room, 1.f / 30.f);
}
BENCHMARK(BM_BulletFrameFixed)->Unit(benchmark::kMicrosecond);

static void BM_BulletFrameUnlimited(benchmark::State& State)
{
	SetConsole(TEXT("Corvain.BulletManager.LimitRaycasts"), TEXT("0"));
	FBulletRoom Room;
	RunBulletFrames(State, Room, 1.f / 60.f);
}
BENCHMARK(BM_BulletFrameUnlimited)->Unit(benchmark::kMicrosecond);

static void BM_BeamFrame(benchmark::State& State)
{
	FBulletRoom Room;
	Room.Manager->ExpireAllBulletsWithDamageMask(255, true);
	FBeamSpawnParameters Params;
	Params.BeamType = EBeamType::DirectBeam;
	Params.MaxDistance = 3000.f;
	Params.DamageTarget = 255;
	Params.bDestroyWhenSourceDies = false;
	for (int32 Index = 0; Index < ABeamManager::MaxLiveBeams; ++Index)
	{
		Params.Origin = FVector(0.f, 0.f, 100.f + Index);
		Params.Direction = FRotator(0.f, Index * (360.f / ABeamManager::MaxLiveBeams), 0.f);
		Room.Beams->SpawnBeam(nullptr, Params)->SetActive(true);
	}
	Room.WorldSeconds = 0.0;
	Room.TimedFrames = 0;
	for (auto _ : State)
	{
		Room.TimedFrame(1.f / 60.f, Room.Beams);
		State.PauseTiming();
		Room.UntimedFrame(1.f / 60.f, Room.Beams);
		State.ResumeTiming();
	}
	Room.ReportWorldShare(State);
}
BENCHMARK(BM_BeamFrame)->Unit(benchmark::kMicrosecond);
