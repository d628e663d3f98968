/*
 * Builds the actor's components, packs its assets into one environment element on request and
 * passes wetness on to its component.
 */
#include "RoomEnvironmentActor.h"

#include "Components/SceneComponent.h"
#include "Game/Environment/EnvironmentAttributesAsset.h"
#include "Game/Environment/EnvironmentFogDataAsset.h"
#include "Game/Environment/EnvironmentLightDataAsset.h"
#include "Game/Environment/EnvironmentRainDataAsset.h"
#include "Game/Environment/EnvironmentSkyDataAsset.h"
#include "Game/Environment/EnvironmentWindDataAsset.h"
#include "WetnessComponent.h"
#include "ZRNActorActivatorComponent.h"

ARoomEnvironmentActor::ARoomEnvironmentActor()
{
	// Created first, because the wetness component attaches to it.
	Root = CreateDefaultSubobject<USceneComponent>(TEXT("Root"));
	RootComponent = Root;
	WetnessComponent = CreateDefaultSubobject<UWetnessComponent>(TEXT("Wetness"));
	WetnessComponent->SetupAttachment(Root);
	ActivatorComponent = CreateDefaultSubobject<UZRNActorActivatorComponent>(TEXT("Activator"));
	bCanBeDamaged = false;
}

FEnvironmentDataElement ARoomEnvironmentActor::MakeEnvironmentElement() const
{
	// The assets go in as they are at the time of the call, unset ones as null. Fog comes before
	// light and sky here, unlike in the header.
	return FEnvironmentDataElement::Make(-1, 1, EnvironmentAttributes, RainDataAsset, WindDataAsset, FogDataAsset, LightDataAsset, SkyDataAsset);
}

void ARoomEnvironmentActor::SetWetness(float Value)
{
	WetnessComponent->SetDrynessWetness(Value);
}
