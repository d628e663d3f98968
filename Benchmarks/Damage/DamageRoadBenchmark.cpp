// One host-side hit through the damage utility on an enemy with a located-multiplier manager
// and the soft cap on, from one attacking player:
//  - on a fresh component (no history: the tracking is reset before each hit);
//  - after 60 s of 20 hits a second, with world time moving 0.05 s before each hit, so the
//    history is in its steady state. Counter "entries" is the attacker's history length at the
//    end, which must stay within the window's hits (2 s x 20 + 1); the second figure should be
//    within 1.5 times the first.
#include "CoreMinimal.h"
#include "Components/CapsuleComponent.h"
#include "Engine/World.h"
#include "Game/Components/DamageMultiplierManagerComponent.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Damage/CorvainDamageUtil.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Player/PlayerCharacter.h"
#include "UObject/GarbageCollection.h"
#include "UObject/UObjectGlobals.h"

#include <benchmark/benchmark.h>

namespace
{
	constexpr float HitInterval = 0.05f;

	struct FDamageRoadScene
	{
		FDamageRoadScene()
		{
			ProcessNewlyLoadedUObjects();
			World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("DamageRoadBenchmark"));
			World->InitializeActorsForPlay(FURL());
			World->BeginPlay();
			Attacker = World->SpawnActor<APlayerCharacter>();
			FActorSpawnParameters Params;
			Params.bDeferConstruction = true;
			Enemy = World->SpawnActor<AEnemyBase>(Params);
			UHealthComponent* Health = Enemy->GetHealthComponent();
			Health->MaxHealth = 1e30f;
			Health->bShouldSoftCapCountUndefinedDamageSources = true;
			Health->bCanBeStunned = false;
			Enemy->FinishSpawning(FTransform(FVector(300.f, 0.f, 0.f)));
			Hit.Descriptor.Damage = 1.f;
			Hit.Descriptor.DamageTarget = 255;
			Hit.DamageInstigatorActor = Attacker;
			Hit.DamageSource = Attacker;
			Hit.Component = Enemy->GetCapsuleComponent();
			Hit.ImpactPoint = Enemy->GetActorLocation();
		}

		~FDamageRoadScene()
		{
			World->DestroyWorld(false);
			CollectGarbage(RF_NoFlags);
		}

		bool HitOnce() const { return UCorvainDamageUtil::ApplyCorvainPointDamage(Enemy, Hit, FHitResult()); }
		void PassTime(float Seconds) const { World->TimeSeconds += Seconds; }

		UWorld* World = nullptr;
		APlayerCharacter* Attacker = nullptr;
		AEnemyBase* Enemy = nullptr;
		FCorvainDamageEvent Hit;
	};
}

static void BM_HitOnFreshComponent(benchmark::State& State)
{
	FDamageRoadScene Scene;
	UHealthComponent* Health = Scene.Enemy->GetHealthComponent();
	for (auto _ : State)
	{
		Health->ResetSoftDamageCapTracking();
		benchmark::DoNotOptimize(Scene.HitOnce());
	}
}
BENCHMARK(BM_HitOnFreshComponent);

static void BM_HitAfterOneMinuteOfFire(benchmark::State& State)
{
	FDamageRoadScene Scene;
	UHealthComponent* Health = Scene.Enemy->GetHealthComponent();
	for (int32 Shot = 0; Shot < 60 * 20; ++Shot)
	{
		Scene.PassTime(HitInterval);
		Scene.HitOnce();
	}
	for (auto _ : State)
	{
		Scene.PassTime(HitInterval);
		benchmark::DoNotOptimize(Scene.HitOnce());
	}
	State.counters["entries"] = Health->GetRecentDamageEntryCount(Scene.Attacker);
}
BENCHMARK(BM_HitAfterOneMinuteOfFire);
