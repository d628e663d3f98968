/*
 * Defines the shared weapon names; the header must come first, since its extern declarations give
 * these namespace-scope constants external linkage.
 */
#include "Game/Weapons/WeaponNames.h"

namespace WeaponNames
{
	const FName BarrelSounds(TEXT("BarrelSounds"));
	const FName MechanicalSounds(TEXT("MechanicalSounds"));
	const FName Muzzle(TEXT("Muzzle"));
	const FName SwordSocket(TEXT("SwordSocket"));
	const FName Persistent(TEXT("Persistent"));
	const FName PlayerWeaponVisibility(TEXT("PlayerWeaponVisibility"));
	const FName NotSelectedGun(TEXT("NotSelectedGun"));
}
