/*
 * Each tick steers Velocity from the pending input, adds the planet's carry to the step, bends the
 * sum onto the contact sphere and sweeps the pawn there, then reads Velocity back from the
 * distance really covered. MoveUpdatedComponentImpl repeats the surface correction, so slides and
 * penetration fixes land on the sphere too. A null PlanetComponent ends the tick early, and
 * GetPlanetaryCarry and MoveAlongSurface rely on that check because they dereference it unguarded.
 */
#include "Game/Components/QuorvaneMovementComponent.h"

#include "Game/Components/QuorvanePlanetComponent.h"
#include "Game/Components/QuorvaneSphereComponent.h"
#include "GameFramework/Actor.h"
#include "Math/RotationMatrix.h"

namespace
{
	// Below this squared length the way from the planet's centre has no direction.
	constexpr float DirectionToleranceSq = 1.e-4f;
	// How close to an axis the pawn may stand before the drift about that axis stops turning it.
	constexpr float AxisAlignedCos = 0.998f;

	// A cosine of 0.998 is a cone of about 3.6 degrees round the axis, at both ends because of the
	// Abs; inside it Up comes back unturned.
	FVector RotateUnlessAlong(const FVector& Up, const FVector& Axis, float Degrees)
	{
		return FMath::Abs(FVector::DotProduct(Up, Axis)) >= AxisAlignedCos ? Up : Up.RotateAngleAxis(Degrees, Axis);
	}
}

UQuorvaneMovementComponent::UQuorvaneMovementComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.TickGroup = TG_PrePhysics;
}

void UQuorvaneMovementComponent::BeginPlay()
{
	Super::BeginPlay();
	const AActor* Owner = GetOwner();
	SphereComponent = Owner != nullptr ? Owner->FindComponentByClass<UQuorvaneSphereComponent>() : nullptr;
}

void UQuorvaneMovementComponent::FindPlanet()
{
	const AActor* Owner = GetOwner();
	const AActor* Parent = Owner != nullptr ? Owner->GetAttachParentActor() : nullptr;
	// Retried on every tick until a planet turns up, so the pawn may be attached after begin of
	// play. Once found, the planet is kept even if the pawn is attached elsewhere.
	if (PlanetComponent == nullptr && Parent != nullptr)
	{
		PlanetComponent = Parent->FindComponentByClass<UQuorvanePlanetComponent>();
	}
}

float UQuorvaneMovementComponent::GetContactDistance() const
{
	if (PlanetComponent == nullptr)
	{
		return 0.f;
	}
	const float PlanetRadius = PlanetComponent->SphereComponent != nullptr ? PlanetComponent->SphereComponent->GetScaledSphereRadius() : 0.f;
	const float PawnRadius = SphereComponent != nullptr ? SphereComponent->GetScaledSphereRadius() : 0.f;
	return PlanetRadius + PawnRadius + 0.0001f;
}

FVector UQuorvaneMovementComponent::CorrectToSurface(const FVector& Delta) const
{
	if (PlanetComponent == nullptr || UpdatedComponent == nullptr)
	{
		return Delta;
	}
	const FVector Centre = PlanetComponent->GetComponentLocation();
	const FVector Location = UpdatedComponent->GetComponentLocation();
	// With the centre at the origin, a contact distance of 550 and the pawn at (550, 0, 0), a
	// Delta of (0, 100, 0) aims at length 559; scaled back to 550 it becomes about (-8.9, 98.4,
	// 0).
	const FVector Direction = (Location + Delta - Centre).GetSafeNormal(DirectionToleranceSq);
	return Centre + Direction * GetContactDistance() - Location;
}

bool UQuorvaneMovementComponent::MoveUpdatedComponentImpl(const FVector& Delta, const FQuat& NewRotation, bool bSweep, FHitResult* OutHit, ETeleportType Teleport)
{
	// Every move, the engine's helpers' too, ends on the surface.
	return Super::MoveUpdatedComponentImpl(CorrectToSurface(Delta), NewRotation, bSweep, OutHit, Teleport);
}

bool UQuorvaneMovementComponent::ResolvePenetrationImpl(const FVector& Adjustment, const FHitResult& Hit, const FQuat& NewRotation)
{
	bPositionCorrected |= Super::ResolvePenetrationImpl(Adjustment, Hit, NewRotation);
	return bPositionCorrected;
}

void UQuorvaneMovementComponent::ApplyControlInputToVelocity(float DeltaSeconds)
{
	const FVector Input = GetPendingInputVector().GetClampedToMaxSize(1.f);
	const float Analog = Input.Size();
	const float MaxPawnSpeed = GetMaxSpeed() * Analog;
	// Without input MaxPawnSpeed is 0, so any motion counts as exceeding and takes the braking
	// branch.
	const bool bExceeding = Velocity.SizeSquared() > FMath::Square(MaxPawnSpeed);
	if (Analog > 0.f && !bExceeding && !Velocity.IsZero())
	{
		// Turns without gaining speed.
		Velocity += (Input * Velocity.Size() - Velocity) * FMath::Clamp(DeltaSeconds * TurningBoost, 0.f, 1.f);
	}
	else if (!Velocity.IsZero())
	{
		const FVector OldDirection = Velocity.GetSafeNormal();
		const float Speed = FMath::Max(Velocity.Size() - FMath::Abs(Deceleration) * DeltaSeconds, 0.f);
		// Braking from above the limit stops at the limit: at full input, 1250 less 8000 × 0.016
		// would be 1122, so 1200 is kept.
		Velocity = OldDirection * (bExceeding && Speed < MaxPawnSpeed ? MaxPawnSpeed : Speed);
	}
	const float Speed = Velocity.Size();
	// A pawn already above its limit keeps that speed as the cap, so the acceleration can turn it
	// but not speed it up.
	const float Limit = Speed > MaxPawnSpeed ? Speed : MaxPawnSpeed;
	Velocity += Input * FMath::Abs(Acceleration) * DeltaSeconds;
	Velocity = Limit < 0.0001f ? FVector::ZeroVector : Velocity.GetClampedToMaxSize(Limit);
	ConsumeInputVector();
}

FVector UQuorvaneMovementComponent::GetPlanetaryCarry(float DeltaSeconds) const
{
	if (PlanetaryVelocity.GetNormalized().IsNearlyZero(0.0001f))
	{
		return FVector::ZeroVector;
	}
	const FVector Centre = PlanetComponent->GetComponentLocation();
	const FVector Location = UpdatedComponent->GetComponentLocation();
	const FVector Up = (Location - Centre).GetSafeNormal();
	// Both turns start from the same Up, so a lone yaw moves the pawn about half its angle: 90
	// degrees a second over 0.1 s turns AboutUp by 9 at the equator, and the middle lies at 4.5.
	const FVector AboutUp = RotateUnlessAlong(Up, FVector::UpVector, PlanetaryVelocity.Yaw * DeltaSeconds);
	const FVector AboutRight = RotateUnlessAlong(Up, FVector::RightVector, PlanetaryVelocity.Pitch * DeltaSeconds);
	const FVector Carried = (AboutUp + AboutRight).GetSafeNormal();
	return Centre + Carried * GetContactDistance() - Location;
}

void UQuorvaneMovementComponent::MoveAlongSurface(const FVector& Delta, const FVector& Carry, float DeltaSeconds)
{
	const FVector Centre = PlanetComponent->GetComponentLocation();
	const FVector Location = UpdatedComponent->GetComponentLocation();
	const FVector NewUp = (Location + Delta - Centre).GetSafeNormal();
	// X follows Delta exactly and Z comes as near to NewUp as a right angle allows. Delta includes
	// the carry, so a pawn drifting without input turns towards the drift.
	const FQuat Target = FRotationMatrix::MakeFromXZ(Delta.GetSafeNormal(), NewUp).ToQuat();
	const FQuat Rotation = FMath::QInterpTo(UpdatedComponent->GetComponentQuat(), Target, DeltaSeconds, RotationInterpSpeed);
	FHitResult Hit;
	SafeMoveUpdatedComponent(Delta, Rotation, true, Hit);
	// A move freed from penetration keeps the steered velocity; a zero time gives no velocity. The
	// planet's carry is not the pawn's own speed: counted in, the next tick would carry it again
	// on top, and a drift faster than a frame's braking would speed the pawn up without end.
	if (!bPositionCorrected && DeltaSeconds > 0.f)
	{
		Velocity = (UpdatedComponent->GetComponentLocation() - Location - Carry) / DeltaSeconds;
	}
}

void UQuorvaneMovementComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	if (ShouldSkipUpdate(DeltaTime))
	{
		return;
	}
	FindPlanet();
	if (PlanetComponent == nullptr)
	{
		return;
	}
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	ApplyControlInputToVelocity(DeltaTime);
	// ResolvePenetrationImpl only ever sets this flag, so it has to be cleared before each tick's
	// move.
	bPositionCorrected = false;
	const FVector Carry = GetPlanetaryCarry(DeltaTime);
	const FVector Delta = Carry.IsZero() ? Velocity * DeltaTime : CorrectToSurface(Carry + Velocity * DeltaTime);
	// MoveAlongSurface takes the facing from Delta's direction, which a vanishing step does not
	// have.
	if (!Delta.IsNearlyZero(1.e-6f))
	{
		MoveAlongSurface(Delta, Carry, DeltaTime);
	}
	UpdateComponentVelocity();
}
