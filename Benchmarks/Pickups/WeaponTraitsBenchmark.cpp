// A weapon pickup's roll: GetSpawnArgs over a weapon-mod table of 300 entries (plain and shop
// families, a few tags, each mod with two arguments of its own) turning 4 placeholders into
// traits with resolved values. The budget: at most 100 us a roll on one core.
#include "CoreMinimal.h"
#include "Game/Components/WeaponCollectible.h"
#include "Game/Weapons/ModularGun.h"
#include "Game/Weapons/PlayerWeapon.h"
#include "UObject/UObjectGlobals.h"

#include <benchmark/benchmark.h>

namespace
{
	// Fills a static weapon-mod table once, then times rolls that draw on it. FillTable writes the
	// table and the per-class template into static members of APlayerWeapon, and the timed loop
	// hands GetSpawnArgs only the gun class and the roll's settings. The table must therefore be
	// filled before the first roll.
	constexpr int32 EntryCount = 300;

	FSpawnArg NumberArg(const FString& Name, double Value)
	{
		FSpawnArg Arg;
		Arg.Name = FName(*Name);
		Arg.Type = ESpawnArgType::Number;
		Arg.Value = Value;
		return Arg;
	}

	void FillTable()
	{
		ProcessNewlyLoadedUObjects();
		const EMetaModifierType Types[] = {EMetaModifierType::WeaponMod_Pos_Req, EMetaModifierType::WeaponMod_Neg_Req, EMetaModifierType::WeaponMod_Pos_Free,
			EMetaModifierType::WeaponMod_Neg_Free, EMetaModifierType::WeaponMod_Pos_Req_Shop};
		APlayerWeapon::MetaModSpawnInfos.Reset();
		for (int32 Index = 0; Index < EntryCount; ++Index)
		{
			FWeaponMetaModifierSpawnInfo Info;
			// The remainders 5, 7, 11, 13 and 17 share no factor, so type, weight, tag and
			// restrictions vary independently. Each of the 5 types gets 60 of the 300 entries.
			Info.Type = Types[Index % 5];
			Info.SpawnWeight = 1.f + (Index % 7);
			Info.SpawnArgs = {NumberArg(FString::Printf(TEXT("Mod%dDamage"), Index), 1.5), NumberArg(FString::Printf(TEXT("Mod%dRate"), Index), 0.25)};
			Info.ModTags.Add(FName(*FString::Printf(TEXT("Tag%d"), Index % 11)));
			if (Index % 13 == 0)
			{
				// The blocked tag is the one after the entry's own, so no entry blocks itself:
				// entry 13 carries Tag2 and blocks Tag3.
				Info.ModBlockedTags.Add(FName(*FString::Printf(TEXT("Tag%d"), (Index + 1) % 11)));
			}
			if (Index % 17 == 0)
			{
				Info.DisabledClasses.Add(TEXT("SomeOtherGun_C"));
			}
			APlayerWeapon::MetaModSpawnInfos.Add(FName(*FString::Printf(TEXT("Mod%d"), Index)), Info);
		}
		APlayerWeapon::FProgressTemplateSpawnArgs Stage;
		Stage.Progress = 1.f;
		Stage.SpawnArgsByClass.Add(AModularGun::StaticClass()->GetFName(), {NumberArg(TEXT("ModCount"), 2), NumberArg(TEXT("ModCountPositive"), 1), NumberArg(TEXT("ModCountNegative"), 1)});
		APlayerWeapon::TemplateSpawnArgs = {Stage};
	}

	void BM_WeaponTraitRoll(benchmark::State& State)
	{
		// The library may call this function several times while settling the iteration count; the
		// static initializer fills the table on the first call only, outside the timed loop.
		static const bool bFilled = (FillTable(), true);
		benchmark::DoNotOptimize(bFilled);
		int64 Traits = 0;
		for (auto _ : State)
		{
			// Both arrays start empty in every iteration, so their growth is part of the measured
			// roll.
			TArray<FSpawnArg> Args;
			TArray<FWeaponCollectibleMetaModifier> MetaModifiers;
			AWeaponCollectible::GetSpawnArgs(Args, MetaModifiers, AModularGun::StaticClass(), 2, 0.5f, false);
			Traits += MetaModifiers.Num();
			benchmark::DoNotOptimize(MetaModifiers.GetData());
		}
		State.counters["traits"] = benchmark::Counter(static_cast<double>(Traits), benchmark::Counter::kAvgIterations);
	}
	BENCHMARK(BM_WeaponTraitRoll)->Unit(benchmark::kMicrosecond);
}
