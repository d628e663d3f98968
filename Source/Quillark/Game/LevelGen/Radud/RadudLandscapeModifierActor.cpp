#include "RadudLandscapeModifierActor.h"

#include "Components/SceneComponent.h"

ARadudLandscapeModifierActor::ARadudLandscapeModifierActor()
{
	PrimaryActorTick.bCanEverTick = false;
	bCanBeDamaged = false;
	Tags.Add(TEXT("NoPostProcess"));
	SetRootComponent(CreateDefaultSubobject<USceneComponent>(TEXT("Root")));
	Properties.FalloffDistance = 100.f;
	Properties.FalloffEaseFunction = EMathEaseFunction::EaseIn;
	Properties.ModifierAlpha = FVector2D(1.f, 1.f);
	Properties.bMaskRead = true;
	Properties.bMaskWrite = true;
	Properties.bWriteSmaller = true;
}
