/*
 * Gives a player start a bare scene component as its root, so the actor has a transform.
 */
#include "GameFramework/PlayerStart.h"

#include "Components/SceneComponent.h"

APlayerStart::APlayerStart()
{
	SetRootComponent(CreateDefaultSubobject<USceneComponent>(TEXT("SceneComponent")));
}
