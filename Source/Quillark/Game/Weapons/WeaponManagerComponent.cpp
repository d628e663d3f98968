#include "Game/Weapons/WeaponManagerComponent.h"

#include "Game/Weapons/GunBase.h"
#include "GameFramework/Actor.h"

int32 UWeaponManagerComponent::AddReadyWeapon(const FEnemyWeaponInfo& WeaponInfo, AGunBase* InstancedWeapon)
{
	const AActor* Owner = GetOwner();
	if (Owner == nullptr || !Owner->HasAuthority() || !IsValid(InstancedWeapon))
	{
		return -1;
	}
	FEnemyWeaponInfo& Entry = Weapons.Add_GetRef(WeaponInfo);
	Entry.Weapon = InstancedWeapon;
	return Weapons.Num() - 1;
}

AGunBase* UWeaponManagerComponent::GetWeapon(int32 Index) const
{
	return Weapons.IsValidIndex(Index) ? Weapons[Index].Weapon.Get() : nullptr;
}

AGunBase* UWeaponManagerComponent::GetCurrentlyFiringWeapon() const
{
	for (const FEnemyWeaponInfo& Entry : Weapons)
	{
		AGunBase* Gun = Entry.Weapon.Get();
		if (IsValid(Gun) && Gun->IsCurrentlyFiring())
		{
			return Gun;
		}
	}
	return nullptr;
}
