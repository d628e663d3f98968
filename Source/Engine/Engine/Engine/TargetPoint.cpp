/*
 * Gives the actor a plain scene component as its root, which carries its transform.
 */
#include "Engine/TargetPoint.h"

#include "Components/SceneComponent.h"

ATargetPoint::ATargetPoint()
{
	RootComponent = CreateDefaultSubobject<USceneComponent>(TEXT("SceneComp"));
}
