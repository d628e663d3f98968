#pragma once

#include "CoreMinimal.h"
#include "Game/Bullets/BulletInstance.h"
#include "Game/Bullets/BulletSpawnData.h"
#include "UObject/WeakObjectPtr.h"

class UBulletPatternType;
class UBulletSpawnerType;

/*
 * One running bullet pattern: it asks its spawner for bullets over time, remembers the bullets it
 * spawned and plays the pattern's timed events on them and on itself. The bullet manager owns
 * 128 of these for its lifetime and lends them out; game thread only.
 */
struct QUILLARK_API FBulletStream
{
	// One bullet of the stream with the clock of its bullet events.
	struct FStreamBullet
	{
		FBulletInstance::FBulletID Bullet;
		float EventClock = 0.f;
		int32 NextEvent = 0;
		int32 RepeatCount = 0;
	};

	TWeakObjectPtr<UBulletPatternType> Pattern;
	TWeakObjectPtr<UBulletSpawnerType> Spawner;
	FBulletSpawnData SpawnData;
	int32 BulletCount = 0;
	float BulletDelay = 0.f;
	int32 SpawnerRepeatCount = 0;
	float SpawnerRepeatDelay = 0.f;
	FVector Location = FVector::ZeroVector;
	FRotator Rotation = FRotator::ZeroRotator;
	FVector Direction = FVector(1.f, 0.f, 0.f);
	bool bSpawning = false;
	bool bActive = false;
	float PatternClock = 0.f;
	int32 NextPatternEvent = 0;
	int32 PatternRepeatCount = 0;
	TArray<FStreamBullet> Bullets;
};
