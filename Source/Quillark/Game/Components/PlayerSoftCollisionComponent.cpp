/*
 * Turns each contact between the player and another character into a push on both.
 * HandleSoftCollision runs once per contact: the other character gets its share at once, while the
 * player's share only adds up in TargetForce. PostHandleSoftCollision has to follow the last
 * contact of the frame, since it eases CurrentForce towards that sum, applies it and clears the
 * sum.
 */
#include "Game/Components/PlayerSoftCollisionComponent.h"

#include "GameFramework/Actor.h"

UPlayerSoftCollisionComponent::UPlayerSoftCollisionComponent()
{
	InitPlayerSoftCollisionDefaults();
}

UPlayerSoftCollisionComponent::UPlayerSoftCollisionComponent(const FObjectInitializer& ObjectInitializer)
	: UCharacterSoftCollisionComponent(ObjectInitializer)
{
	InitPlayerSoftCollisionDefaults();
}

void UPlayerSoftCollisionComponent::InitPlayerSoftCollisionDefaults()
{
	CollisionCategory = ECharacterCollisionCategory::Player;
}

const FSoftCollisionResponseData& UPlayerSoftCollisionComponent::GetResponseFor(const USoftCollisionComponent* Other) const
{
	// No component, or a category without an entry, falls back to DefaultResponse. The reference
	// points into SoftCollisionSettings, so don't keep it across a settings update.
	const FSoftCollisionResponseData* Found = Other != nullptr ? SoftCollisionSettings.ResponseCategories.Find(Other->CollisionCategory) : nullptr;
	return Found != nullptr ? *Found : SoftCollisionSettings.DefaultResponse;
}

FVector UPlayerSoftCollisionComponent::GetMovementAssistDirection(const FVector& DepenetrationDir) const
{
	const AActor* Owner = GetOwner();
	if (Owner == nullptr)
	{
		return FVector::ZeroVector;
	}
	// Forward, and away from the side the other character is on.
	const FTransform& Transform = Owner->GetActorTransform();
	const FVector Local = Transform.InverseTransformVector(DepenetrationDir);
	// A local push of (-0.6, 0.8, 0) gives (0.8, 0.6, 0). A push straight back has Y 0, so its
	// sign is 0 and there is no assist.
	const FVector Side = FVector::CrossProduct(Local, FVector::UpVector) * FMath::Sign(Local.Y);
	return Transform.TransformVector(Side);
}

void UPlayerSoftCollisionComponent::HandleSoftCollision(const FSoftCollisionInstance& Instance, float DeltaTime)
{
	const FSoftCollisionResponseData& Response = GetResponseFor(Instance.OverlappingComponent);
	const float Dist = Instance.DepenetrationDist;
	// A negative distance skips both this allowance and the cap below, so it takes the full step.
	if (Dist >= 0.f && Dist < Response.AllowedOverlap)
	{
		return;
	}
	float Amount = DeltaTime * Response.DepenetrationForceMagnitude;
	if (Dist >= 0.f)
	{
		// A step of 4.8 at a distance of 3 becomes 3.
		Amount = FMath::Min(Amount, Dist);
	}
	const FVector Dir = Instance.DepenetrationDir;
	const AActor* Owner = GetOwner();
	const FVector Velocity = Owner != nullptr ? Owner->GetVelocity() : FVector::ZeroVector;
	// 1 when the player moves against the push by at least 1 cm/s.
	const float Pressing = FMath::Clamp(-FVector::DotProduct(Dir, Velocity), 0.f, 1.f);
	const float PlayerShare = Response.PercentageAppliedToPlayer;
	// An immovable player takes nothing, but the other character is still pushed below.
	if (!bImmovable)
	{
		TargetForce += Dir * Amount * PlayerShare * SoftCollisionSettings.ReceivedForceMultiplier
			+ GetMovementAssistDirection(Dir) * Pressing * Amount * PlayerShare * Response.MovementAssistPercentage;
	}
	if (Instance.OverlappingComponent != nullptr)
	{
		Instance.OverlappingComponent->ApplyCollisionForce(-Dir * Amount * (1.f - PlayerShare), DeltaTime);
	}
}

void UPlayerSoftCollisionComponent::PostHandleSoftCollision(float DeltaTime)
{
	const float Rate = TargetForce.IsNearlyZero(1e-4f) ? ForceSmoothingOut : ForceSmoothingIn;
	// Clamped: a long frame reaches the target force, never overshoots it (which grew the force
	// frame over frame once rate x time passed 2).
	const float Alpha = FMath::Clamp(Rate * DeltaTime, 0.f, 1.f);
	CurrentForce += (TargetForce - CurrentForce) * Alpha;
	Super::ApplyCollisionForce(CurrentForce, DeltaTime);
	TargetForce = FVector::ZeroVector;
}
