/*
 * Moves a character over the navigation mesh: velocity is worked out in the horizontal plane, the
 * resulting position is projected onto the mesh, and the capsule is placed at the height found
 * there. When the projection fails, the step passes to walking physics.
 */
#include "GameFramework/CharacterMovementComponent.h"

#include "AI/Navigation/NavigationTypes.h"
#include "AI/NavigationSystemBase.h"
#include "Components/CapsuleComponent.h"
#include "GameFramework/Character.h"

bool UCharacterMovementComponent::FindNavFloor(const FVector& CapsuleLocation, FNavLocation& OutNavFloor) const
{
	const UCapsuleComponent* Capsule = CharacterOwner != nullptr ? CharacterOwner->GetCapsuleComponent() : nullptr;
	if (Capsule == nullptr)
	{
		return false;
	}
	const float Radius = Capsule->GetScaledCapsuleRadius();
	const float HalfHeight = Capsule->GetScaledCapsuleHalfHeight();
	// From the feet, as far down and up as the agent's search height reaches.
	const FVector Feet = CapsuleLocation - FVector(0.f, 0.f, HalfHeight);
	// The box grows with the capsule: radius 40, half height 90 and a scale of 0.5 give extents of
	// 80, 80 and 90.
	const FVector Extent(Radius * 2.f, Radius * 2.f, HalfHeight * FNavAgentProperties::DefaultProperties.NavWalkingSearchHeightScale * 2.f);
	return FNavigationSystem::ProjectPointToNavigation(GetWorld(), Feet, Extent, OutNavFloor);
}

void UCharacterMovementComponent::PhysNavWalking(float DeltaTime, int32 Iterations)
{
	if (DeltaTime < MIN_TICK_TIME || !HasValidData())
	{
		return;
	}
	const bool bCanMove = CharacterOwner != nullptr && (CharacterOwner->GetController() != nullptr || bRunPhysicsWithNoController || CharacterOwner->GetLocalRole() == ROLE_SimulatedProxy);
	if (!bCanMove)
	{
		Acceleration = FVector::ZeroVector;
		Velocity = FVector::ZeroVector;
		return;
	}
	// Cleared first, so that if it is set at the end, the teleport happened during this step.
	bJustTeleported = false;
	Velocity.Z = 0.f;
	Acceleration.Z = 0.f;
	if (!HasAnimRootMotion())
	{
		CalcVelocity(DeltaTime, GroundFriction, false, GetMaxBrakingDeceleration());
	}

	const FVector OldLocation = UpdatedComponent->GetComponentLocation();
	const FVector Desired = OldLocation + FVector(Velocity.X, Velocity.Y, 0.f) * DeltaTime;
	FNavLocation NavFloor;
	if (!FindNavFloor(Desired, NavFloor))
	{
		// No data, or no mesh under the new place: the collision floor takes over.
		SetMovementMode(MOVE_Walking);
		// Nothing has moved yet, so walking gets the whole DeltaTime.
		StartNewPhysics(DeltaTime, Iterations);
		return;
	}
	const float HalfHeight = CharacterOwner->GetCapsuleComponent()->GetScaledCapsuleHalfHeight();
	// Only the height comes from the mesh; X and Y stay as desired even if the projected point
	// lies to the side.
	const FVector NewLocation(Desired.X, Desired.Y, NavFloor.Location.Z + HalfHeight);
	// Without a sweep, blocking geometry does not stop this move.
	MoveUpdatedComponent(NewLocation - OldLocation, UpdatedComponent->GetComponentQuat(), false);
	if (!bJustTeleported)
	{
		// Velocity follows the distance really covered: 3 units in 0.1 s give 30 per second.
		// Height changes are left out, so slopes add no vertical speed.
		const FVector Moved = (UpdatedComponent->GetComponentLocation() - OldLocation) / DeltaTime;
		Velocity = FVector(Moved.X, Moved.Y, 0.f);
	}
}
