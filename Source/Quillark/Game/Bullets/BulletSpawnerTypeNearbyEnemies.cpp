/*
 * Aims each bullet at an enemy drawn from a list that is gathered once and used up over the calls.
 * When the list runs dry, further calls spawn nothing.
 */
#include "Game/Bullets/BulletSpawnerTypeNearbyEnemies.h"

#include "Components/SceneComponent.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyManager.h"

FSpawnerBulletInstance UBulletSpawnerTypeNearbyEnemies::SpawnBullet(int32 RepeatIndex, int32 RepeatCount, int32 BulletIndex, int32 BulletCount,
	const FBulletSpawnData& SpawnData, const FVector& SpawnLocation, const FRotator& SpawnRotation, const FVector& SpawnDirection,
	UObject* WorldContextObject) const
{
	// The shape operation is const for every type; this one keeps its list in the stream's own object.
	UBulletSpawnerTypeNearbyEnemies* Self = const_cast<UBulletSpawnerTypeNearbyEnemies*>(this);
	// The search runs around the first call's location only. Without an enemy manager the flag
	// stays false, so the next call tries again.
	if (!bIsInitialized)
	{
		if (const AEnemyManager* Enemies = AEnemyManager::Get(WorldContextObject))
		{
			Self->NearbyEnemies = Enemies->GetNearbyEnemies(SpawnLocation, MaxDistance, nullptr, false);
			Self->bIsInitialized = true;
		}
	}
	const AEnemyBase* Enemy = Self->DrawEnemy();
	if (!Enemy)
	{
		return FSpawnerBulletInstance();
	}
	const USceneComponent* Root = Enemy->GetRootComponent();
	// An enemy practically at the spawn location yields a zero direction.
	const FVector Direction = ((Root ? Root->GetComponentLocation() : FVector::ZeroVector) - SpawnLocation).GetSafeNormal(1e-8f);
	return Spawn(WorldContextObject, SpawnData, SpawnLocation, SpawnRotation, Direction);
}

// Dead or destroyed entries are dropped along the way, so the loop ends after at most one draw per
// entry.
AEnemyBase* UBulletSpawnerTypeNearbyEnemies::DrawEnemy()
{
	while (NearbyEnemies.Num() > 0)
	{
		const int32 Index = FMath::Rand() % NearbyEnemies.Num();
		AEnemyBase* Enemy = NearbyEnemies[Index];
		// Fills the gap with the last entry; the lost order does not matter to a random draw.
		NearbyEnemies.RemoveAtSwap(Index);
		if (IsValid(Enemy) && Enemy->GetHealthComponent()->IsAlive())
		{
			return Enemy;
		}
	}
	return nullptr;
}
