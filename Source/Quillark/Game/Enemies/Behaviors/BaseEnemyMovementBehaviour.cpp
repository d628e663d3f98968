#include "Game/Enemies/Behaviors/BaseEnemyMovementBehaviour.h"

UBaseEnemyMovementBehaviour::UBaseEnemyMovementBehaviour()
{
	PrimaryComponentTick.bCanEverTick = false;
}

void UBaseEnemyMovementBehaviour::CacheOwningActors(UEnemyPathFollowingComponent* PathFollowing, AEnemyBase* Enemy, AEnemyControllerBase* Controller)
{
	PathFollowingComponent = PathFollowing;
	EnemyCharacter = Enemy;
	EnemyController = Controller;
}

void UBaseEnemyMovementBehaviour::Enter(const FCorvainPathNode& Current, const FCorvainPathNode& Next)
{
	SegmentStart = Current;
	SegmentEnd = Next;
	bIsRunning = true;
	HandleEnter();
}

void UBaseEnemyMovementBehaviour::Exit()
{
	bIsRunning = false;
	HandleExit();
}
