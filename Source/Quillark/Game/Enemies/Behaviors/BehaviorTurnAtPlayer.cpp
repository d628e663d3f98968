/*
 * Asks the rotation component, on each update that has a valid target, to face the enemy's pawn
 * towards what perception reports as its target. Without a target or a rotation component the
 * update does nothing.
 */
#include "Game/Enemies/Behaviors/BehaviorTurnAtPlayer.h"

#include "Game/Enemies/Behaviors/EnemyRotationComponent.h"
#include "Game/Enemies/CorvainEnemyPerceptionComponent.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyControllerBase.h"

void UBehaviorTurnAtPlayer::Update(float DeltaTime)
{
	AEnemyControllerBase* Controller = GetEnemyController();
	const APawn* Pawn = IsValid(Controller) ? Controller->GetPawn() : nullptr;
	const UCorvainEnemyPerceptionComponent* Perception = IsValid(Pawn) ? Controller->GetEnemyPerceptionComponent() : nullptr;
	// The last valid target stands in only for a perception that never loses its target.
	const AActor* Target = IsValid(Perception) ? Perception->GetTargetActor(false) : nullptr;
	UEnemyRotationComponent* Rotation = Controller != nullptr ? Controller->GetEnemyRotationComponent() : nullptr;
	if (!IsValid(Target) || !IsValid(Rotation))
	{
		return;
	}
	// Target can be valid only if Pawn and Controller were, so neither needs another test here.
	const FVector Direction = (Target->GetActorLocation() - Pawn->GetActorLocation()).GetSafeNormal();
	// At the target's exact position there is no direction to it; the pawn's present facing stands
	// in.
	const FVector Facing = Direction.IsZero() ? Pawn->GetActorForwardVector() : Direction;
	if (BehaviorSettings.bOverrideTurningSpeed)
	{
		Rotation->OverrideRotationSpeed(BehaviorSettings.TurningSpeed, 0.f);
	}
	Rotation->AddRotationRequest(FEnemyRotationRequest(BehaviorSettings.RotationSource, Facing.Rotation(), RequestDuration), true);
}
