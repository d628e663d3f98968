#include "BulletTestTypes.h"

#include "AkAudioEvent.h"
#include "Components/BoxComponent.h"

ABulletTestWall::ABulletTestWall()
{
	Box = CreateDefaultSubobject<UBoxComponent>(TEXT("Box"));
	Box->SetCollisionProfileName(TEXT("BlockAll"));
	SetRootComponent(Box);
}

UAkAudioEvent* ABulletTestFreeTarget::Sound = nullptr;

UBulletTestAreaDamageType::UBulletTestAreaDamageType()
{
	DamageRadius = 300.f;
}

ABulletTestReceiver::ABulletTestReceiver()
{
	SetRootComponent(CreateDefaultSubobject<USceneComponent>(TEXT("Root")));
}
