/*
 * Applies the hiding effects on entry and reverses them on exit, both through SetHidden, which
 * reads the same settings each time. Update only marks the run as Finished when the enemy leaves
 * the inactive state; making it vulnerable and visible again is left to Exit.
 */
#include "Game/Enemies/Behaviors/BehaviorInactiveHide.h"

#include "Components/SkeletalMeshComponent.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/LockOnTargetComponent.h"
#include "Game/Enemies/Behaviors/EnemyAggressionComponent.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyControllerBase.h"

// Earlier values are not remembered: with the options on, false turns god mode off and lock-on and
// visibility on, whatever they were before Enter.
void UBehaviorInactiveHide::SetHidden(bool bHidden) const
{
	AEnemyBase* Enemy = TryGetEnemy();
	if (Enemy == nullptr)
	{
		return;
	}
	if (BehaviorSettings.bIsInvulnDuringHiding)
	{
		Enemy->GetHealthComponent()->ChangeGodMode(bHidden);
		if (ULockOnTargetComponent* LockOn = Enemy->GetLockOnTargetComponent())
		{
			LockOn->SetLockOnAllowed(!bHidden, true, true);
		}
	}
	if (BehaviorSettings.bIsInvisibleDuringHiding && Enemy->GetMesh() != nullptr)
	{
		// The body only: what hangs from it keeps its own visibility.
		Enemy->GetMesh()->SetVisibility(!bHidden, false);
	}
}

void UBehaviorInactiveHide::Enter()
{
	SetHidden(true);
}

void UBehaviorInactiveHide::Exit()
{
	SetHidden(false);
}

void UBehaviorInactiveHide::Update(float DeltaTime)
{
	const AEnemyControllerBase* Controller = GetEnemyController();
	const UEnemyAggressionComponent* Aggression = Controller != nullptr ? Controller->GetEnemyAggressionComponent() : nullptr;
	// Without a controller or aggression component the state cannot be read, and the hiding goes
	// on.
	if (BehaviorSettings.bAutoExitIfNotHiding && bIsRunning && Aggression != nullptr && Aggression->GetAggressionState() != EAggressionState::EAS_Inactive)
	{
		RunState = EBehaviorRunState::Finished;
	}
}
