// The player weapon's per-bullet and per-tick costs:
//  - SetupBulletSpawnData of a held weapon with three timed upgrades running, four meta-modifiers
//    on its holder and a four-entry damage list: under 2 µs per bullet on one core. Counter
//    "allocs" is heap allocations per bullet beyond the description's own arrays (which keep
//    their capacity between bullets here) and must stay 0;
//  - UpdateUpgrades with four running timed upgrades: under 5 µs a tick.
#include "CoreMinimal.h"
#include "Engine/World.h"
#include "Game/Bullets/BulletSpawnData.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/MetaModifierConnectionComponent.h"
#include "Game/Damage/CorvainDamageType.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/CorvainPlayerState.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Weapons/ModularGun.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "UObject/GarbageCollection.h"
#include "UObject/UObjectGlobals.h"

#include "AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
	// A world with one possessed player character holding a player gun.
	struct FHeldGun
	{
		FHeldGun()
		{
			ProcessNewlyLoadedUObjects();
			World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("WeaponBenchmark"));
			World->InitializeActorsForPlay(FURL());
			World->BeginPlay();
			ACorvainPlayerController* Controller = World->SpawnActor<ACorvainPlayerController>();
			Controller->PlayerState = World->SpawnActor<ACorvainPlayerState>();
			Character = World->SpawnActor<APlayerCharacter>(FVector(0.f, 0.f, 500.f), FRotator::ZeroRotator);
			Controller->Possess(Character);
			Character->GetCharacterMovement()->SetMovementMode(MOVE_Flying);
			Gun = World->SpawnActor<AModularGun>();
			Gun->OnCollected(Character);
			World->Tick(LEVELTICK_All, 1.f / 60.f);
		}

		~FHeldGun()
		{
			World->DestroyWorld(false);
			CollectGarbage(RF_NoFlags);
		}

		void AddTimedUpgrades(int32 Count)
		{
			for (int32 Index = 0; Index < Count; ++Index)
			{
				FGunUpgrades Upgrade;
				Upgrade.DamageModifier = 1.1f;
				Upgrade.BulletSpeedModifier = 1.05f;
				Upgrade.Piercing = 1;
				// Negative: running at once; long enough never to end during the run.
				Gun->MulticastAddGunUpgrade_Implementation(Upgrade, -1.0e9f, FText::GetEmpty(), EGunUpgradeType::Collected);
			}
		}

		void AddMetaModifiers(int32 Count)
		{
			for (int32 Index = 0; Index < Count; ++Index)
			{
				UMetaModifierComponent* Mod = NewObject<UMetaModifierComponent>(Character);
				Mod->CodeName = TEXT("TestModifier");
				Mod->BulletDamageTypeMultiplierClass = UCorvainDamageType::StaticClass();
				Mod->BulletDamageTypeMultiplier = 1.1f;
				Mod->BulletsExplodeUponDeath = Index == Count - 1;
				Mod->BulletsExplodeUponDeathRadius = 150.f;
				Mod->RegisterComponent();
				Character->GetMetaModifierConnection()->AddMetaModifier(Mod);
			}
		}

		UWorld* World = nullptr;
		APlayerCharacter* Character = nullptr;
		AModularGun* Gun = nullptr;
	};
}

static void BM_SetupBulletSpawnData(benchmark::State& State)
{
	FHeldGun Held;
	Held.AddTimedUpgrades(3);
	Held.AddMetaModifiers(4);
	Held.World->Tick(LEVELTICK_All, 1.f / 60.f);

	FBulletSpawnData Template;
	for (int32 Index = 0; Index < 4; ++Index)
	{
		FBulletDamage& Entry = Template.Damage.AddDefaulted_GetRef();
		Entry.DamageType = UCorvainDamageType::StaticClass();
		Entry.DamageMultiplier = 1.f + Index;
	}
	FBulletSpawnData Bullet = Template;
	AllocationCounter::Start();
	for (auto _ : State)
	{
		// As a barrel does per bullet: the description from its template, arrays kept.
		Bullet.Damage.Reset();
		Bullet.Damage.Append(Template.Damage);
		Bullet.DamageMultiplier = 1.f;
		Bullet.Speed = Template.Speed;
		Bullet.CollisionRadius = Template.CollisionRadius;
		Bullet.Piercing = Template.Piercing;
		Held.Gun->SetupBulletSpawnData(Bullet);
		benchmark::DoNotOptimize(Bullet.Damage.GetData());
	}
	State.counters["allocs"] = benchmark::Counter(static_cast<double>(AllocationCounter::Stop()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SetupBulletSpawnData);

static void BM_UpdateUpgrades(benchmark::State& State)
{
	FHeldGun Held;
	Held.AddTimedUpgrades(4);
	for (auto _ : State)
	{
		Held.Gun->UpdateUpgrades(1.f / 60.f);
	}
	benchmark::DoNotOptimize(Held.Gun->GetActiveUpgrades().DamageModifier);
}
BENCHMARK(BM_UpdateUpgrades);
