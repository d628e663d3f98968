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

namespace CharacterSoftCollisionImpl
{
	// Whether a ground push left the character off walkable floor. A push that moved it nowhere
	// (blocked, or too small to move) left it on the floor it had; one the movement kept from
	// walking off a ledge found the floor where it ended; only one allowed off ledges is looked at
	// again, unless the floor there is plainly walkable.
	bool IsOffWalkableFloor(UCharacterMovementComponent& Movement, const FVector& OldLocation)
	{
		const FVector Location = Movement.UpdatedComponent->GetComponentLocation();
		if (Location.Equals(OldLocation, 0.f))
		{
			return false;
		}
		if (!Movement.CanWalkOffLedges())
		{
			return !Movement.CurrentFloor.IsWalkableFloor();
		}
		if (Movement.IsWalkableFloorCertainAt(Location))
		{
			return false;
		}
		FFindFloorResult NewFloor;
		Movement.FindFloor(Location, NewFloor, false);
		return !NewFloor.IsWalkableFloor();
	}
}

void UCharacterSoftCollisionComponent::ApplyCollisionForce(const FVector& Force, float DeltaTime)
{
	using namespace CharacterSoftCollisionImpl;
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
		if (IsOffWalkableFloor(*Movement, OldLocation))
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
