#include "Game/Enemies/EnemyControllerBase.h"

#include "Game/Characters/CorvainCharacter.h"
#include "Game/Enemies/EnemyBase.h"

AEnemyControllerBase::AEnemyControllerBase()
{
	PrimaryActorTick.bCanEverTick = true;
}

void AEnemyControllerBase::OnPossess(APawn* InPawn)
{
	Super::OnPossess(InPawn);
	Enemy = Cast<AEnemyBase>(InPawn);
}

void AEnemyControllerBase::OnUnPossess()
{
	Super::OnUnPossess();
	Enemy = nullptr;
}

ACorvainCharacter* AEnemyControllerBase::GetTargetCharacter(bool bReturnLastValidIfNull) const
{
	if (IsValid(TargetCharacter) && !TargetCharacter->IsActorBeingDestroyed())
	{
		return TargetCharacter;
	}
	if (bReturnLastValidIfNull && IsValid(LastValidTargetCharacter) && !LastValidTargetCharacter->IsActorBeingDestroyed())
	{
		return LastValidTargetCharacter;
	}
	return nullptr;
}

void AEnemyControllerBase::SetTargetCharacter(ACorvainCharacter* Target)
{
	TargetCharacter = Target;
	if (IsValid(Target))
	{
		LastValidTargetCharacter = Target;
	}
}
