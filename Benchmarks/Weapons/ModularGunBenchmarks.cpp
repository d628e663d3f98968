// The modular gun's costs:
//  - BM_ModularGunFireShot: one FireShot of a held gun with a 5-bullet cone barrel, two rotation
//    modifiers (simple spread and forced world direction) and a proficiency bullet pattern: the
//    aim, the modifiers, the damage factors, the barrel's five bullets into the bullet manager,
//    the shot's events and presentation. Target under 15 us a shot. The world is stepped outside
//    the timed part every 64 shots so the bullets in flight stay few.
//  - BM_ModularGunDrive: one frame of the gun's own tick with the trigger up (the per-frame drive
//    of its firing behaviour and clip), called on the gun alone. Target under 2 us a tick.
//  - BM_ModularGunMostDamageOfOneHit: the bound the host holds each hit a co-op client reports
//    to, for the same gun: its owner's multipliers, its parts, its bullets and the proficiency
//    bullet. Taken once a reported hit; under 1 us keeps a client's peak fire within budget.
#include "CoreMinimal.h"
#include "CommandScriptManager.h"
#include "Engine/CollisionProfile.h"
#include "Engine/World.h"
#include "Game/Bullets/BulletManager.h"
#include "Game/Bullets/BulletPatternType.h"
#include "Game/Bullets/BulletType.h"
#include "Game/Damage/CorvainDamageType.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/CorvainPlayerState.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Weapons/ConeBarrel.h"
#include "Game/Weapons/FixedClip.h"
#include "Game/Weapons/FiringBehaviors/RapidFire.h"
#include "Game/Weapons/ForceWorldDirection.h"
#include "Game/Weapons/ModularGun.h"
#include "Game/Weapons/SimpleSpread.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Paths.h"
#include "UObject/GarbageCollection.h"
#include "UObject/UObjectGlobals.h"

#include <benchmark/benchmark.h>

namespace
{
	template <typename PartType>
	PartType* AddPart(AActor* Gun, const TCHAR* Name)
	{
		PartType* Part = NewObject<PartType>(Gun, Name);
		Gun->AddInstanceComponent(Part);
		Part->RegisterComponent();
		return Part;
	}

	struct FGunRoom
	{
		FGunRoom()
		{
			ProcessNewlyLoadedUObjects();
			FPaths::SetProjectDir(FString::Printf(TEXT("%s/"), QUILLARK_SOURCE_DIR));
			FConfigCacheIni::LoadGlobalIniFile(GEngineIni, TEXT("Engine"), nullptr, true);
			UCollisionProfile::Get()->LoadProfileConfig();
			FMath::RandInit(3);
			World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("ModularGunBenchmark"));
			World->InitializeActorsForPlay(FURL());
			World->BeginPlay();
			World->SpawnActor<ACommandScriptManager>();
			World->SpawnActor<ABulletManager>();
			ACorvainPlayerController* Controller = World->SpawnActor<ACorvainPlayerController>();
			Controller->PlayerState = World->SpawnActor<ACorvainPlayerState>();
			Character = World->SpawnActor<APlayerCharacter>(FVector(0.f, 0.f, 500.f), FRotator::ZeroRotator);
			Controller->Possess(Character);
			Character->GetCharacterMovement()->SetMovementMode(MOVE_Flying);

			Gun = World->SpawnActor<AModularGun>();
			Gun->OnCollected(Character);
			// Short-lived bullets: the pauses between batches of shots clear them out.
			GetMutableDefault<UBulletType>()->SpawnData.MaxLifeTime = 0.2f;
			Gun->Bullet = UBulletType::StaticClass();
			FGunUpgrades Proficiency;
			Proficiency.ProficiencyBullet = UBulletType::StaticClass();
			Proficiency.ProficiencyBulletPattern = UBulletPatternType::StaticClass();
			Gun->ServerAddGunUpgrade_Implementation(Proficiency, 0.f, FText(), EGunUpgradeType::StatBlock);
			URapidFire* Firing = AddPart<URapidFire>(Gun, TEXT("Firing"));
			Firing->FireRate = 10.f;
			AddPart<UFixedClip>(Gun, TEXT("Clip"));
			UConeBarrel* Cone = AddPart<UConeBarrel>(Gun, TEXT("Cone"));
			Cone->BulletCount = 5;
			AddPart<USimpleSpread>(Gun, TEXT("Spread"));
			AddPart<UForceWorldDirection>(Gun, TEXT("Flat"));
			Step(10);
		}

		~FGunRoom()
		{
			World->DestroyWorld(false);
			CollectGarbage(RF_NoFlags);
		}

		void Step(int32 Frames)
		{
			for (int32 Frame = 0; Frame < Frames; ++Frame)
			{
				World->Tick(LEVELTICK_All, 1.f / 60.f);
			}
		}

		UWorld* World = nullptr;
		APlayerCharacter* Character = nullptr;
		AModularGun* Gun = nullptr;
	};
}

static void BM_ModularGunFireShot(benchmark::State& State)
{
	FGunRoom Room;
	ABulletManager* Manager = ABulletManager::Get(Room.World);
	int32 Shots = 0;
	int64 Spawned = 0;
	for (auto _ : State)
	{
		const int32 Before = Manager->GetActiveBullets().Num();
		Room.Gun->FireShot(FRotator::ZeroRotator);
		Spawned += Manager->GetActiveBullets().Num() - Before;
		if (++Shots % 64 == 0)
		{
			State.PauseTiming();
			Room.Step(30);
			State.ResumeTiming();
		}
	}
	// Bullets the shots put into the manager (the cone's five and the proficiency extra).
	State.counters["bullets_per_shot"] = benchmark::Counter(static_cast<double>(Spawned), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ModularGunFireShot);

static void BM_ModularGunDrive(benchmark::State& State)
{
	FGunRoom Room;
	for (auto _ : State)
	{
		Room.Gun->Tick(1.f / 60.f);
	}
}
BENCHMARK(BM_ModularGunDrive);

static void BM_ModularGunMostDamageOfOneHit(benchmark::State& State)
{
	FGunRoom Room;
	const UClass* DamageType = UCorvainDamageType::StaticClass();
	for (auto _ : State)
	{
		benchmark::DoNotOptimize(Room.Gun->GetMostDamageOfOneHit(DamageType));
	}
}
BENCHMARK(BM_ModularGunMostDamageOfOneHit);

