#include "EnemyBenchmarkTypes.h"

#include "Game/Enemies/Behaviors/StandardEnemyMovementBehaviour.h"

ALocomotionBenchmarkController::ALocomotionBenchmarkController()
{
	Walk = CreateDefaultSubobject<UStandardEnemyMovementBehaviour>(TEXT("Walk"));
	Walk->bUsingRootMotion = false;
	Walk->bShouldCheckForGroundOnMovement = true;
}

UBaseEnemyMovementBehaviour* ALocomotionBenchmarkController::SelectMovementBehaviour_Implementation(const FCorvainPathNode& Current, const FCorvainPathNode& Next)
{
	return Walk;
}
