#include "GadgetTestTypes.h"

#include "Components/BoxComponent.h"
#include "Game/Damage/CorvainDamageType.h"

UTestBeamType::UTestBeamType()
{
	Data.BeamType = EBeamType::DirectBeam;
	Data.MaxDistance = 500.f;
	FBulletDamage Entry;
	Entry.DamageType = UCorvainDamageType::StaticClass();
	Entry.Damage = 10.f;
	Data.Damage.Add(Entry);
}

AGadgetTestWall::AGadgetTestWall()
{
	Box = CreateDefaultSubobject<UBoxComponent>(TEXT("Box"));
	Box->InitBoxExtent(FVector(50.f, 500.f, 500.f));
	Box->SetCollisionProfileName(TEXT("BlockAll"));
	SetRootComponent(Box);
}

ATestPylon::ATestPylon()
{
	SetRootComponent(CreateDefaultSubobject<USceneComponent>(TEXT("Root")));
}

TArray<bool> ATestGrenade::Explosions;
