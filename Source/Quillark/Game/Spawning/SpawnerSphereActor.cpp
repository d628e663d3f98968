#include "Game/Spawning/SpawnerSphereActor.h"

#include "Components/SphereComponent.h"

ASpawnerSphereActor::ASpawnerSphereActor()
{
	Sphere = CreateDefaultSubobject<USphereComponent>(TEXT("Sphere1"));
	Sphere->InitSphereRadius(200.f);
	Sphere->SetCollisionEnabled(ECollisionEnabled::NoCollision);
	Sphere->SetGenerateOverlapEvents(false);
	SetRootComponent(Sphere);
	SetActorHiddenInGame(true);
}

FVector ASpawnerSphereActor::GetAreaLocation() const
{
	const USceneComponent* Root = GetRootComponent();
	return Root != nullptr ? Root->GetComponentLocation() : FVector::ZeroVector;
}

float ASpawnerSphereActor::GetAreaRadius() const
{
	if (Sphere == nullptr)
	{
		return 0.f;
	}
	return Sphere->GetUnscaledSphereRadius() * Sphere->GetComponentScale().GetAbsMin();
}
