/*
 * Keeps GroundHeight fresh as the reference for flying heights. UpdateAwareness counts a timer
 * down and, once it is below zero, traces for the floor and then lets the height of a target in
 * combat overwrite the result.
 */
#include "Game/Enemies/Behaviors/BehaviorFlyingBase.h"

#include "Engine/World.h"
#include "Game/Enemies/Behaviors/EnemyAggressionComponent.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyControllerBase.h"

void UBehaviorFlyingBase::UpdateAwareness(float DeltaTime)
{
	const AEnemyBase* Enemy = TryGetEnemy();
	if (Enemy == nullptr)
	{
		return;
	}
	if (AwarenessTimer >= 0.f)
	{
		AwarenessTimer -= DeltaTime;
		return;
	}
	// The return value can be ignored because TryGetHeightAtPos writes its output only on a hit:
	// over a drop deeper than the trace, GroundHeight keeps its last value.
	TryGetHeightAtPos(Enemy->GetActorLocation(), GroundHeight);
	const AEnemyControllerBase* Controller = GetEnemyController();
	const UEnemyAggressionComponent* Aggression = Controller != nullptr ? Controller->GetEnemyAggressionComponent() : nullptr;
	const AActor* Target = GetPerceivedTarget();
	if (Target != nullptr && IsValid(Aggression) && Aggression->GetAggressionState() == EAggressionState::EAS_InCombat)
	{
		GroundHeight = GetPerceivedTargetLocation().Z;
	}
	AwarenessTimer = AwarenessInterval;
}

bool UBehaviorFlyingBase::TryGetHeightAtPos(const FVector& Pos, float& OutHeight) const
{
	const UWorld* World = GetWorld();
	if (World == nullptr)
	{
		return false;
	}
	FHitResult Hit;
	const FCollisionQueryParams Params(TEXT("FlyingGroundHeight"), false, TryGetEnemy());
	if (!World->LineTraceSingleByChannel(Hit, Pos, Pos - FVector(0.f, 0.f, HeightTraceDepth), ECC_Visibility, Params))
	{
		return false;
	}
	OutHeight = Hit.Location.Z;
	return true;
}
