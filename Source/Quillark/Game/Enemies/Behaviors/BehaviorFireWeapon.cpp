#include "Game/Enemies/Behaviors/BehaviorFireWeapon.h"

#include "Game/Characters/CorvainCharacter.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyControllerBase.h"
#include "Game/Weapons/GunBase.h"
#include "Game/Weapons/WeaponManagerComponent.h"

UWeaponManagerComponent* UBehaviorFireWeapon::TryGetWeaponManager() const
{
	return IsValid(EnemyCharacter) && EnemyCharacter->HasAuthority() ? EnemyCharacter->GetWeaponManagerComponent() : nullptr;
}

AGunBase* UBehaviorFireWeapon::GetFiredWeapon() const
{
	const UWeaponManagerComponent* Weapons = TryGetWeaponManager();
	if (!Weapons)
	{
		return nullptr;
	}
	return WeaponName.IsNone() ? Weapons->GetWeapon(BehaviorSettings.WeaponIndex) : Weapons->GetWeaponByName(WeaponName);
}

bool UBehaviorFireWeapon::CanFire() const
{
	if (!IsValid(EnemyController) || !IsValid(GetFiredWeapon()))
	{
		return false;
	}
	const ACorvainCharacter* Target = EnemyController->GetTargetCharacter(false);
	return IsValid(Target) && EnemyController->HasDirectSightToTarget()
		&& FVector::Dist(Target->GetActorLocation(), EnemyCharacter->GetActorLocation()) <= MaxRange;
}

bool UBehaviorFireWeapon::IsRunnable() const
{
	return CanFire();
}

void UBehaviorFireWeapon::Enter()
{
	Super::Enter();
	if (AGunBase* Gun = GetFiredWeapon())
	{
		TryGetWeaponManager()->RequestWeaponStartFiring(TryGetWeaponManager()->GetIndexFromWeapon(Gun));
	}
}

void UBehaviorFireWeapon::Update(float DeltaTime)
{
	// Out of sight or range: done; the controller stops the behaviour, which stops the gun.
	if (!CanFire())
	{
		RunState = EBehaviorRunState::Finished;
	}
}

void UBehaviorFireWeapon::Exit()
{
	if (UWeaponManagerComponent* Weapons = TryGetWeaponManager())
	{
		Weapons->RequestWeaponStopFiring(Weapons->GetIndexFromWeapon(GetFiredWeapon()));
	}
	Super::Exit();
}
