/*
 * Sends the enemy to a point chosen by an environment query. Enter launches the query and returns;
 * the result arrives later in OnQueryFinished, which stores the destination and sets the state to
 * Moving, and until then Update does nothing. Walkers get one path request there, while flyers are
 * steered again by each Update until they arrive. Once Done, IsRunnable stays false until Exit
 * resets the state.
 */
#include "Game/Enemies/Behaviors/BehaviorMoveToQueryResult.h"

#include "EnvironmentQuery/EnvQuery.h"
#include "EnvironmentQuery/EnvQueryManager.h"
#include "EnvironmentQuery/EnvQueryTypes.h"
#include "Game/Characters/CorvainFlyingMovementComponent.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyControllerBase.h"
#include "Game/Enemies/EnemyPathFollowingComponent.h"

bool UBehaviorMoveToQueryResult::IsRunnable() const
{
	const AEnemyControllerBase* Controller = GetEnemyController();
	const UEnemyPathFollowingComponent* PathFollowing = Controller != nullptr ? Controller->GetEnemyPathFollowingComponent() : nullptr;
	return IsValid(BehaviorSettings.EnvQuery) && !(PathFollowing != nullptr && PathFollowing->IsTraversingNavLink()) && MoveState != EMoveToQueryState::Done;
}

void UBehaviorMoveToQueryResult::Enter()
{
	AEnemyBase* Enemy = TryGetEnemy();
	const UCharacterMovementComponent* Movement = Enemy != nullptr ? Enemy->GetCharacterMovement() : nullptr;
	// Sampled on entry and used by both the query callback and Update, so a later change of
	// movement mode goes unnoticed during the run.
	bFlying = Movement != nullptr && Movement->MovementMode == MOVE_Flying;
	if (Enemy == nullptr || !IsValid(BehaviorSettings.EnvQuery))
	{
		return;
	}
	FEnvQueryRequest(BehaviorSettings.EnvQuery, Enemy).Execute(EEnvQueryRunMode::SingleResult, this, &UBehaviorMoveToQueryResult::OnQueryFinished);
}

bool UBehaviorMoveToQueryResult::IsFarFromDestination() const
{
	const AEnemyBase* Enemy = TryGetEnemy();
	// Measured in three dimensions. Without an enemy the answer is false, the same as having
	// arrived.
	return Enemy != nullptr && FVector::DistSquared(Enemy->GetActorLocation(), Destination) >= FMath::Square(ArrivalDistance);
}

void UBehaviorMoveToQueryResult::OnQueryFinished(TSharedPtr<FEnvQueryResult> Result)
{
	AEnemyBase* Enemy = TryGetEnemy();
	AEnemyControllerBase* Controller = GetEnemyController();
	if (Enemy == nullptr || Controller == nullptr || !Result.IsValid() || !Result->IsSuccessful() || Result->Items.Num() == 0)
	{
		// The query can finish after the behaviour stopped running; the run state is then left
		// alone.
		if (bIsRunning)
		{
			RunState = EBehaviorRunState::Finished;
		}
		return;
	}
	Destination = Result->GetItemAsLocation(0);
	if (!IsFarFromDestination())
	{
		// Already close enough: no move or sound starts, and Done makes IsRunnable false.
		MoveState = EMoveToQueryState::Done;
		return;
	}
	if (!bFlying)
	{
		Controller->SetMovingSpeed(BehaviorSettings.MovementSpeed);
		Controller->MoveToLocation(Destination, -1.f, true, true, false, true, nullptr, true);
	}
	MoveState = EMoveToQueryState::Moving;
	PostSoundOnEnemy(BehaviorSettings.StartSound);
}

void UBehaviorMoveToQueryResult::Update(float DeltaTime)
{
	AEnemyBase* Enemy = TryGetEnemy();
	AEnemyControllerBase* Controller = GetEnemyController();
	if (Enemy == nullptr || Controller == nullptr || MoveState != EMoveToQueryState::Moving)
	{
		return;
	}
	const UEnemyPathFollowingComponent* PathFollowing = Controller->GetEnemyPathFollowingComponent();
	if (IsFarFromDestination())
	{
		if (bFlying)
		{
			if (UCorvainFlyingMovementComponent* Flying = Enemy->GetFlyingMovementComponent())
			{
				Flying->RequestMoveTowardsLocation(Destination, true);
			}
			return;
		}
		// A walker still far away but no longer following a path goes on to the finish below, so a
		// failed move does not keep the behaviour waiting for an arrival.
		if (PathFollowing != nullptr && PathFollowing->IsFollowingPath())
		{
			return;
		}
	}
	// Arrived, or no path left: a walking enemy still lets its stop run out.
	if (!bFlying && PathFollowing != nullptr && PathFollowing->IsMoving())
	{
		return;
	}
	MoveState = EMoveToQueryState::Done;
	if (bIsRunning)
	{
		RunState = EBehaviorRunState::Finished;
	}
}

void UBehaviorMoveToQueryResult::Exit()
{
	// Lets the behaviour run again; a path move already requested is not stopped here.
	MoveState = EMoveToQueryState::Idle;
}
