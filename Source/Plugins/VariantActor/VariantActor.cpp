#include "VariantActor.h"

#include "Components/SceneComponent.h"

AVariantActor::AVariantActor()
{
	RootComponent = CreateDefaultSubobject<USceneComponent>(TEXT("SceneRoot"));
}
