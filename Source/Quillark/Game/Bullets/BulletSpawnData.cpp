/*
 * Gives new spawn data a default fluid class instead of none.
 */
#include "Game/Bullets/BulletSpawnData.h"

#include "Game/Bullets/BulletFluidData.h"

FBulletSpawnData::FBulletSpawnData()
{
	FluidData = UBulletFluidData::StaticClass();
}
