/*
 * Makes the wind component the actor's root, so the actor's transform is the wind's.
 */
#include "WindVolume.h"

#include "WindVolumeComponent.h"

AWindVolume::AWindVolume()
{
	WindComponent = CreateDefaultSubobject<UWindVolumeComponent>(TEXT("WindComponent"));
	RootComponent = WindComponent;
}
