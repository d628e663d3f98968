/*
 * Both constructors create the same default subobject, so the volume has its ambience component
 * whichever of them the engine uses to build it.
 */
#include "Game/Audio/AmbientSoundVolume.h"

#include "Game/Audio/AmbientSoundVolumeComponent.h"

AAmbientSoundVolume::AAmbientSoundVolume()
{
	AmbientSoundVolume = CreateDefaultSubobject<UAmbientSoundVolumeComponent>(TEXT("AmbientSoundVolume"));
}

AAmbientSoundVolume::AAmbientSoundVolume(const FObjectInitializer& ObjectInitializer)
	: ATriggerVolume(ObjectInitializer)
{
	AmbientSoundVolume = CreateDefaultSubobject<UAmbientSoundVolumeComponent>(TEXT("AmbientSoundVolume"));
}
