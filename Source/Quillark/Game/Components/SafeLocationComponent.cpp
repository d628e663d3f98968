#include "Game/Components/SafeLocationComponent.h"

#include "GameFramework/Actor.h"

void USafeLocationComponent::SetSafeLocationAndRotation(FVector Location, FRotator Rotation)
{
	SafeLocation = Location;
	SafeRotation = Rotation;
	bHasSafeLocation = true;
}

void USafeLocationComponent::ReturnToSafeLocation()
{
	AActor* Owner = GetOwner();
	if (!bHasSafeLocation || !IsValid(Owner))
	{
		return;
	}
	Owner->SetActorLocationAndRotation(SafeLocation, SafeRotation, false, nullptr, ETeleportType::TeleportPhysics);
}
