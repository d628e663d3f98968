#include "RadudLandscapeModifierActor.h"

#include "Components/SceneComponent.h"

namespace
{
	// The easing of the in-house easing enumeration that falloffs start with.
	constexpr uint8 DefaultFalloffEaseFunction = 1;
}

ARadudLandscapeModifierActor::ARadudLandscapeModifierActor()
{
	PrimaryActorTick.bCanEverTick = false;
	bCanBeDamaged = false;
	Tags.Add(TEXT("NoPostProcess"));
	SetRootComponent(CreateDefaultSubobject<USceneComponent>(TEXT("Root")));
	Properties.FalloffDistance = 100.f;
	Properties.FalloffEaseFunction = DefaultFalloffEaseFunction;
	Properties.ModifierAlpha = FVector2D(1.f, 1.f);
	Properties.bMaskRead = true;
	Properties.bMaskWrite = true;
	Properties.bWriteSmaller = true;
}
