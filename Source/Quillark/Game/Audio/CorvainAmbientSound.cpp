/*
 * Wraps one ambient sound component in a hidden actor that does not tick. The constructors create
 * and preset the component, and BeginPlay settles the two trigger flags, passes them on and
 * activates the sound if AutoPost still holds. After that, scripts switch it through
 * StartAmbientSound and StopAmbientSound, which set the active state as well as the playback.
 */
#include "Game/Audio/CorvainAmbientSound.h"

#include "AkAudioEvent.h"
#include "Game/Audio/AkAmbientSoundComponent.h"

ACorvainAmbientSound::ACorvainAmbientSound()
{
	SetUpComponent();
}

ACorvainAmbientSound::ACorvainAmbientSound(const FObjectInitializer& ObjectInitializer)
	: AActor(ObjectInitializer)
{
	SetUpComponent();
}

void ACorvainAmbientSound::SetUpComponent()
{
	// The subobject name is what saved actors match their component data by, so renaming it would
	// lose that data.
	AkComponent = CreateDefaultSubobject<UAkAmbientSoundComponent>(TEXT("AkAudioComponent0"));
	RootComponent = AkComponent;
	AkComponent->StopWhenOwnerDestroyed = StopWhenOwnerIsDestroyed;
	AkComponent->AttenuationScalingFactor = 1.f;
	AkComponent->AutoPostUsingEventRadius = false;
	AkComponent->AutoPostUsingEventRadiusOnlyWhenActive = true;
	AkComponent->UsePostAssociatedCall = false;
	AkComponent->UseHiTickRateWhenPlaying = false;
	SetActorHiddenInGame(true);
	PrimaryActorTick.bCanEverTick = false;
}

void ACorvainAmbientSound::PostLoad()
{
	AActor::PostLoad();
}

void ACorvainAmbientSound::BeginPlay()
{
	AActor::BeginPlay();
	if (UseEventMaxDistanceAsTrigger || AutoPost)
	{
		// Without a valid event both flags are cleared, so nothing starts below, and
		// StartAllAmbientSounds later passes this actor over too.
		if (!IsValid(AkComponent->AkAudioEvent))
		{
			AutoPost = false;
			UseEventMaxDistanceAsTrigger = false;
		}
		else if (UseEventMaxDistanceAsTrigger && AkComponent->AkAudioEvent->GetMaxAttenuationRadius() == 0.f)
		{
			// Nothing to measure against: a plain start at begin play.
			UseEventMaxDistanceAsTrigger = false;
		}
	}
	// Copied again because values edited on the placed actor are not yet there when the
	// constructor runs.
	AkComponent->StopWhenOwnerDestroyed = StopWhenOwnerIsDestroyed;
	AkComponent->AutoPostUsingEventRadius = UseEventMaxDistanceAsTrigger;
	AkComponent->RefreshTickState();
	if (AutoPost)
	{
		AkComponent->SetIsActive(true);
		if (!UseEventMaxDistanceAsTrigger)
		{
			AkComponent->StartPlaying();
		}
	}
}

void ACorvainAmbientSound::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	AActor::EndPlay(EndPlayReason);
}

void ACorvainAmbientSound::PostInitializeComponents()
{
	AActor::PostInitializeComponents();
	AkComponent->UpdateAkLateReverbComponentList(AkComponent->GetComponentLocation());
}

void ACorvainAmbientSound::StartAmbientSound()
{
	AkComponent->SetIsActive(true);
	if (!UseEventMaxDistanceAsTrigger)
	{
		AkComponent->StartPlaying();
	}
}

void ACorvainAmbientSound::StopAmbientSound()
{
	AkComponent->SetIsActive(false);
	AkComponent->StopPlaying();
}

void ACorvainAmbientSound::StartPlaying()
{
	AkComponent->StartPlaying();
}

void ACorvainAmbientSound::StopPlaying()
{
	// Leaves the active state as it is, unlike StopAmbientSound.
	AkComponent->StopPlaying();
}

bool ACorvainAmbientSound::IsCurrentlyPlaying() const
{
	return AkComponent->IsCurrentlyPlaying();
}
