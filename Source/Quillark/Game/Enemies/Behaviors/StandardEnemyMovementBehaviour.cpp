/*
 * Steers an enemy along one path segment. UpdateMovement turns the feet position and the target
 * node into a unit direction; ApplyVelocity turns a direction and a speed into a rotation request,
 * a move request and a locomotion velocity for the animation. Without root motion the move comes
 * from ComputeWalkVelocity, which can also zero the speed at a ledge; with root motion that step
 * is skipped and the suggested root motion speed is used. The facing dot, 1 when looking along the
 * move and -1 when looking away, steers the walk, the ledge probe, the turn brake and the navmesh
 * raycast.
 */
#include "Game/Enemies/Behaviors/StandardEnemyMovementBehaviour.h"

#include "Curves/CurveFloat.h"
#include "Game/Components/RootMotionMovementComponent.h"
#include "Game/Components/SlowdownComponent.h"
#include "Game/Enemies/Behaviors/EnemyRotationComponent.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyControllerBase.h"
#include "Game/Enemies/EnemyPathFollowingComponent.h"
#include "Game/Enemies/EnemyTweakables.h"
#include "GameFramework/CharacterMovementComponent.h"

namespace
{
constexpr float ZeroLength = 1e-8f;
constexpr float RotationLength = 1e-4f;
// Compared with a squared speed, so the threshold is 0.01 units a second.
constexpr float MovingSpeedSq = 1e-4f;
constexpr float NavRaycastMaxFacing = 0.9f;
constexpr float NavRaycastProjectionExtent = 200.f;
constexpr float NavRaycastTolerance = 25.f;
// The raycast looks as far ahead as the enemy walks in this many slowed frames.
constexpr float NavRaycastLookAheadFrames = 8.f;
}

void UStandardEnemyMovementBehaviour::UpdateMovement(float DeltaTime, FVector& OutDirection)
{
	if (CurrentNode.bIsNavLink)
	{
		EndRun();
		if (IsValid(EnemyController))
		{
			EnemyController->StopMovement();
		}
	}
	const USceneComponent* Updated = IsValid(MovementComponent) ? MovementComponent->UpdatedComponent : nullptr;
	if (Updated == nullptr)
	{
		// No feet to walk from: an infinite offset would give no direction but NaN.
		OutDirection = FVector::ZeroVector;
		return;
	}
	// Measured from the feet, half a scaled height below the updated component, so the body's
	// height does not tilt the direction towards a node on the floor.
	const FVector Feet = Updated->GetComponentLocation() - FVector(0.f, 0.f, GetScaledHalfHeight());
	const FVector ToTarget = TargetNode.Location - Feet;
	const float Length = ToTarget.Size();
	OutDirection = Length > ZeroLength ? ToTarget / Length : FVector::ZeroVector;
}

void UStandardEnemyMovementBehaviour::ApplyVelocity(float DeltaTime, const FVector& Direction, float Speed)
{
	if (!HasLiveOwners())
	{
		return;
	}
	if (IsValid(MaxSpeedForSegmentLengthCurve))
	{
		// The curve can lower the speed but not raise it: a request of 600 with a curve value of
		// 250 gives 250, with a curve value of 900 it stays 600.
		Speed = FMath::Min(MaxSpeedForSegmentLengthCurve->GetFloatValue(FVector::Dist(CurrentNode.Location, TargetNode.Location)), Speed);
	}
	const USlowdownComponent* Slowdown = EnemyCharacter->GetSlowdownComponent();
	const float Slow = IsValid(Slowdown) ? Slowdown->GetSlowdownFactor() : 1.f;
	FVector Move = Direction;
	if (MovementComponent->IsMovingOnGround())
	{
		// Height is dropped before the length is taken, so a sloping direction asks for a slower
		// walk: (0.8, 0, 0.6) leaves a length of 0.8 and ComputeWalkVelocity multiplies the speed
		// by it.
		Move.Z = 0.f;
	}
	const float Length = Move.Size();
	FVector Unit = FVector::ZeroVector;
	if (Length > ZeroLength)
	{
		Unit = Move / Length;
		if (Length > RotationLength && !bAlwaysPreferStrafing)
		{
			SendRotationRequest(FEnemyRotationRequest(EEnemyRotationSource::ERS_Movement, Unit.Rotation(), 0.f));
		}
	}
	// A move without length leaves Unit zero and Facing 0, which counts as sideways: no forward
	// walk, and a turn brake taken at the middle of its range.
	const float Facing = FVector::DotProduct(GetEnemyForward(), Unit);
	const UEnemyRotationComponent* Rotation = EnemyController->GetEnemyRotationComponent();
	const bool bCanRotate = IsValid(Rotation) && Rotation->CanApplyRotationForSource(EEnemyRotationSource::ERS_Movement);
	if (!bUsingRootMotion)
	{
		FVector Velocity;
		// Speed goes in by reference. When a ledge zeroes it, the locomotion velocity below
		// becomes zero too and the navmesh raycast returns early.
		if (!ComputeWalkVelocity(Move, Length, Facing, bCanRotate, Speed, Velocity))
		{
			EnemyCharacter->SetTargetLocomotionVelocity(FVector::ZeroVector);
			return;
		}
		MovementComponent->RequestDirectMove(Velocity, false);
	}
	float Brake = ComputeTurnBrake(Facing);
	if (bShouldNavmeshRaycast && IsNavMeshBlockedAhead(DeltaTime, Speed, Slow, Facing))
	{
		Brake = 0.f;
	}
	EnemyCharacter->SetTargetLocomotionVelocity(ComputeLocomotionVelocity(Speed, Brake));
	if (bUsingRootMotion)
	{
		const URootMotionMovementComponent* RootMotion = EnemyCharacter->GetRootMotionMovementComponent();
		// Without a valid root motion component the suggested speed is 0, so the request below
		// asks for no movement.
		const float RootSpeed = IsValid(RootMotion) ? RootMotion->LocomotionSuggestedMovementSpeed : 0.f;
		MovementComponent->RequestDirectMove(Unit * RootSpeed * Slow, false);
	}
}

bool UStandardEnemyMovementBehaviour::ComputeWalkVelocity(const FVector& Move, float Length, float Facing, bool bCanRotate, float& InOutSpeed, FVector& OutVelocity) const
{
	// Strafing follows the move whatever the body faces. An enemy that may neither strafe nor
	// rotate gets no velocity at all, and the caller then sends no move request.
	if (bAllowStrafing && (bAlwaysPreferStrafing || !bCanRotate))
	{
		OutVelocity = Move * InOutSpeed;
	}
	else if (!bCanRotate)
	{
		return false;
	}
	else
	{
		// Facing away it turns on the spot before it walks.
		OutVelocity = Facing > 0.f ? GetEnemyForward() * Length * InOutSpeed : FVector::ZeroVector;
	}
	if (bShouldCheckForGroundOnMovement && OutVelocity.SizeSquared() > MovingSpeedSq && IsLedgeAhead(Facing))
	{
		OutVelocity = FVector::ZeroVector;
		InOutSpeed = 0.f;
	}
	return true;
}

bool UStandardEnemyMovementBehaviour::IsLedgeAhead(float Facing) const
{
	// The probe follows the body's forward, so it matters while that differs from the way to go;
	// from the tweakable dot upwards it is skipped.
	if (!IsValid(PathFollowingComponent) || PathFollowingComponent->IsTraversingNavLink() || Facing >= EnemyTweakables::GetClamped(EnemyTweakables::LedgeAvoidanceMaxDirectionDot))
	{
		return false;
	}
	const float Radius = GetScaledRadius();
	const float MaxDist = EnemyTweakables::GetClamped(EnemyTweakables::LedgeAvoidanceMaxDist);
	const float ToDestination = FVector::Dist(PathFollowingComponent->CurrentDestination, EnemyCharacter->GetActorLocation()) - Radius;
	// Blends from the full distance to the distance left as the facing goes from 0 to 1. With a
	// maximum of 200 and a destination 50 away, facing 0 probes 200, 0.5 probes 125 and 1 probes
	// 50, each plus the radius.
	const float Clamped = FMath::Clamp(ToDestination, 0.f, MaxDist);
	// Facing the destination the probe reaches no farther than it; turned away, the full distance.
	const float Probe = (Clamped - MaxDist) * Facing + MaxDist;
	return !PathFollowingComponent->HasGroundInDirection(
		GetEnemyForward(), Probe + Radius, EnemyTweakables::GetClamped(EnemyTweakables::LedgeAvoidanceTraceSegmentSize));
}

float UStandardEnemyMovementBehaviour::ComputeTurnBrake(float Facing) const
{
	// Maps the facing from -1..1 to 0..1. With a scaling of 2 and a percentage of 0.5, facing 0
	// gives T 0.5, a power of 0.25 and a brake of 0.625. A percentage of 0 leaves the speed
	// unbraked. A custom curve's value is returned unclamped.
	const float T = (Facing + 1.f) * 0.5f;
	if (IsValid(CustomTurnBrakeCurve))
	{
		return CustomTurnBrakeCurve->GetFloatValue(T);
	}
	return FMath::Clamp((FMath::Pow(T, TurnBrakeScaling) - 1.f) * TurnBrakePercentage + 1.f, 0.f, 1.f);
}

bool UStandardEnemyMovementBehaviour::IsNavMeshBlockedAhead(float DeltaTime, float Speed, float Slow, float Facing) const
{
	if (!IsValid(PathFollowingComponent) || PathFollowingComponent->IsTraversingNavLink() || Speed <= RotationLength || Facing >= NavRaycastMaxFacing)
	{
		return false;
	}
	const FVector Agent = EnemyCharacter->GetNavAgentLocation();
	const FVector TestDirection = bAllowStrafing ? (TargetNode.Location - Agent).GetSafeNormal() : GetEnemyForward();
	// At speed 300, a 1/60 second frame and no slowdown, the ray reaches 40 units ahead; a
	// slowdown factor of 0.5 halves that to 20.
	const FVector Ahead = Agent + TestDirection * (Speed * DeltaTime * Slow * NavRaycastLookAheadFrames);
	FVector Hit;
	return EnemyController->NavMeshRaycastTo(Ahead, Hit, NavRaycastProjectionExtent, NavRaycastTolerance);
}

FVector UStandardEnemyMovementBehaviour::ComputeLocomotionVelocity(float Speed, float Brake) const
{
	if (!bAllowStrafing)
	{
		return FVector(Speed * Brake, 0.f, 0.f);
	}
	const USceneComponent* Root = EnemyCharacter->GetRootComponent();
	const FVector World = TargetNode.Location - EnemyCharacter->GetNavAgentLocation();
	// The target direction goes into the root's local space, so a target on the right gives a
	// positive Y. Normalising afterwards removes both the distance and the root's scale.
	const FVector Local = Root != nullptr ? Root->GetComponentTransform().InverseTransformVector(World) : World;
	return Local.GetSafeNormal() * Speed * Brake;
}
