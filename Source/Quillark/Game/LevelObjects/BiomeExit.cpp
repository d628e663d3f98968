/*
 * Lets an interaction with a sphere trigger start a teleport from the current biome to the one
 * paired with it in Destinations. The trigger's event reaches HandleInteract, which goes on to
 * TakeExit only with authority; TakeExit looks up the destination and asks the biome transition
 * manager to enter it. Once a request is not ignored, bTaken makes further calls return false.
 */
#include "Game/LevelObjects/BiomeExit.h"

#include "Components/SceneComponent.h"
#include "Engine/World.h"
#include "Game/Biomes/BiomeConfig.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Biomes/BiomeTransitionManager.h"
#include "Game/Biomes/BiomeTypes.h"
#include "Game/Components/InteractableSphereComponent.h"

DEFINE_LOG_CATEGORY_STATIC(LogBiomeExit, Log, All);

namespace BiomeExitImpl
{
	// A player standing at the exit reaches it; one passing through the room's middle does not.
	constexpr float TriggerRadius = 150.f;
}

ABiomeExit::ABiomeExit()
{
	bReplicates = true;
	RootComponent = CreateDefaultSubobject<USceneComponent>(TEXT("DefaultSceneRoot"));
	Trigger = CreateDefaultSubobject<UInteractableSphereComponent>(TEXT("Trigger"));
	Trigger->SetupAttachment(RootComponent);
	Trigger->InitSphereRadius(BiomeExitImpl::TriggerRadius);
}

void ABiomeExit::PostInitializeComponents()
{
	Super::PostInitializeComponents();
	if (Trigger != nullptr)
	{
		Trigger->OnInteract.AddUniqueDynamic(this, &ABiomeExit::HandleInteract);
	}
}

UBiomeConfig* ABiomeExit::GetDestination() const
{
	const UBiomeManager* Biomes = UBiomeManager::Get(this);
	const TSoftObjectPtr<UBiomeConfig>* Destination = Biomes != nullptr ? Destinations.Find(Biomes->GetCurrentBiome()) : nullptr;
	// Blocks until the asset is loaded. The result is null without a biome manager or an entry for
	// the current biome, and TakeExit then refuses.
	return Destination != nullptr ? Destination->LoadSynchronous() : nullptr;
}

void ABiomeExit::HandleInteract(AController* /*InteractingController*/)
{
	if (HasAuthority())
	{
		TakeExit();
	}
}

bool ABiomeExit::TakeExit()
{
	UBiomeConfig* Destination = GetDestination();
	UBiomeManager* Biomes = UBiomeManager::Get(this);
	UBiomeTransitionManager* Transitions = Biomes != nullptr ? Biomes->GetBiomeTransitionManager() : nullptr;
	if (bTaken || !HasAuthority() || Destination == nullptr || Transitions == nullptr)
	{
		return false;
	}
	if (Transitions->EnterBiome_Async(Destination, EBiomeTransitionType::Teleport, TransitionId) == EEnterBiome_Async_Result::Ignored)
	{
		UE_LOG(LogBiomeExit, Warning, TEXT("The exit to %s is not taken: another biome transition is under way"), *UBiomeManager::GetBiomeNameStringFromId(Destination->Biome));
		return false;
	}
	// Set only after the request was accepted, so an exit refused during another transition can be
	// tried again.
	bTaken = true;
	return true;
}
