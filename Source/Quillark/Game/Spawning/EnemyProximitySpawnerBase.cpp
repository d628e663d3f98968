/*
 * Keeps a spawner registered with the enemy manager between BeginPlay and EndPlay, and passes a
 * forced aggro on to the enemy's own perception component. Registration and removal both go
 * through LiveManager, so neither reaches a manager that is being destroyed.
 */
#include "Game/Spawning/EnemyProximitySpawnerBase.h"

#include "Game/Components/RoomTrackerComponent.h"
#include "Game/Enemies/CorvainEnemyPerceptionComponent.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyControllerBase.h"
#include "Game/Enemies/EnemyManager.h"
#include "Game/Spawning/RoomOverseer.h"

namespace
{
AEnemyManager* LiveManager(const UObject* WorldContextObject)
{
	AEnemyManager* Manager = AEnemyManager::Get(WorldContextObject);
	return IsValid(Manager) && !Manager->IsActorBeingDestroyed() ? Manager : nullptr;
}
}

AEnemyProximitySpawnerBase::AEnemyProximitySpawnerBase()
{
	// No native Tick is overridden here; the flag lets subclasses tick.
	PrimaryActorTick.bCanEverTick = true;
	RoomTrackerComponent = CreateDefaultSubobject<URoomTrackerComponent>(TEXT("RoomTrackerComponent"));
}

void AEnemyProximitySpawnerBase::BeginPlay()
{
	Super::BeginPlay();
	if (AEnemyManager* Manager = LiveManager(this))
	{
		Manager->RegisterProximitySpawner(this);
	}
}

void AEnemyProximitySpawnerBase::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	Super::EndPlay(EndPlayReason);
	// When the world is torn down the manager may go first; LiveManager then gives null and
	// nothing is left to unregister from.
	if (AEnemyManager* Manager = LiveManager(this))
	{
		Manager->UnregisterProximitySpawner(this);
	}
}

void AEnemyProximitySpawnerBase::ForceAggro(AActor* Aggroer, AActor* AggroTarget, float ForceTime)
{
	AEnemyBase* Enemy = Cast<AEnemyBase>(Aggroer);
	// An Aggroer that is null or no enemy leaves Controller null, which the check below turns into
	// a quiet return.
	AEnemyControllerBase* Controller = IsValid(Enemy) ? Enemy->GetEnemyController() : nullptr;
	if (!IsValid(this) || !IsValid(AggroTarget) || !IsValid(Controller))
	{
		return;
	}
	Controller->GetEnemyPerceptionComponent()->ForceAggroForTarget(AggroTarget, ForceTime);
}

int32 AEnemyProximitySpawnerBase::GetRoomIndex() const
{
	return ARoomOverseer::GetActorRoomIndex(this, -1);
}
