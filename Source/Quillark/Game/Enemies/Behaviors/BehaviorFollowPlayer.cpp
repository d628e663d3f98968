/*
 * Keeps a navigation move running towards the actor the perception reports. UpdateAwareness caches
 * whether a path exists and IsRunnable reads only that flag, so it has to be refreshed before the
 * behaviour can start. Update applies speed and acceleration on each tick that has a target, then
 * decides whether to issue a move. Exit clears the issued flag, which makes the next run ask for a
 * fresh move.
 */
#include "Game/Enemies/Behaviors/BehaviorFollowPlayer.h"

#include "Game/Enemies/CorvainEnemyPerceptionComponent.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyControllerBase.h"
#include "Game/Enemies/EnemyPathFollowingComponent.h"

namespace
{
bool IsLiveFollowActor(const AActor* Actor)
{
	return IsValid(Actor) && !Actor->IsActorBeingDestroyed();
}
}

AActor* UBehaviorFollowPlayer::GetFollowedTarget() const
{
	const UCorvainEnemyPerceptionComponent* Perception = IsLiveFollowActor(EnemyController) ? EnemyController->GetEnemyPerceptionComponent() : nullptr;
	// The last valid target stands in only for a perception that never loses its target.
	AActor* Target = Perception != nullptr ? Perception->GetTargetActor(false) : nullptr;
	return IsLiveFollowActor(Target) ? Target : nullptr;
}

void UBehaviorFollowPlayer::UpdateAwareness(float DeltaTime)
{
	UCorvainEnemyPerceptionComponent* Perception = IsLiveFollowActor(EnemyController) ? EnemyController->GetEnemyPerceptionComponent() : nullptr;
	bHasPath = Perception != nullptr && Perception->HasPathToTargetActor();
}

bool UBehaviorFollowPlayer::IsRunnable() const
{
	// A non-null target implies a live controller, so the pawn lookup must stay after the target
	// test.
	return GetFollowedTarget() != nullptr && IsLiveFollowActor(EnemyController->GetPawn()) && bHasPath;
}

void UBehaviorFollowPlayer::Update(float DeltaTime)
{
	AActor* Target = GetFollowedTarget();
	if (Target == nullptr)
	{
		return;
	}
	EnemyController->SetMovingSpeed(BehaviorSettings.FollowingSpeed);
	EnemyController->SetAcceleration(BehaviorSettings.FollowingAcceleration);
	bool bGoalStayed = true;
	if (const UEnemyPathFollowingComponent* PathFollowing = EnemyController->GetEnemyPathFollowingComponent();
		PathFollowing != nullptr && PathFollowing->IsFollowingPath())
	{
		// The limit is squared, so 250 means about 15.8 units. With no path being followed the
		// flag stays true and the timer alone decides.
		bGoalStayed = FVector::DistSquared(Target->GetActorLocation(), LastGoalLocation) < SettledGoalDistanceSq;
	}
	if (!bMoveIssued || (RepathTimer < 0.f && bGoalStayed))
	{
		const EPathFollowingRequestResult::Type Result = EnemyController->MoveToActor(Target, -1.f, true, true, true, nullptr, true);
		RepathTimer = RepathInterval;
		LastGoalLocation = Target->GetActorLocation();
		// Any result but success, including already being at the goal, leaves this false, so the
		// next Update asks again without waiting for the timer.
		bMoveIssued = Result == EPathFollowingRequestResult::RequestSuccessful;
	}
	RepathTimer -= DeltaTime;
}

void UBehaviorFollowPlayer::Exit()
{
	// The move goes on: whatever runs next decides whether the enemy stops.
	bMoveIssued = false;
}
