#include "Game/Social/SocialLobbyDevice.h"

#include "Components/SceneComponent.h"

ASocialLobbyDevice::ASocialLobbyDevice()
{
	SetRootComponent(CreateDefaultSubobject<USceneComponent>(TEXT("Root")));
}

FTransform ASocialLobbyDevice::GetFloorCorrectedJoinSpawnTransform() const
{
	FTransform Transform = GetActorTransform();
	Transform.AddToTranslation(FVector(0.f, 0.f, JoinSpawnHeight));
	return Transform;
}
