/*
 * Scatters actors over the ground around the trap in one go, then shows the notification and
 * destroys itself.
 */
#include "Game/Social/SocialGhostTrap_Bile.h"

#include "Engine/World.h"


void ASocialGhostTrap_Bile::BeginPlay()
{
	Super::BeginPlay();
	for (int32 Index = 0; static_cast<float>(Index) < SpawnCount; ++Index)
	{
		TrySpawnBile();
	}
	ShowTrapNotification();
	Destroy();
}

void ASocialGhostTrap_Bile::TrySpawnBile()
{
	// Uniform over the disc: the square root keeps the centre from crowding.
	const float Distance = FMath::Sqrt(static_cast<float>(FMath::Rand()) / 32767.f) * SpawnRadius;
	const float Angle = static_cast<float>(FMath::Rand()) * 2.f * PI / 32767.f;
	const FVector Centre = GetActorLocation() + FVector(FMath::Cos(Angle) * Distance, FMath::Sin(Angle) * Distance, 0.f);
	UWorld* World = GetWorld();
	FHitResult Hit;
	// Looks for ground from 100 units above the trap's height to 100 below; a point without any is
	// dropped, not retried.
	if (World == nullptr || !World->LineTraceSingleByChannel(Hit, Centre + FVector(0.f, 0.f, 100.f), Centre - FVector(0.f, 0.f, 100.f), ECC_WorldStatic))
	{
		return;
	}
	if (BileClass == nullptr)
	{
		return;
	}
	FActorSpawnParameters Params;
	Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AdjustIfPossibleButAlwaysSpawn;
	// Turns the actor's up axis onto the surface normal, so it lies flat on a slope.
	const FTransform At(FQuat::FindBetweenNormals(FVector::UpVector, Hit.ImpactNormal), Hit.Location);
	World->SpawnActor<AActor>(BileClass, At, Params);
}
