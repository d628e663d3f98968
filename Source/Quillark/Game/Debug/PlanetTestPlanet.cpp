/*
 * Builds an actor from a sphere root without collision and a planet component attached to it, so
 * the two move together.
 */
#include "Game/Debug/PlanetTestPlanet.h"

#include "Components/SphereComponent.h"
#include "Game/Components/QuorvanePlanetComponent.h"

APlanetTestPlanet::APlanetTestPlanet()
{
	Body = CreateDefaultSubobject<USphereComponent>(TEXT("Body"));
	Body->InitSphereRadius(500.f);
	Body->SetCollisionEnabled(ECollisionEnabled::NoCollision);
	RootComponent = Body;
	Planet = CreateDefaultSubobject<UQuorvanePlanetComponent>(TEXT("Planet"));
	Planet->SetupAttachment(Body);
}
