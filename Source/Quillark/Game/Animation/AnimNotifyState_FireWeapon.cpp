/*
 * Turns the window's begin and end into start and stop requests to the enemy's weapon manager.
 * Each end finds the manager and resolves WeaponName to an index afresh, so no index or pointer is
 * carried across the window.
 */
#include "Game/Animation/AnimNotifyState_FireWeapon.h"

#include "Components/SkeletalMeshComponent.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Weapons/WeaponManagerComponent.h"

UWeaponManagerComponent* UAnimNotifyState_FireWeapon::FindWeapons(const USkeletalMeshComponent* MeshComp)
{
	const AEnemyBase* Enemy = MeshComp != nullptr ? Cast<AEnemyBase>(MeshComp->GetOwner()) : nullptr;
	// An enemy being destroyed gets no request, so a window closing during its destruction sends
	// no stop.
	if (!IsValid(Enemy) || Enemy->IsActorBeingDestroyed())
	{
		return nullptr;
	}
	return Enemy->GetWeaponManagerComponent();
}

void UAnimNotifyState_FireWeapon::NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration)
{
	if (UWeaponManagerComponent* Weapons = FindWeapons(MeshComp))
	{
		Weapons->RequestWeaponStartFiring(Weapons->GetIndexFromWeaponName(WeaponName));
	}
}

void UAnimNotifyState_FireWeapon::NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation)
{
	if (UWeaponManagerComponent* Weapons = FindWeapons(MeshComp))
	{
		Weapons->RequestWeaponStopFiring(Weapons->GetIndexFromWeaponName(WeaponName));
	}
}
