/*
 * Feeds players and live bullets into the running hash, where order counts: swapping two calls or
 * two fields changes the result.
 */
#include "Game/Debug/ArenaRefereeHash.h"

#include "Game/Bullets/BulletInstance.h"
#include "Game/Bullets/BulletManager.h"

void ArenaRefereeHash::FHasher::Player(const APawn* Pawn)
{
	if (Pawn != nullptr)
	{
		Vector(Pawn->GetActorLocation());
		Float(Pawn->GetActorRotation().Yaw);
		Float(HealthOf(Pawn));
	}
}

void ArenaRefereeHash::FHasher::LiveBullets(const UObject* WorldContextObject)
{
	if (const ABulletManager* Bullets = ABulletManager::Get(WorldContextObject))
	{
		for (const ABulletManager::FBulletRef& Bullet : Bullets->GetActiveBullets())
		{
			// Stale or dead entries of the active list add nothing to the hash.
			if (Bullet.IsValid() && Bullet->IsAlive())
			{
				Vector(Bullet->Position);
			}
		}
	}
}
