#include "Game/Player/PlayerCharacter.h"

#include "Game/Weapons/MeleeWeaponBase.h"
#include "Game/Weapons/PlayerGun.h"

APlayerWeapon* APlayerCharacter::GetCurrentWeapon(EWeaponCategory InCategory) const
{
	switch (InCategory)
	{
	case EWeaponCategory::MainWeapon:
		return CurrentGun;
	case EWeaponCategory::MeleeWeapon:
		return CurrentMeleeWeapon;
	case EWeaponCategory::SuperWeapon:
		return CurrentSuperWeapon;
	}
	return nullptr;
}

bool APlayerCharacter::IsMeleeActive() const
{
	return IsValid(CurrentMeleeWeapon) && CurrentMeleeWeapon->IsInMelee();
}
