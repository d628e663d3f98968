#pragma once

#include "CoreMinimal.h"
#include "Game/Bullets/BulletSpawnData.h"
#include "Templates/SubclassOf.h"
#include "UObject/WeakObjectPtr.h"

class UBulletPatternType;
class UBulletSpawnerType;

// What starts a bullet stream: the pattern, a spawner class that overrides the pattern's (when
// it is one) and the description of the stream's bullets.
struct FBulletStreamRequest
{
	TWeakObjectPtr<UBulletPatternType> Pattern;
	TSubclassOf<UBulletSpawnerType> SpawnerClass;
	FBulletSpawnData SpawnData;
};
