/*
 * Turns cinematic and biome events into a timed block on photo mode. Begin play binds the
 * handlers, an event starts the countdown through StartBlockTimer, and the tick runs it out and
 * then switches itself off. Both kinds of event share one countdown, so the latest sets its
 * length.
 */
#include "UI/PhotoModeManagerComponent.h"

#include "CorvainFunctionResult.h"
#include "CorvainGameplayStatics.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Cinematics/CinematicManagerComponent.h"
#include "GameFramework/Actor.h"

namespace
{
	const FName PhotoModeTutorialFlag(TEXT("PhotoModeTutorial"));
}

UPhotoModeManagerComponent::UPhotoModeManagerComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.bStartWithTickEnabled = false;
}

void UPhotoModeManagerComponent::BeginPlay()
{
	Super::BeginPlay();
	AActor* Owner = GetOwner();
	CinematicManager = Owner != nullptr ? Owner->FindComponentByClass<UCinematicManagerComponent>() : nullptr;
	if (UCinematicManagerComponent* Cinematics = CinematicManager.Get())
	{
		// Both delegates share one handler; if both fire, the second only restarts the countdown.
		Cinematics->OnCinematicComplete.AddUniqueDynamic(this, &UPhotoModeManagerComponent::OnCinematicEnd);
		Cinematics->OnCinematicSkip.AddUniqueDynamic(this, &UPhotoModeManagerComponent::OnCinematicEnd);
	}
	BiomeManager = UBiomeManager::Get(this);
	if (UBiomeManager* Biomes = BiomeManager.Get())
	{
		Biomes->OnBiomeChanged.AddUniqueDynamic(this, &UPhotoModeManagerComponent::OnBiomeChange);
	}
	// Records the flag the first time; whether it was new does not matter here.
	ECorvainFunctionResult Ignored = ECorvainFunctionResult::Failure;
	UCorvainGameplayStatics::OnceTutorialFlag(this, PhotoModeTutorialFlag, Ignored);
}

void UPhotoModeManagerComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	// The weak pointer reads null once the manager is gone, and then there is nothing to unbind.
	if (UCinematicManagerComponent* Cinematics = CinematicManager.Get())
	{
		Cinematics->OnCinematicComplete.RemoveDynamic(this, &UPhotoModeManagerComponent::OnCinematicEnd);
		Cinematics->OnCinematicSkip.RemoveDynamic(this, &UPhotoModeManagerComponent::OnCinematicEnd);
	}
	if (UBiomeManager* Biomes = BiomeManager.Get())
	{
		Biomes->OnBiomeChanged.RemoveDynamic(this, &UPhotoModeManagerComponent::OnBiomeChange);
	}
	Super::EndPlay(EndPlayReason);
}

void UPhotoModeManagerComponent::OnCinematicEnd(UCinematicManagerComponent* ManagerComp)
{
	if (IsValid(ManagerComp))
	{
		StartBlockTimer(CinematicEndBlockTimer);
	}
}

void UPhotoModeManagerComponent::OnBiomeChange(EBiome NewBiome)
{
	if (BiomeManager.IsValid())
	{
		StartBlockTimer(BiomeChangedBlockTimer);
	}
}

// The new duration replaces the time left, so an event can also shorten a block: with the
// defaults, a cinematic ending 0.5 s into a biome change's 3 s leaves 1.5 s, not 2.5 s.
void UPhotoModeManagerComponent::StartBlockTimer(float Duration)
{
	BlockDuration = Duration;
	BlockElapsed = 0.f;
	bPhotoModeBlocked = true;
	SetComponentTickEnabled(true);
}

void UPhotoModeManagerComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	BlockElapsed += DeltaTime;
	// Tested after the frame's time is added, so even a zero duration blocks until the next tick.
	// At 0.5 s a tick, 1.5 s ends on the third.
	if (BlockDuration <= BlockElapsed)
	{
		SetComponentTickEnabled(false);
		bPhotoModeBlocked = false;
		BlockElapsed = 0.f;
	}
}
