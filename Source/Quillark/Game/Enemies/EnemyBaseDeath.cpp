#include "Game/Enemies/EnemyBase.h"

#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "Game/Enemies/EnemyControllerBase.h"
#include "Game/Enemies/EnemyManager.h"
#include "UI/Map/MinimapObject.h"

void AEnemyBase::OnDeath_Implementation(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent)
{
	UWorld* World = GetWorld();
	if (World != nullptr)
	{
		if (AController* EnemyController = GetController(); IsValid(EnemyController) && bUnpossessOnDeath)
		{
			EnemyController->UnPossess();
		}
		// The body no longer blocks shots or players while it lingers.
		if (UCapsuleComponent* Capsule = GetCapsuleComponent())
		{
			Capsule->SetCollisionEnabled(ECollisionEnabled::NoCollision);
		}
	}
	if (AEnemyManager* Manager = AEnemyManager::Get(this))
	{
		Manager->OnEnemyDeath.Broadcast(this);
		// The tick manager keeps the enemy until its end of play, as a death behaviour needs it.
		RemoveFromEnemyManager(false);
	}
	if (MinimapObject)
	{
		MinimapObject->ObjectType = EMinimapObjectType::None;
	}
	if (World == nullptr)
	{
		return;
	}
	if (USkeletalMeshComponent* CharacterMesh = GetMesh())
	{
		CharacterMesh->SetSimulatePhysics(true);
	}
	SetLifeSpan(DeathLifeSpan);
}

void AEnemyBase::ClearCurrentTargetAfterDeath()
{
	SetCurrentTarget(nullptr);
}
