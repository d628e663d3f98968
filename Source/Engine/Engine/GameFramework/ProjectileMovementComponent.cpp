#include "GameFramework/ProjectileMovementComponent.h"

#include "Components/SceneComponent.h"
#include "Engine/HitResult.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"

UProjectileMovementComponent::UProjectileMovementComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.bStartWithTickEnabled = true;
}

FVector UProjectileMovementComponent::ComputeBounceVelocity(const FVector& InVelocity, const FHitResult& Hit) const
{
	const FVector Normal = Hit.ImpactNormal.GetSafeNormal();
	const FVector Along = Normal * FVector::DotProduct(InVelocity, Normal);
	const FVector Tangent = InVelocity - Along;
	return Tangent * FMath::Clamp(1.f - Friction, 0.f, 1.f) - Along * Bounciness;
}

void UProjectileMovementComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	UWorld* World = GetWorld();
	if (UpdatedComponent == nullptr || World == nullptr || DeltaTime <= 0.f)
	{
		return;
	}
	AActor* ActorOwner = UpdatedComponent->GetOwner();
	// Only the authority decides that a projectile fell out of the world, as for a character: a
	// client's copy of a replicated one cannot destroy it and goes when the host's does, while a
	// projectile of the client's own is its own authority.
	if (ActorOwner != nullptr && ActorOwner->HasAuthority() && !ActorOwner->CheckStillInWorld())
	{
		return;
	}
	Velocity.Z += World->GetGravityZ() * ProjectileGravityScale * DeltaTime;
	float TimeLeft = DeltaTime;
	for (int32 Step = 0; Step < MaxBounceSteps && TimeLeft > 0.f && !Velocity.IsNearlyZero(); ++Step)
	{
		FHitResult Hit;
		SafeMoveUpdatedComponent(Velocity * TimeLeft, UpdatedComponent->GetComponentQuat(), true, Hit);
		if (!Hit.bBlockingHit || !IsValid(UpdatedComponent))
		{
			return;
		}
		TimeLeft *= 1.f - Hit.Time;
		if (!bShouldBounce)
		{
			Velocity = FVector::ZeroVector;
			return;
		}
		Velocity = ComputeBounceVelocity(Velocity, Hit);
		if (Velocity.Size() < BounceVelocityStopSimulatingThreshold)
		{
			Velocity = FVector::ZeroVector;
		}
	}
}
