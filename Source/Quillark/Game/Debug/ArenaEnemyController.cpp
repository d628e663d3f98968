#include "Game/Debug/ArenaEnemyController.h"

#include "Components/SceneComponent.h"
#include "Game/Enemies/Behaviors/EnemyBehaviorBase.h"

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
}

void AArenaEnemyController::ConfigureActiveBehaviors_Implementation()
{
	for (const FArenaBehaviorRequest& Request : ActiveBehaviors)
	{
		EBehaviorRunAttemptResult Result = EBehaviorRunAttemptResult::Success;
		UseBehaviour(GetBehaviorByName(Request.BehaviorName), Result, Request.AttackTicketType);
	}
}
