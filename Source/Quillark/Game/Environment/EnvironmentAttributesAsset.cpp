/*
 * Turns a seed into one environment asset of the wanted kind. A generator that has the kind is
 * copied into the slot and clamped to the bounds; failing that, the slot is set between the
 * bounds. The slot's object is reused when its class fits, so repeated calls need not create new
 * ones.
 */
#include "EnvironmentAttributesAsset.h"

#include "Game/Environment/EnvironmentFogDataAsset.h"
#include "Game/Environment/EnvironmentLightDataAsset.h"
#include "Game/Environment/EnvironmentRainDataAsset.h"
#include "Game/Environment/EnvironmentSkyDataAsset.h"
#include "Game/Environment/EnvironmentWindDataAsset.h"
#include "Math/RandomStream.h"

UEnvironmentBaseDataAsset* FEnvironmentAttributesInfo::Get(const UClass* Kind) const
{
	// The order matters only for a Kind that several assets share, such as their base class: the
	// first one set wins.
	UEnvironmentBaseDataAsset* const Assets[] = {Rain, Wind, Fog, Light, Sky};
	for (UEnvironmentBaseDataAsset* Asset : Assets)
	{
		if (Asset != nullptr && Kind != nullptr && Asset->IsA(Kind))
		{
			return Asset;
		}
	}
	return nullptr;
}

void UEnvironmentAttributesAsset::ApplyEnvironmentVariant(
    TSubclassOf<UEnvironmentBaseDataAsset> Kind, UEnvironmentBaseDataAsset*& Slot, UObject* Outer, int32 Seed) const
{
	UClass* KindClass = Kind.Get();
	if (KindClass == nullptr)
	{
		return;
	}
	const auto MakeSlot = [&Slot, KindClass, Outer]
	{
		if (Slot == nullptr || !Slot->IsA(KindClass))
		{
			Slot = NewObject<UEnvironmentBaseDataAsset>(Outer != nullptr ? Outer : GetTransientPackage(), KindClass, NAME_None, RF_Transient);
		}
	};
	UEnvironmentBaseDataAsset* const Min = MinValues.Get(KindClass);
	UEnvironmentBaseDataAsset* const Max = MaxValues.Get(KindClass);
	const int32 Count = Generators.Num();
	// With 3 generators, seed 7 picks index 1. The remainder keeps the seed's sign: -4 gives -1
	// and picks none, but -3 gives 0.
	const int32 Pick = Count > 0 ? Seed % Count : -1;
	UEnvironmentBaseDataAsset* const Generator = Pick >= 0 ? Generators[Pick].Get(KindClass) : nullptr;
	if (Generator != nullptr)
	{
		MakeSlot();
		Slot->SetFrom(Generator, nullptr);
		Slot->ClampTo(nullptr, Min, Max);
		return;
	}
	if (Min != nullptr || Max != nullptr)
	{
		MakeSlot();
		// Seeding a fresh stream makes the same seed give the same fraction each time.
		const FRandomStream Stream(Seed);
		Slot->LerpBetween(Min, Max, Stream.FRand());
	}
}
