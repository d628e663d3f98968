#pragma once

#include "CoreMinimal.h"
#include "Game/Bullets/BulletInstance.h"
#include "Game/Bullets/BulletPatternTypes.h"
#include "Game/Bullets/BulletSpawnData.h"
#include "UObject/WeakObjectPtr.h"

class ABulletManager;
class FKZWParticleEventStream;
class UBulletPatternType;
class UBulletSpawnerType;
class UWorld;
struct FBulletStreamRequest;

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

	// Starts the stream: the counts are the pattern's plus the modifier's, never below 0.
	void Init(const FBulletStreamRequest& Request, const FVector& InLocation, const FRotator& InRotation, const FVector& InDirection,
		const FBulletPatternModifier& Modifier, UObject* WorldContext);
	// One sub-step of X seconds; false once the stream is done and may go back to the pool.
	bool Update(float X, UWorld* World, FKZWParticleEventStream* ParticleStream, ABulletManager& Manager);
	// Spawns a pattern's spawn event for this stream: another stream, or one bullet.
	void SpawnEvent(const FBulletPatternSpawnEvent& Event, const FVector& At, const FRotator& WithRotation, const FVector& Towards, ABulletManager& Manager,
		UWorld* World, FKZWParticleEventStream* ParticleStream);

	TWeakObjectPtr<UBulletPatternType> Pattern;
	// The class default object, or an object of the stream's own (reported to the collector by
	// the manager) when its class needs one.
	UBulletSpawnerType* Spawner = nullptr;
	bool bOwnsSpawner = false;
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
	TArray<FBulletPatternOnKillSpawnEvent> OnKillEvents;
	// The spawner's clock and place in its repeats.
	float SpawnClock = 0.f;
	int32 BulletIndex = 0;
	int32 RepeatIndex = 0;
	bool bSpawnerFinished = false;
	TArray<FBulletInstance::FBulletID> SpawnedThisStep;

private:
	void RunSpawnStep(float X, ABulletManager& Manager);
	void FinishSpawner();
	// False when the bullet has left the stream.
	bool UpdateBullet(FStreamBullet& Entry, float X, UWorld* World, FKZWParticleEventStream* ParticleStream, ABulletManager& Manager);
	void RunOnKillEvents(const FBulletInstance& Bullet, ABulletManager& Manager, UWorld* World, FKZWParticleEventStream* ParticleStream);
	void RunPatternEvents(float X, UWorld* World, FKZWParticleEventStream* ParticleStream, ABulletManager& Manager);
};
