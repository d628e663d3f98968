/*
 * Creates the atmosphere component during construction and makes it the actor's root.
 */
#include "Engine/SkyAtmosphere.h"

#include "Components/SkyAtmosphereComponent.h"

ASkyAtmosphere::ASkyAtmosphere()
{
	SkyAtmosphereComponent = CreateDefaultSubobject<USkyAtmosphereComponent>(TEXT("SkyAtmosphereComponent"));
	RootComponent = SkyAtmosphereComponent;
}
