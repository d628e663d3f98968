#include "Game/Components/CharacterSoftCollisionComponent.h"

#include "Game/Characters/CorvainCharacter.h"
#include "Game/Characters/CorvainMovementComponent.h"
#include "Game/Components/HealthComponent.h"

void UCharacterSoftCollisionComponent::UpdateSoftCollisionInstances()
{
	const ACorvainCharacter* Owner = CharacterOwner.Get();
	const UHealthComponent* Health = IsValid(Owner) ? Owner->GetHealthComponent() : nullptr;
	// The dead gather no contacts (the living may still push them).
	if (Health != nullptr && Health->IsAlive())
	{
		Super::UpdateSoftCollisionInstances();
	}
}

void UCharacterSoftCollisionComponent::ApplyCollisionForce(const FVector& Force, float DeltaTime)
{
	ACorvainCharacter* Owner = CharacterOwner.Get();
	UCorvainMovementComponent* Movement = Owner != nullptr ? Cast<UCorvainMovementComponent>(Owner->GetCharacterMovement()) : nullptr;
	if (!IsValid(Movement) || Force.ContainsNaN())
	{
		Super::ApplyCollisionForce(Force, DeltaTime);
		return;
	}
	if (Movement->IsMovingOnGround())
	{
		// A push never carries the character off the walkable floor.
		const FVector OldLocation = Owner->GetActorLocation();
		const FFindFloorResult OldFloor = Movement->CurrentFloor;
		Movement->ApplyDirectMovementVelocity(Force);
		FFindFloorResult NewFloor;
		Movement->FindFloor(Owner->GetActorLocation(), NewFloor, false);
		if (!NewFloor.IsWalkableFloor())
		{
			// Taken back whole: it moved no one, so it is not this frame's push.
			Owner->SetActorLocation(OldLocation, false, nullptr, ETeleportType::TeleportPhysics);
			Movement->CurrentFloor = OldFloor;
			return;
		}
	}
	else
	{
		Movement->ApplyDirectMovementVelocity(Force);
	}
	TotalForceAppliedThisFrame += Force;
}
