/*
 * Switches the enemy's character mesh to physics and pushes it away from the impact point of the
 * killing hit. A usable mesh is required both when the behaviour is chosen and again when it is
 * entered.
 */
#include "Game/Enemies/RagdollEnemyDeathBehavior.h"

#include "Components/SkeletalMeshComponent.h"
#include "Game/Enemies/EnemyBase.h"

namespace
{
// Squared lengths below this have no direction.
constexpr float MinDirectionSizeSquared = 1e-8f;
}

URagdollEnemyDeathBehavior::URagdollEnemyDeathBehavior()
{
	PostDeathLifeSpan = 5.f;
}

URagdollEnemyDeathBehavior::URagdollEnemyDeathBehavior(const FObjectInitializer& ObjectInitializer)
	: UEnemyDeathBehaviorBase(ObjectInitializer)
{
	PostDeathLifeSpan = 5.f;
}

bool URagdollEnemyDeathBehavior::HasCharacterMesh(const AEnemyBase* Enemy)
{
	const USkeletalMeshComponent* CharacterMesh = Enemy != nullptr ? Enemy->GetMesh() : nullptr;
	return IsValid(CharacterMesh) && !CharacterMesh->IsBeingDestroyed();
}

FVector URagdollEnemyDeathBehavior::SafeDirection(const FVector& Vector)
{
	return Vector.GetSafeNormal(MinDirectionSizeSquared);
}

bool URagdollEnemyDeathBehavior::CanRunBehavior_Implementation(const FCorvainDamageEvent& DamageEvent, AEnemyBase* Enemy) const
{
	return Super::CanRunBehavior_Implementation(DamageEvent, Enemy) && HasCharacterMesh(Enemy);
}

void URagdollEnemyDeathBehavior::EnterBehavior_Implementation()
{
	// Done before the mesh check, so an enemy without a usable mesh still has its destruction set
	// up.
	if (bSetupDestructionOnEnter)
	{
		SetupDestruction();
	}
	if (!IsEnemyValid() || !HasCharacterMesh(EnemyCharacter))
	{
		return;
	}
	USkeletalMeshComponent* CharacterMesh = EnemyCharacter->GetMesh();
	CharacterMesh->SetSimulatePhysics(true);
	// Clears earlier motion so that the push alone sets the starting velocity.
	CharacterMesh->SetAllPhysicsLinearVelocity(FVector::ZeroVector);
	const FVector Direction = SafeDirection(EnemyCharacter->GetActorLocation() - DeathDamageEvent.ImpactPoint);
	// The last argument makes this a velocity change, independent of mass. An impact point at the
	// actor's location gives a zero direction and no push.
	CharacterMesh->AddImpulse(Direction * RagdollForceMultiplier, NAME_None, true);
}
