#include "Game/Bullets/BulletManager.h"

#include "Components/PointLightComponent.h"

void ABulletManager::ReleaseLight(FBulletInstance& Bullet)
{
	UPointLightComponent* Light = Bullet.Light.Get();
	Bullet.Light.Reset();
	Bullet.DistanceBucket = INDEX_NONE;
	Bullet.DistanceBucketIndex = INDEX_NONE;
	if (Light)
	{
		Light->UnregisterComponent();
	}
}
