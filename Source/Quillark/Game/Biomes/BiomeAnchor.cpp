/*
 * Keeps the anchor in the transition manager's BiomeAnchors from BeginPlay to EndPlay; each looks
 * the manager up afresh and skips its step when there is none.
 */
#include "Game/Biomes/BiomeAnchor.h"

#include "Game/Biomes/BiomeManager.h"
#include "Game/Biomes/BiomeTransitionManager.h"

UBiomeAnchor::UBiomeAnchor()
{
	PrimaryComponentTick.bCanEverTick = false;
}

void UBiomeAnchor::BeginPlay()
{
	Super::BeginPlay();
	if (UBiomeTransitionManager* Manager = FindTransitionManager())
	{
		Manager->BiomeAnchors.Add(this);
	}
}

void UBiomeAnchor::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	if (UBiomeTransitionManager* Manager = FindTransitionManager())
	{
		Manager->BiomeAnchors.RemoveSingle(this);
	}
	Super::EndPlay(EndPlayReason);
}

UBiomeTransitionManager* UBiomeAnchor::FindTransitionManager() const
{
	const UBiomeManager* Biomes = UBiomeManager::Get(this);
	// Null without a valid biome manager, which both callers check for.
	return IsValid(Biomes) ? Biomes->GetBiomeTransitionManager() : nullptr;
}
