/*
 * Moves one scene component, optionally held to a plane, and deals with what blocks it. Plain and
 * safe moves alike end in MoveUpdatedComponentImpl, which applies the plane constraint, so an
 * override there sees them all. Safe moves add the recovery from penetration, and sliding is built
 * on safe moves. UpdatedComponent and UpdatedPrimitive must describe the same component, which
 * holds while changes go through SetUpdatedComponent. Velocity is only stored, compared and
 * published here; no method turns it into a move.
 */
#include "GameFramework/MovementComponent.h"

#include "Components/PrimitiveComponent.h"
#include "Engine/World.h"

namespace MovementComponentImpl
{
	// How far past the reported penetration a resolution moves.
	constexpr float PenetrationPullbackDistance = 0.125f;
	// The shape is tested this much larger for a free spot, so a freed component is not touching.
	constexpr float PenetrationOverlapCheckInflation = 0.1f;
}

UMovementComponent::UMovementComponent()
{
	// A bit-field without an initializer in the class, so both constructors have to set it.
	bConstrainToPlane = false;
	// Takes its owner's root as the component it moves when it initialises, unless told another.
	bWantsInitializeComponent = true;
}

UMovementComponent::UMovementComponent(const FObjectInitializer& ObjectInitializer)
	: UActorComponent(ObjectInitializer)
{
	bConstrainToPlane = false;
	bWantsInitializeComponent = true;
}

FVector UMovementComponent::ConstrainDirectionToPlane(FVector Direction) const
{
	// Drops the part along the plane's normal and does not restore the length: with normal
	// (0,0,1), (3,4,5) becomes (3,4,0).
	return bConstrainToPlane ? FVector::VectorPlaneProject(Direction, PlaneConstraintNormal) : Direction;
}

FVector UMovementComponent::ConstrainNormalToPlane(FVector Normal) const
{
	// Projection shortens a tilted normal, so it is made unit length again; one parallel to the
	// plane's normal ends as zero.
	return bConstrainToPlane ? FVector::VectorPlaneProject(Normal, PlaneConstraintNormal).GetSafeNormal() : Normal;
}

FVector UMovementComponent::ConstrainLocationToPlane(FVector Location) const
{
	if (!bConstrainToPlane || UpdatedComponent == nullptr)
	{
		return Location;
	}
	// No plane origin is stored: the plane runs through the component's present location, so the
	// result depends on where the component is now.
	return FVector::PointPlaneProject(Location, UpdatedComponent->GetComponentLocation(), PlaneConstraintNormal);
}

void UMovementComponent::UpdateComponentVelocity()
{
	if (UpdatedComponent != nullptr)
	{
		UpdatedComponent->ComponentVelocity = Velocity;
	}
}

void UMovementComponent::StopMovementImmediately()
{
	Velocity = FVector::ZeroVector;
	// Published at once, or readers of ComponentVelocity would see the old speed until the next
	// update.
	UpdateComponentVelocity();
}

float UMovementComponent::GetGravityZ() const
{
	const UWorld* World = GetWorld();
	return World != nullptr ? World->GetGravityZ() : -980.f;
}

bool UMovementComponent::IsExceedingMaxSpeed(float MaxSpeed) const
{
	MaxSpeed = FMath::Max(0.f, MaxSpeed);
	// A small allowance, so rounding never counts as too fast.
	const float MaxSpeedSquared = FMath::Square(MaxSpeed);
	// 1.0201 is 1.01 squared, a margin of 1% in speed: a maximum of 600 is exceeded only above
	// 606.
	return Velocity.SizeSquared() > MaxSpeedSquared * 1.0201f;
}

void UMovementComponent::InitializeComponent()
{
	Super::InitializeComponent();
	if (UpdatedComponent == nullptr && GetOwner() != nullptr)
	{
		SetUpdatedComponent(GetOwner()->GetRootComponent());
	}
	else
	{
		// The setter runs even though the pointer stays the same, because UpdatedPrimitive is
		// derived there and would be stale after a direct assignment to UpdatedComponent.
		SetUpdatedComponent(UpdatedComponent);
	}
}

void UMovementComponent::SetUpdatedComponent(USceneComponent* NewUpdatedComponent)
{
	UpdatedComponent = NewUpdatedComponent;
	// Null when the component is no primitive: plain moves still work, but ResolvePenetration then
	// gives up.
	UpdatedPrimitive = Cast<UPrimitiveComponent>(NewUpdatedComponent);
}

bool UMovementComponent::MoveUpdatedComponent(const FVector& Delta, const FQuat& NewRotation, bool bSweep, FHitResult* OutHit, ETeleportType Teleport)
{
	return MoveUpdatedComponentImpl(Delta, NewRotation, bSweep, OutHit, Teleport);
}

bool UMovementComponent::MoveUpdatedComponent(const FVector& Delta, const FRotator& NewRotation, bool bSweep, FHitResult* OutHit, ETeleportType Teleport)
{
	return MoveUpdatedComponentImpl(Delta, NewRotation.Quaternion(), bSweep, OutHit, Teleport);
}

bool UMovementComponent::MoveUpdatedComponentImpl(const FVector& Delta, const FQuat& NewRotation, bool bSweep, FHitResult* OutHit, ETeleportType Teleport)
{
	if (UpdatedComponent == nullptr)
	{
		// A hit time of 1 without a blocking hit reads as an unobstructed move, so callers do not
		// react to an old hit; the false return tells that nothing moved.
		if (OutHit != nullptr)
		{
			*OutHit = FHitResult(1.f);
		}
		return false;
	}
	// Only the translation is constrained, not the rotation. With a unit plane normal, projecting
	// an already constrained delta again changes nothing.
	return UpdatedComponent->MoveComponent(ConstrainDirectionToPlane(Delta), NewRotation, bSweep, OutHit, MoveComponentFlags, Teleport);
}

bool UMovementComponent::SafeMoveUpdatedComponent(const FVector& Delta, const FQuat& NewRotation, bool bSweep, FHitResult& OutHit, ETeleportType Teleport)
{
	if (UpdatedComponent == nullptr)
	{
		OutHit = FHitResult(1.f);
		return false;
	}
	bool bMoveResult = MoveUpdatedComponent(Delta, NewRotation, bSweep, &OutHit, Teleport);
	// The pointer is tested again because a move can run overlap and hit handlers, which may
	// change the updated component.
	if (OutHit.bStartPenetrating && UpdatedComponent != nullptr)
	{
		const FVector RequestedAdjustment = GetPenetrationAdjustment(OutHit);
		if (ResolvePenetration(RequestedAdjustment, OutHit, NewRotation))
		{
			// The whole Delta is asked for again from the freed position, and OutHit now describes
			// this attempt. When freeing fails, the caller keeps the penetrating hit.
			bMoveResult = MoveUpdatedComponent(Delta, NewRotation, bSweep, &OutHit, Teleport);
		}
	}
	return bMoveResult;
}

bool UMovementComponent::SafeMoveUpdatedComponent(const FVector& Delta, const FRotator& NewRotation, bool bSweep, FHitResult& OutHit, ETeleportType Teleport)
{
	return SafeMoveUpdatedComponent(Delta, NewRotation.Quaternion(), bSweep, OutHit, Teleport);
}

FVector UMovementComponent::GetPenetrationAdjustment(const FHitResult& Hit) const
{
	if (!Hit.bStartPenetrating)
	{
		return FVector::ZeroVector;
	}
	// A hit may start inside geometry with no depth reported; the pullback distance then stands in
	// for it. Depth 2 gives a push of 2.125, depth 0 a push of 0.25.
	const float Depth = Hit.PenetrationDepth > 0.f ? Hit.PenetrationDepth : MovementComponentImpl::PenetrationPullbackDistance;
	return ConstrainDirectionToPlane(Hit.Normal * (Depth + MovementComponentImpl::PenetrationPullbackDistance));
}

bool UMovementComponent::ResolvePenetration(const FVector& Adjustment, const FHitResult& Hit, const FQuat& NewRotation)
{
	return ResolvePenetrationImpl(Adjustment, Hit, NewRotation);
}

bool UMovementComponent::ResolvePenetrationImpl(const FVector& ProposedAdjustment, const FHitResult& Hit, const FQuat& NewRotation)
{
	const FVector Adjustment = ConstrainDirectionToPlane(ProposedAdjustment);
	// A push that ran wholly along the plane's normal has been projected to zero, so there is no
	// way out within the plane.
	if (Adjustment.IsZero() || UpdatedPrimitive == nullptr)
	{
		return false;
	}
	const FCollisionShape Shape = UpdatedPrimitive->GetCollisionShape(MovementComponentImpl::PenetrationOverlapCheckInflation);
	if (!OverlapTest(Hit.TraceStart + Adjustment, NewRotation, UpdatedPrimitive->GetCollisionObjectType(), Shape, GetOwner()))
	{
		// Not swept: the target has just been tested, and a sweep would start inside the geometry
		// being left.
		MoveUpdatedComponent(Adjustment, NewRotation, false, nullptr, ETeleportType::TeleportPhysics);
		return true;
	}
	FHitResult SweepOutHit(1.f);
	bool bMoved = MoveUpdatedComponent(Adjustment, NewRotation, true, &SweepOutHit, ETeleportType::TeleportPhysics);
	if (!bMoved && SweepOutHit.bStartPenetrating)
	{
		// Out of several surfaces at once: both ways combined.
		const FVector SecondAdjustment = GetPenetrationAdjustment(SweepOutHit);
		const FVector Combined = Adjustment + SecondAdjustment;
		// An equal second push offers no new direction, and opposite pushes cancel out; neither is
		// worth a sweep.
		if (SecondAdjustment != Adjustment && !Combined.IsZero())
		{
			bMoved = MoveUpdatedComponent(Combined, NewRotation, true, nullptr, ETeleportType::TeleportPhysics);
		}
	}
	if (!bMoved)
	{
		// As a last try, the attempted move may itself lead out of the geometry.
		const FVector MoveDelta = ConstrainDirectionToPlane(Hit.TraceEnd - Hit.TraceStart);
		if (!MoveDelta.IsZero())
		{
			bMoved = MoveUpdatedComponent(Adjustment + MoveDelta, NewRotation, true, nullptr, ETeleportType::TeleportPhysics);
		}
	}
	return bMoved;
}

bool UMovementComponent::OverlapTest(const FVector& Location, const FQuat& RotationQuat, ECollisionChannel CollisionChannel, const FCollisionShape& CollisionShape, const AActor* IgnoreActor) const
{
	const UWorld* World = GetWorld();
	if (World == nullptr || UpdatedPrimitive == nullptr)
	{
		return false;
	}
	FCollisionQueryParams Params(TEXT("MovementOverlapTest"), false, IgnoreActor);
	// The primitive's own responses decide what blocks, so a channel it ignores does not make the
	// spot occupied.
	const FCollisionResponseParams ResponseParams(UpdatedPrimitive->GetCollisionResponseToChannels());
	return World->OverlapBlockingTestByChannel(Location, RotationQuat, CollisionChannel, CollisionShape, Params, ResponseParams);
}

FVector UMovementComponent::ComputeSlideVector(const FVector& Delta, float Time, const FVector& Normal, const FHitResult& Hit) const
{
	// Removes the part into the surface, then scales by the time left: Delta (10,0,-10) on normal
	// (0,0,1) with Time 0.5 gives (5,0,0).
	return ConstrainDirectionToPlane(FVector::VectorPlaneProject(Delta, Normal) * Time);
}

void UMovementComponent::TwoWallAdjust(FVector& OutDelta, const FHitResult& Hit, const FVector& OldHitNormal) const
{
	const FVector Delta = OutDelta;
	const FVector HitNormal = Hit.Normal;
	// The normals are 90 degrees or more apart, so a slide along one wall could run into the
	// other.
	if ((OldHitNormal | HitNormal) <= 0.f)
	{
		// A corner: along the crease of the two walls.
		const FVector NewDir = (HitNormal ^ OldHitNormal).GetSafeNormal();
		// Keeps the part of Delta along the crease for the time after the hit: Delta (4,0,3), a
		// crease along X and Hit.Time 0.25 give (3,0,0).
		OutDelta = (Delta | NewDir) * (1.f - Hit.Time) * NewDir;
		if ((Delta | OutDelta) < 0.f)
		{
			OutDelta = -OutDelta;
		}
		return;
	}
	OutDelta = ComputeSlideVector(Delta, 1.f - Hit.Time, HitNormal, Hit);
	// A slide that would turn back against the wanted move is dropped, which prevents jitter
	// between the walls.
	if ((OutDelta | Delta) <= 0.f)
	{
		OutDelta = FVector::ZeroVector;
	}
	else if (FMath::Abs((HitNormal | OldHitNormal) - 1.f) < KINDA_SMALL_NUMBER)
	{
		// The same wall again: nudge off it.
		OutDelta += HitNormal * 0.01f;
	}
}

// Hit must hold the blocking hit on entry and is overwritten by the hits of the slide itself.
float UMovementComponent::SlideAlongSurface(const FVector& Delta, float Time, const FVector& Normal, FHitResult& Hit, bool bHandleImpact)
{
	if (!Hit.bBlockingHit || UpdatedComponent == nullptr)
	{
		return 0.f;
	}
	// Copied because Normal may refer to Hit.Normal, which the move below overwrites.
	const FVector OldHitNormal = Normal;
	FVector SlideDelta = ComputeSlideVector(Delta, Time, Normal, Hit);
	// A Delta straight into the surface projects to zero and leaves nothing to slide.
	if ((SlideDelta | Delta) <= 0.f)
	{
		return 0.f;
	}
	const FQuat Rotation = UpdatedComponent->GetComponentQuat();
	SafeMoveUpdatedComponent(SlideDelta, Rotation, true, Hit);
	const float FirstHitPercent = Hit.Time;
	float PercentTimeApplied = FirstHitPercent;
	if (Hit.IsValidBlockingHit())
	{
		if (bHandleImpact)
		{
			HandleImpact(Hit, FirstHitPercent * Time, SlideDelta);
		}
		TwoWallAdjust(SlideDelta, Hit, OldHitNormal);
		if (!SlideDelta.IsNearlyZero(1.e-3f) && (SlideDelta | Delta) > 0.f)
		{
			SafeMoveUpdatedComponent(SlideDelta, Rotation, true, Hit);
			// The second slide uses what the first left over: hit times 0.4 and then 0.5 give 0.4
			// + 0.5 × 0.6 = 0.7.
			PercentTimeApplied += Hit.Time * (1.f - FirstHitPercent);
			if (bHandleImpact && Hit.bBlockingHit)
			{
				HandleImpact(Hit, FirstHitPercent * Time, SlideDelta);
			}
		}
	}
	return FMath::Clamp(PercentTimeApplied, 0.f, 1.f);
}

bool UMovementComponent::ShouldSkipUpdate(float DeltaTime) const
{
	return UpdatedComponent == nullptr || UpdatedComponent->Mobility != EComponentMobility::Movable;
}
