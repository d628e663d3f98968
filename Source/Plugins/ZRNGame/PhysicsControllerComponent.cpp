/*
 * Lets one claimant at a time change a primitive's physics, and remembers its damping, mass and
 * gravity so that they can be put back. The setters fetch the primitive through ControlledBy,
 * which yields null for anyone but the holder, so calls from others do nothing. A user claims,
 * changes, restores and only then relinquishes.
 */
#include "PhysicsControllerComponent.h"

#include "Components/PrimitiveComponent.h"
#include "GameFramework/Actor.h"

void UPhysicsControllerComponent::BeginPlay()
{
	Super::BeginPlay();
	if (ControlledComponent == nullptr && GetOwner() != nullptr)
	{
		ControlledComponent = Cast<UPrimitiveComponent>(GetOwner()->GetRootComponent());
	}
	CaptureDefaults();
}

void UPhysicsControllerComponent::CaptureDefaults()
{
	// Captured once, so a later claim can't take values changed by an earlier holder for the
	// defaults. With no primitive yet the flag stays false and the next claim tries again.
	if (bDefaultsCaptured || ControlledComponent == nullptr)
	{
		return;
	}
	DefaultDamping = ControlledComponent->GetLinearDamping();
	DefaultMass = ControlledComponent->GetMass();
	bDefaultGravity = ControlledComponent->IsGravityEnabled();
	bDefaultsCaptured = true;
}

bool UPhysicsControllerComponent::ClaimControl(const UObject* Claimant)
{
	if (Claimant == nullptr)
	{
		return false;
	}
	// Holder is weak: once a claimant is destroyed this reads null, and control is free again
	// without a RelinquishControl.
	const UObject* Current = Holder.Get();
	if (Current != nullptr && Current != Claimant)
	{
		return false;
	}
	CaptureDefaults();
	Holder = Claimant;
	return true;
}

void UPhysicsControllerComponent::RelinquishControl(const UObject* Claimant)
{
	if (Claimant != nullptr && Holder.Get() == Claimant)
	{
		// Changed settings stay on the primitive, and a Restore call after this point is ignored
		// because the caller no longer holds control.
		Holder.Reset();
	}
}

bool UPhysicsControllerComponent::HasControl(const UObject* Claimant) const
{
	return Claimant != nullptr && Holder.Get() == Claimant;
}

UPrimitiveComponent* UPhysicsControllerComponent::ControlledBy(const UObject* Claimant) const
{
	return HasControl(Claimant) ? ControlledComponent : nullptr;
}

void UPhysicsControllerComponent::SetDamping(const UObject* Claimant, float LinearDamping)
{
	if (UPrimitiveComponent* Primitive = ControlledBy(Claimant))
	{
		Primitive->SetLinearDamping(LinearDamping);
	}
}

void UPhysicsControllerComponent::SetMass(const UObject* Claimant, float Mass)
{
	if (UPrimitiveComponent* Primitive = ControlledBy(Claimant))
	{
		Primitive->SetMassOverrideInKg(NAME_None, Mass);
	}
}

void UPhysicsControllerComponent::SetEnableGravity(const UObject* Claimant, bool bEnable)
{
	if (UPrimitiveComponent* Primitive = ControlledBy(Claimant))
	{
		Primitive->SetEnableGravity(bEnable);
	}
}

void UPhysicsControllerComponent::SetVelocity(const UObject* Claimant, const FVector& Velocity)
{
	if (UPrimitiveComponent* Primitive = ControlledBy(Claimant))
	{
		Primitive->SetPhysicsLinearVelocity(Velocity);
	}
}

void UPhysicsControllerComponent::AddImpulse(const UObject* Claimant, const FVector& Impulse)
{
	if (UPrimitiveComponent* Primitive = ControlledBy(Claimant))
	{
		// The last argument makes this a change of velocity, so mass plays no part: 300 along X
		// adds 300 cm/s to a light or a heavy body.
		Primitive->AddImpulse(Impulse, NAME_None, true);
	}
}

void UPhysicsControllerComponent::RestoreDamping(const UObject* Claimant)
{
	SetDamping(Claimant, DefaultDamping);
}

void UPhysicsControllerComponent::RestoreMass(const UObject* Claimant)
{
	SetMass(Claimant, DefaultMass);
}

void UPhysicsControllerComponent::RestoreEnableGravity(const UObject* Claimant)
{
	SetEnableGravity(Claimant, bDefaultGravity);
}
