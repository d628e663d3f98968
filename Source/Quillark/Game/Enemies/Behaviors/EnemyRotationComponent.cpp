#include "Game/Enemies/Behaviors/EnemyRotationComponent.h"

#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyControllerBase.h"

void UEnemyRotationComponent::RegisterOwner(AEnemyControllerBase* Controller)
{
	OwningController = Controller;
	OwningEnemy = IsValid(Controller) ? Controller->GetEnemy() : nullptr;
	if (IsValid(OwningEnemy))
	{
		TargetRootRotation = OwningEnemy->GetActorRotation();
		LocomotionTargetRootRotation = TargetRootRotation;
	}
}

void UEnemyRotationComponent::GetCurrentAimRotationTarget(bool& bOutValid, FVector& OutAim) const
{
	bOutValid = false;
	OutAim = FVector::ZeroVector;
}
