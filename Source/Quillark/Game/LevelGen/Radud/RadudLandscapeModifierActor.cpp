/*
 * Builds a bare scene-component root, giving the actor a transform without mesh or collision.
 */
#include "RadudLandscapeModifierActor.h"

#include "Components/SceneComponent.h"

ARadudLandscapeModifierActor::ARadudLandscapeModifierActor()
{
	PrimaryActorTick.bCanEverTick = false;
	bCanBeDamaged = false;
	Tags.Add(TEXT("NoPostProcess"));
	SetRootComponent(CreateDefaultSubobject<USceneComponent>(TEXT("Root")));
}
