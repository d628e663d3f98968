#pragma once

// The weapons' chief header: the weapon class chain, its parts' base, upgrades, spawn arguments
// and the weapons' fixed names.
#include "Game/Weapons/GunBase.h"
#include "Game/Weapons/GunComponent.h"
#include "Game/Weapons/GunSlotUpgrade.h"
#include "Game/Weapons/GunUpgrades.h"
#include "Game/Weapons/PlayerGun.h"
#include "Game/Weapons/PlayerWeapon.h"
#include "Game/Weapons/SpawnArg.h"
#include "Game/Weapons/WeaponNames.h"
#include "Game/Weapons/WeaponTypes.h"
