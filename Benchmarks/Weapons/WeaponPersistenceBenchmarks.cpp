// A weapon's carried-over state at a level change: BM_WeaponPersistentData writes a weapon with 8
// mods, 4 slot groups of two held slots, a permanent upgrade and two timed upgrades, and reads it
// back into a second weapon (which already holds the same mods, as after the first level
// change): at most 50 µs for the pair.
#include "CoreMinimal.h"
#include "Engine/World.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Weapons/GunSlotUpgrade.h"
#include "Game/Weapons/ModularGun.h"
#include "Serialization/MemoryReader.h"
#include "Serialization/MemoryWriter.h"
#include "UObject/GarbageCollection.h"
#include "UObject/UObjectGlobals.h"

#include <benchmark/benchmark.h>

namespace
{
	struct FCarriedWeapons
	{
		FCarriedWeapons()
		{
			ProcessNewlyLoadedUObjects();
			World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("WeaponPersistenceBenchmark"));
			World->InitializeActorsForPlay(FURL());
			World->BeginPlay();
			Source = World->SpawnActor<AModularGun>();
			Target = World->SpawnActor<AModularGun>();
			for (int32 Index = 0; Index < 8; ++Index)
			{
				UMetaModifierComponent* Mod = NewObject<UMetaModifierComponent>(Source);
				Mod->Type = EMetaModifierType::WeaponMod_Pos_Req;
				Mod->CodeName = FName(*FString::Printf(TEXT("Mod%d"), Index));
				Mod->RegisterComponent();
			}
			Source->UpgradeSlots.SetNum(4);
			for (FGunSlotUpgrades& Group : Source->UpgradeSlots)
			{
				Group.Slots = {UGunSlotUpgrade::StaticClass(), UGunSlotUpgrade::StaticClass()};
			}
			FGunUpgrades Upgrade;
			Upgrade.DamageModifier = 1.2f;
			Source->MulticastAddGunUpgrade_Implementation(Upgrade, 0.f, FText::GetEmpty(), EGunUpgradeType::Collected);
			Source->MulticastAddGunUpgrade_Implementation(Upgrade, -30.f, FText::FromString(TEXT("Quick")), EGunUpgradeType::Minigame);
			Source->MulticastAddGunUpgrade_Implementation(Upgrade, 30.f, FText::FromString(TEXT("Next")), EGunUpgradeType::Collected);
			FMemoryWriter Writer(Bytes);
			Source->SerializePersistentData(Writer);
			FMemoryReader Reader(Bytes);
			Target->SerializePersistentData(Reader);
		}

		~FCarriedWeapons()
		{
			World->DestroyWorld(false);
			CollectGarbage(RF_NoFlags);
		}

		UWorld* World = nullptr;
		AModularGun* Source = nullptr;
		AModularGun* Target = nullptr;
		TArray<uint8> Bytes;
	};
}

static void BM_WeaponPersistentData(benchmark::State& State)
{
	FCarriedWeapons Weapons;
	int32 Iterations = 0;
	for (auto _ : State)
	{
		Weapons.Bytes.Reset();
		FMemoryWriter Writer(Weapons.Bytes);
		Weapons.Source->SerializePersistentData(Writer);
		FMemoryReader Reader(Weapons.Bytes);
		Weapons.Target->SerializePersistentData(Reader);
		benchmark::DoNotOptimize(Reader.IsError());
		// The probes and helpers of each pass are garbage; collect them as a level change would.
		if (++Iterations % 256 == 0)
		{
			State.PauseTiming();
			CollectGarbage(RF_NoFlags);
			State.ResumeTiming();
		}
	}
	State.counters["bytes"] = Weapons.Bytes.Num();
}
BENCHMARK(BM_WeaponPersistentData);
