#include "Game/Bullets/BulletManager.h"

#include "AkComponent.h"

void ABulletManager::ReleaseTravelSound(FBulletInstance& Bullet)
{
	UAkComponent* Sound = Bullet.TravelSound.Get();
	Bullet.TravelSound.Reset();
	if (Sound)
	{
		Sound->Stop();
	}
}
