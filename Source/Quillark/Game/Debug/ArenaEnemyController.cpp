#include "Game/Debug/ArenaEnemyController.h"

#include "Components/SceneComponent.h"
#include "Game/Enemies/Behaviors/EnemyBehaviorBase.h"
#include "Game/Enemies/DataAsset_EnemyBase.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyManager.h"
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
	PrepareActiveBehaviors();
	for (const FArenaBehaviorRequest& Request : ActiveBehaviors)
	{
		UseRequestedBehavior(Request);
	}
}

void AArenaEnemyController::PrepareActiveBehaviors()
{
	if (bActiveBehaviorsPrepared)
	{
		return;
	}
	bActiveBehaviorsPrepared = true;
	const AEnemyBase* Enemy = GetEnemy();
	const UDataAsset_EnemyBase* EnemyData = Enemy ? Enemy->GetSettingsDataAsset() : nullptr;
	for (const FArenaBehaviorRequest& Request : ActiveBehaviors)
	{
		UEnemyBehaviorBase* Behavior = GetBehaviorByName(Request.BehaviorName);
		if (!IsValid(Behavior))
		{
			continue;
		}
		if (EnemyData)
		{
			EnemyData->ApplySettingsToBehavior(Behavior, Request.SettingsDataAsset);
		}
		if (Request.AttackTicketType != EAttackTicketType::None)
		{
			Behavior->OnBehaviorExited.AddUniqueDynamic(this, &AArenaEnemyController::OnTicketedBehaviorExited);
		}
	}
}

void AArenaEnemyController::UseRequestedBehavior(const FArenaBehaviorRequest& Request)
{
	EBehaviorRunAttemptResult Result = EBehaviorRunAttemptResult::Success;
	const bool bUsed = UseBehaviour(GetBehaviorByName(Request.BehaviorName), Result, Request.AttackTicketType);
	AEnemyBase* Enemy = GetEnemy();
	AEnemyManager* Manager = bUsed && Request.AttackTicketType != EAttackTicketType::None && Enemy ? AEnemyManager::Get(Enemy) : nullptr;
	// The attack starts: a granted candidate becomes the held ticket.
	if (Manager && !Manager->HasAttackTicket(Enemy, Request.AttackTicketType, true))
	{
		Manager->MarkAttackTicketAsActive(Enemy, Request.AttackTicketType);
	}
}

void AArenaEnemyController::OnTicketedBehaviorExited(UEnemyBehaviorBase* Behavior)
{
	AEnemyBase* Enemy = GetEnemy();
	AEnemyManager* Manager = Enemy ? AEnemyManager::Get(Enemy) : nullptr;
	if (!Manager || !IsValid(Behavior))
	{
		return;
	}
	for (const FArenaBehaviorRequest& Request : ActiveBehaviors)
	{
		if (Request.AttackTicketType != EAttackTicketType::None && GetBehaviorByName(Request.BehaviorName) == Behavior)
		{
			Manager->ReleaseAttackTicket(Enemy, Request.AttackTicketType);
			// Without its ticket the enemy holds back where it is.
			StopMovement();
		}
	}
}
