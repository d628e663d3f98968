#include "Game/Player/FirstPersonPlayerStart.h"

#include "Components/SceneComponent.h"

AFirstPersonPlayerStart::AFirstPersonPlayerStart()
{
	RootComponent = CreateDefaultSubobject<USceneComponent>(TEXT("Root"));
}
