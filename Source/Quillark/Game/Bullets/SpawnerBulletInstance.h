#pragma once

#include "CoreMinimal.h"
#include "Game/Bullets/BulletInstance.h"
#include "SpawnerBulletInstance.generated.h"

// Carries a bullet handle to and from Blueprint.
USTRUCT(BlueprintType)
struct QUILLARK_API FSpawnerBulletInstance
{
	GENERATED_BODY()

	FSpawnerBulletInstance() = default;
	explicit FSpawnerBulletInstance(const FBulletInstance::FBulletID& InBullet)
		: Bullet(InBullet)
	{
	}

	FBulletInstance::FBulletID Bullet;
};
