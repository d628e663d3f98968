#include "Game/Enemies/Behaviors/BehaviorAimAtPlayer.h"

#include "Game/Characters/CorvainCharacter.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyControllerBase.h"
#include "Game/Weapons/GunBase.h"
#include "Game/Weapons/WeaponManagerComponent.h"

bool UBehaviorAimAtPlayer::IsRunnable() const
{
	return IsValid(EnemyController) && IsValid(EnemyController->GetTargetCharacter());
}

void UBehaviorAimAtPlayer::Update(float DeltaTime)
{
	const ACorvainCharacter* Target = IsValid(EnemyController) ? EnemyController->GetTargetCharacter() : nullptr;
	if (!IsValid(EnemyCharacter) || !IsValid(Target))
	{
		return;
	}
	const UWeaponManagerComponent* Weapons = EnemyCharacter->GetWeaponManagerComponent();
	const AGunBase* Gun = Weapons ? Weapons->GetWeapon(WeaponIndex) : nullptr;
	const FVector Origin = IsValid(Gun) ? Gun->GetBulletOutLocation() : EnemyCharacter->GetActorLocation();
	const FVector Aim = EnemyCharacter->GetAimDirRot().Vector();
	const FVector Towards = (Target->GetActorLocation() - Origin).GetSafeNormal(1e-8f);
	// The aim drifts towards the target; it is not an interpolation of angles.
	const FVector Sum = Aim + Towards * (DeltaTime * TurningSpeed);
	const FVector NewAim = Sum.SizeSquared() < 1e-8f ? Aim : Sum.GetSafeNormal();
	EnemyCharacter->SetAimDirRot(NewAim.Rotation());
}
