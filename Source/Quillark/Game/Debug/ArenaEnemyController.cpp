#include "Game/Debug/ArenaEnemyController.h"

#include "Components/SceneComponent.h"
#include "Game/Enemies/Behaviors/EnemyBehaviorBase.h"
#include "Game/Enemies/EnemyPathFollowingComponent.h"

AArenaEnemyController::AArenaEnemyController()
{
	CreateDefaultRoot();
}

AArenaEnemyController::AArenaEnemyController(const FObjectInitializer& ObjectInitializer)
	: AEnemyControllerBase(ObjectInitializer)
{
	CreateDefaultRoot();
}

void AArenaEnemyController::CreateDefaultRoot()
{
	SetRootComponent(CreateDefaultSubobject<USceneComponent>(TEXT("DefaultSceneRoot")));
	// The arena's enemies have no walking behaviours of their own: the engine's path following
	// walks their segments.
	if (UEnemyPathFollowingComponent* PathFollowing = GetEnemyPathFollowingComponent())
	{
		PathFollowing->bUseUnrealPathFollowingComponent = true;
	}
}

void AArenaEnemyController::ConfigureActiveBehaviors_Implementation()
{
	for (const FArenaBehaviorRequest& Request : ActiveBehaviors)
	{
		EBehaviorRunAttemptResult Result = EBehaviorRunAttemptResult::Success;
		UseBehaviour(GetBehaviorByName(Request.BehaviorName), Result, Request.AttackTicketType);
	}
}
