/*
 * Finds nearby enemies on demand: both getters run the refresh before they return, so callers need
 * no tick or prior update call. A due refresh has the manager refill the shared list, then scans
 * it once for the nearest enemy.
 */
#include "Game/Enemies/Behaviors/EnemySensingComponent.h"

#include "Engine/World.h"
#include "Game/Characters/CorvainCharacter.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyManager.h"

void UEnemySensingComponent::BeginPlay()
{
	Super::BeginPlay();
	Owner = Cast<ACorvainCharacter>(GetOwner());
	OwnerAsEnemy = Cast<AEnemyBase>(GetOwner());
}

void UEnemySensingComponent::UpdateEnemySensing()
{
	const UWorld* World = GetWorld();
	const AEnemyManager* Manager = AEnemyManager::Get(this);
	if (!IsValid(Owner) || World == nullptr || !IsValid(Manager))
	{
		return;
	}
	// Real time: a paused or slowed world still refreshes on the wall clock's schedule.
	const float Now = static_cast<float>(World->GetRealTimeSeconds());
	// With an interval of 0.25, a refresh at 10.0 turns away a call at 10.2 and lets one at 10.25
	// through.
	if (Now - LastSenseTime < SensingUpdateInterval)
	{
		return;
	}
	LastSenseTime = Now;
	const FVector Centre = Owner->GetActorLocation();
	Manager->GetNearbyEnemiesNew(Centre, SensingRadius, SensedEnemies, OwnerAsEnemy, false);
	ClosestEnemy = nullptr;
	float ClosestDistanceSq = 0.f;
	for (AEnemyBase* Enemy : SensedEnemies)
	{
		const float DistanceSq = FVector::DistSquared(Centre, Enemy->GetActorLocation());
		// The null test admits the first enemy at any distance; ties keep the earlier one.
		if (ClosestEnemy == nullptr || DistanceSq < ClosestDistanceSq)
		{
			ClosestEnemy = Enemy;
			ClosestDistanceSq = DistanceSq;
		}
	}
}

const TArray<AEnemyBase*>& UEnemySensingComponent::GetSensedEnemies()
{
	UpdateEnemySensing();
	return SensedEnemies;
}

AEnemyBase* UEnemySensingComponent::GetClosestEnemy()
{
	UpdateEnemySensing();
	return ClosestEnemy;
}
