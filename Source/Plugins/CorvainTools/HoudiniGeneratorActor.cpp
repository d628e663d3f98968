/*
 * Gives the actor a plain scene component as root, without ticking.
 */
#include "HoudiniGeneratorActor.h"

#include "Components/SceneComponent.h"

AHoudiniGeneratorActor::AHoudiniGeneratorActor()
{
	RootComponent = CreateDefaultSubobject<USceneComponent>(TEXT("RootComponent"));
	PrimaryActorTick.bCanEverTick = false;
}
