/*
 * Moves an enemy out of an overlap with another enemy by a step based on weight tier, push speed
 * and frame time. HandleSoftCollision decides only this component's side of the pair, so the other
 * enemy's movement depends on its own call. A root motion correction on either side changes the
 * result: this enemy then stays put, or takes the whole push for the other.
 */
#include "Game/Components/EnemySoftCollisionComponent.h"

#include "Game/Characters/CorvainCharacter.h"
#include "Game/Components/RootMotionMovementComponent.h"
#include "Game/Enemies/EnemyTweakables.h"

namespace EnemySoftCollisionImpl
{
	bool IsDeltaCorrecting(const USoftCollisionComponent* Component)
	{
		// A missing component, another kind of owner or no root motion component all count as not
		// correcting.
		const ACorvainCharacter* Owner = Component != nullptr ? Cast<ACorvainCharacter>(Component->GetOwner()) : nullptr;
		const URootMotionMovementComponent* RootMotion = IsValid(Owner) ? Owner->GetRootMotionMovementComponent() : nullptr;
		return IsValid(RootMotion) && RootMotion->IsDeltaCorrecting();
	}
}

UEnemySoftCollisionComponent::UEnemySoftCollisionComponent()
{
	// Both constructors must set a category other than None, or HandleSoftCollision would ignore
	// this enemy.
	CollisionCategory = ECharacterCollisionCategory::EnemyLight;
}

UEnemySoftCollisionComponent::UEnemySoftCollisionComponent(const FObjectInitializer& ObjectInitializer)
	: UCharacterSoftCollisionComponent(ObjectInitializer)
{
	CollisionCategory = ECharacterCollisionCategory::EnemyLight;
}

void UEnemySoftCollisionComponent::HandleSoftCollision(const FSoftCollisionInstance& Instance, float DeltaTime)
{
	using namespace EnemySoftCollisionImpl;
	const UEnemySoftCollisionComponent* Other = Cast<UEnemySoftCollisionComponent>(Instance.OverlappingComponent);
	if (Other == nullptr || CollisionCategory == ECharacterCollisionCategory::None || Other->CollisionCategory == ECharacterCollisionCategory::None
		|| Other->CollisionCategory == ECharacterCollisionCategory::Player || IsDeltaCorrecting(this))
	{
		return;
	}
	if (Other->GetWeightTier() < WeightTier)
	{
		return;
	}
	// Equal tiers share the push, unless the other one is held on its course by a correction.
	const float Share = Other->GetWeightTier() != WeightTier || IsDeltaCorrecting(Other) ? 1.f : 0.5f;
	const float Speed = bUseCustomDepenetrationForce ? DepenetrationForce : EnemyTweakables::SoftCollisionsEnemyPushForce.Get();
	// For equal tiers at speed 300 and a frame of 0.02 seconds, the step is 0.5 * 300 * 0.02 = 3
	// units.
	float Step = Share * Speed * DeltaTime;
	// The cap stops the push from overshooting the overlap: a step of 3 with a depth of 2 becomes
	// 2. A negative depth means no cap.
	if (Instance.DepenetrationDist >= 0.f)
	{
		Step = FMath::Min(Step, Instance.DepenetrationDist);
	}
	ApplyCollisionForce(Instance.DepenetrationDir * Step, DeltaTime);
}
